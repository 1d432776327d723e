/*
 * Finds the best batting and bowling figures by running each player through a table of rules. A
 * RecordBook starts one held record per rule at that rule's starting figure; considering a player
 * then lets him take a record, join its holders or leave it alone. The page walks the same table
 * to print label, figure and holders. Rules and held records are paired only by index, so both
 * must follow the table of the same program. The page shows the records as they stand, so players
 * are counted before it is written.
 */
#include "stats/records.h"

#include <array>

#include "console/number_forms.h"
#include "console/text_out.h"

namespace tv {
namespace {

enum class Standing { kBeats, kEquals, kFallsShort };

// A record: how it is labelled, where it starts, who qualifies for it, the figure compared,
// how a figure stands against the record and how the record's figure is shown.
struct RecordRule {
    // Trailing blanks matter: 28 characters before "####.##" and 29 before "###.##" both put the
    // units digit in column 32.
    std::string_view label;
    RecordFigure start;
    // Must be asked before figure, which may divide by the very count tested here.
    bool (*qualifies)(const PlayerRecord&);
    RecordFigure (*figure)(const PlayerRecord&);
    Standing (*standing)(const RecordFigure& player, const RecordFigure& record);
    std::string (*form)(const RecordFigure&);
    // Long lists of holders are wrapped under the first.
    bool wrapped = false;
};

// No figure reaches these, so the first qualifying player takes the record.
constexpr double kWorstLowFigure = 9999;
constexpr int kHolderColumn = 40;

// Whole-number counts become doubles before dividing, so 7 runs for 2 outs give 3.5. Zero divisors
// are not checked here; each rule using this rules them out in its qualifies test.
double ratio(double a, double b) {
    return a / b;
}

// Compares unrounded figures exactly: 100 / 3 beats 3333 / 100, though both round to 33.33, and
// only identical values share a record.
Standing compared(double player, double record) {
    if (player == record) return Standing::kEquals;
    return player > record ? Standing::kBeats : Standing::kFallsShort;
}

Standing higher(const RecordFigure& player, const RecordFigure& record) {
    return compared(player.value, record.value);
}

Standing lower(const RecordFigure& player, const RecordFigure& record) {
    // Negating both sides turns the order round: 4.5 against a record of 5 compares -4.5 with -5
    // and beats it.
    return compared(-player.value, -record.value);
}

// An equal score made not out beats one where he was out.
Standing higherScoreNotOutFirst(const RecordFigure& player, const RecordFigure& record) {
    Standing byScore = compared(player.value, record.value);
    if (byScore != Standing::kEquals) return byScore;
    return compared(player.tieBreak, record.tieBreak);
}

// More wickets; with equal wickets, fewer runs.
Standing moreWicketsFewerRuns(const RecordFigure& player, const RecordFigure& record) {
    Standing byWickets = compared(player.value, record.value);
    if (byWickets != Standing::kEquals) return byWickets;
    // Five wickets for 30 against five for 40 compares -30 with -40, so the cheaper effort wins.
    return compared(-player.tieBreak, -record.tieBreak);
}

std::string count(const RecordFigure& r) {
    return picture(r.value, "####");
}
std::string rate(const RecordFigure& r) {
    return picture(r.value, "####.##");
}
std::string perHundredBalls(const RecordFigure& r) {
    // The record holds runs per ball; the hundred is applied only for display, so 45 runs off 30
    // balls is kept as 1.5 and shown as 150.
    return picture(r.value * 100, "####.##");
}
std::string perMatch(const RecordFigure& r) {
    return picture(r.value, "###.##");
}
std::string score(const RecordFigure& r) {
    return count(r) + (r.tieBreak == 1 ? "*" : "");
}
std::string analysis(const RecordFigure& r) {
    // While nobody holds the record this shows its starting figure, 0 wickets for 9999 runs.
    return signedForm(static_cast<long>(r.value)) + "/" + bare(static_cast<long>(r.tieBreak));
}

const RecordRule kMostRuns{
    "Highest no of runs scored   ",
    {},
    [](const PlayerRecord& p) { return p.runs > 0; },
    [](const PlayerRecord& p) { return RecordFigure{double(p.runs)}; },
    higher,
    count,
};
// A player never dismissed has no average and is left out, however many runs he has. One dismissed
// without scoring qualifies with 0, which merely equals the start.
const RecordRule kBattingAverage{
    "Highest batting average     ",
    {},
    [](const PlayerRecord& p) { return p.innings - p.notOuts > 0; },
    [](const PlayerRecord& p) { return RecordFigure{ratio(p.runs, p.innings - p.notOuts)}; },
    higher,
    rate,
};
const RecordRule kStrikeRate{
    "Highest batting strike rate ",
    {},
    [](const PlayerRecord& p) { return p.ballsFaced > 0; },
    [](const PlayerRecord& p) { return RecordFigure{ratio(p.runs, p.ballsFaced)}; },
    higher,
    perHundredBalls,
};
const RecordRule kHighestScore{
    "Highest individual score    ",
    {},
    [](const PlayerRecord& p) { return p.highestScore > 0; },
    [](const PlayerRecord& p) {
        return RecordFigure{double(p.highestScore), double(p.highestNotOut)};
    },
    higherScoreNotOutFirst,
    score,
};
// The closing true turns on wrapping, as a small whole count is easily shared by many players.
const RecordRule kCenturies{
    "Most centuries scored       ",
    {},
    [](const PlayerRecord& p) { return p.hundreds > 0; },
    [](const PlayerRecord& p) { return RecordFigure{double(p.hundreds)}; },
    higher,
    count,
    true,
};
const RecordRule kMostWickets{
    "Highest number of wickets   ",
    {},
    [](const PlayerRecord& p) { return p.wickets > 0; },
    [](const PlayerRecord& p) { return RecordFigure{double(p.wickets)}; },
    higher,
    count,
};
// Compared as shown, runs per six balls, so that it starts where the bowling average starts.
const RecordRule kEconomy{
    "Lowest Economy Rate         ",
    {kWorstLowFigure},
    [](const PlayerRecord& p) { return p.ballsBowled > 0; },
    [](const PlayerRecord& p) { return RecordFigure{ratio(p.runsConceded * 6.0, p.ballsBowled)}; },
    lower,
    rate,
};
const RecordRule kBowlingAverage{
    "Lowest Bowling Average      ",
    {kWorstLowFigure},
    [](const PlayerRecord& p) { return p.wickets > 0; },
    [](const PlayerRecord& p) { return RecordFigure{ratio(p.runsConceded, p.wickets)}; },
    lower,
    rate,
};
const RecordRule kWicketsPerMatch{
    "Most no of wickets/match     ",
    {},
    [](const PlayerRecord& p) { return p.matches > 0; },
    [](const PlayerRecord& p) { return RecordFigure{ratio(p.wickets, p.matches)}; },
    higher,
    perMatch,
};
const RecordRule kBestBowling{
    "Best Bowling Effort           ",
    {0, kWorstLowFigure},
    [](const PlayerRecord& p) { return p.bestWickets > 0; },
    [](const PlayerRecord& p) {
        return RecordFigure{double(p.bestWickets), double(p.bestRuns)};
    },
    moreWicketsFewerRuns,
    analysis,
};
const RecordRule kFiveWicketHauls{
    "Most five wicket hauls      ",
    {},
    [](const PlayerRecord& p) { return p.fiveWicketInnings > 0; },
    [](const PlayerRecord& p) { return RecordFigure{double(p.fiveWicketInnings)}; },
    higher,
    count,
    true,
};

// The batting records come first, then after an empty line the bowling records.
constexpr std::size_t kBattingRecords = 5;
using RecordRules = std::array<const RecordRule*, 10>;

// The order here is the order on the page, and the first kBattingRecords entries must be the
// batting rules, since the empty line is placed by index.
const RecordRules kFivedaysRules = {
    &kMostRuns,    &kBattingAverage, &kStrikeRate,      &kHighestScore, &kCenturies,
    &kMostWickets, &kBowlingAverage, &kWicketsPerMatch, &kBestBowling,  &kFiveWicketHauls,
};
// Economy is kept here instead of wickets per match, which moves the bowling average one place
// down.
const RecordRules kFiftyoverRules = {
    &kMostRuns,    &kBattingAverage, &kStrikeRate,     &kHighestScore, &kCenturies,
    &kMostWickets, &kEconomy,        &kBowlingAverage, &kBestBowling,  &kFiveWicketHauls,
};

const RecordRules& rulesOf(Program program) {
    return program == Program::kFivedays ? kFivedaysRules : kFiftyoverRules;
}

std::string holderText(const PlayerRecord& player, std::string_view teamCode) {
    return std::string(trimRight(player.name)) + " " + std::string(teamCode);
}

// With averages of 40, 50 and 50 considered in that order, the second player replaces the first
// and the third is added after him.
void update(HeldRecord& record, const RecordRule& rule, const PlayerRecord& player,
            std::string_view teamCode) {
    if (!rule.qualifies(player)) return;
    const RecordFigure figure = rule.figure(player);
    switch (rule.standing(figure, record.figure)) {
        case Standing::kBeats:
            record = {figure, holderText(player, teamCode)};
            break;
        case Standing::kEquals:
            // Only a figure someone already holds can be shared: matching the starting figure
            // (no wickets a match, an average of nothing) is no record, and would otherwise list
            // every player who ever played.
            if (!record.holders.empty()) record.holders += ", " + holderText(player, teamCode);
            break;
        case Standing::kFallsShort:
            break;
    }
}

// Word by word from the cursor's column; a word that would pass column 80 starts the next row
// at that column.
void writeWrapped(Screen& screen, std::string_view text) {
    // Taken before anything is written, so that later rows can line up under the first holder.
    const int start = screen.column();
    bool first = true;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        // Counts the blank before the word too. From column 75 a five-letter word needs 6 and ends
        // at column 80, so it stays; a six-letter word would reach 81 and wraps. The first word is
        // written where the cursor stands, whatever its length.
        int needed = static_cast<int>(word.size()) + (first ? 0 : 1);
        if (!first && screen.column() + needed - 1 > Screen::kColumns) {
            screen.newLine();
            // The row is read after the line break, so only the column is changed.
            screen.locate(screen.row(), start);
        } else if (!first) {
            screen.write(" ");
        }
        screen.write(word);
        first = false;
    }
}

// A record without holders still gets its line, with the starting figure and no name.
void writeRecordLine(App& app, const RecordRule& rule, const HeldRecord& record) {
    ScreenOut out(app.screen);
    out.write(std::string(rule.label) + rule.form(record.figure));
    tabToColumn(out, kHolderColumn);
    if (rule.wrapped) {
        // Wrapping takes its left edge from the screen's cursor, so the tab to the holder column
        // has to come first.
        writeWrapped(app.screen, record.holders);
    } else {
        out.write(record.holders);
    }
    out.endLine();
}

}  // namespace

// The empty holder text marks a record as not yet held, which update() relies on when figures are
// equal.
RecordBook::RecordBook(Program program) : program_(program) {
    for (const RecordRule* rule : rulesOf(program))
        records_.push_back({rule->start, ""});
}

// Nothing recognises a player seen before: considering him twice would list him twice beside a
// record he holds.
void RecordBook::consider(const PlayerRecord& player, std::string_view teamCode) {
    const RecordRules& rules = rulesOf(program_);
    for (std::size_t i = 0; i < rules.size(); ++i)
        update(records_[i], *rules[i], player, teamCode);
}

void RecordBook::writePage(App& app) const {
    app.screen.clear();
    app.screen.newLine();
    app.screen.write("BEST INDIVIDUAL PERFORMANCES");
    app.screen.newLine();
    app.screen.newLine();
    const RecordRules& rules = rulesOf(program_);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i == kBattingRecords) app.screen.newLine();
        writeRecordLine(app, *rules[i], records_[i]);
    }
}

}  // namespace tv
