/*
 * Turns finished matches into a running report on a stream, as text, CSV or JSON, and closes it
 * with a table and a summary. The order of calls is begin(), then add() as a match ends, then
 * addFinal() or finalAbandoned() if a league has a final, then finish(). add() first updates the
 * shared standings, totals and best figures and then writes the match, and finish() reads that
 * state back. CSV and JSON are written from the same lists of named fields, so a field has one
 * name in both.
 */
#include "shell/batch_report.h"

#include <algorithm>
#include <cstdio>

#include "console/text_forms.h"
#include "shell/report_fields.h"

namespace tv {

namespace {

using namespace report;

// The table's columns of counts, each right-aligned in five after a blank. A one-day match is
// never won by an innings nor drawn, so its table has no Inns and no D.
struct TableCounts {
    std::string played, won, wonByInnings, wonByRuns, wonByWickets, lost, drawn, tied, points;
};

// The heading and the rows both come through here with the same flag, so a column left out of one
// is left out of the other. A text longer than five widens its cell and is not cut.
std::string countColumns(const TableCounts& c, bool fivedays) {
    std::string line;
    auto column = [&line](const std::string& text) {
        char cell[32];
        std::snprintf(cell, sizeof cell, " %5s", text.c_str());
        line += cell;
    };
    column(c.played);
    column(c.won);
    if (fivedays) column(c.wonByInnings);
    column(c.wonByRuns);
    column(c.wonByWickets);
    column(c.lost);
    if (fivedays) column(c.drawn);
    column(c.tied);
    column(c.points);
    return line;
}

std::string tableHeading(bool fivedays) {
    char start[64];
    std::snprintf(start, sizeof start, "%-3s %-20s %-4s", "Pos", "Team", "Code");
    char end[64];
    std::snprintf(end, sizeof end, " %9s  %s\n", "Runs/wkt", "Highest");
    return start +
           countColumns({"P", "W", "Inns", "Runs", "Wkts", "L", "D", "T", "Pts"}, fivedays) + end;
}

std::string tableRow(const Standing& s, int position, bool fivedays) {
    char start[128];
    std::snprintf(start, sizeof start, "%3d %-20s %-4s", position, utf8(s.name).c_str(),
                  utf8(s.code).c_str());
    using std::to_string;
    const TableCounts counts{
        to_string(s.played),    to_string(s.won),          to_string(s.wonByInnings),
        to_string(s.wonByRuns), to_string(s.wonByWickets), to_string(s.lost),
        to_string(s.drawn),     to_string(s.tied),         to_string(s.points)};
    // A side that has lost no wicket has no average. runsPerWicket() gives 0 for it, which would
    // read as a very poor one, so the row shows a dash.
    const std::string perWicket = s.hasRunsPerWicket() ? fixedTwo(s.runsPerWicket()) : "-";
    const std::string highest = s.highest ? inningsScoreText(*s.highest) : "-";
    char end[128];
    std::snprintf(end, sizeof end, " %9s  %s\n", perWicket.c_str(), highest.c_str());
    return start + countColumns(counts, fivedays) + end;
}

// homeKey counts the sides from 1: 1 gives codes[0] and 2 gives codes[1], while any other value is
// written as neutral. A one-day match gets an empty text.
std::string homeText(Program program, const PlayedMatch& match) {
    if (program != Program::kFivedays) return "";
    if (match.homeKey == 1 || match.homeKey == 2)
        return match.codes[static_cast<std::size_t>(match.homeKey - 1)];
    return "neutral";
}

// A winner of 0 means that neither side won. It has to be tested before the index is formed, as 0
// - 1 would become a huge std::size_t.
std::string winnerCode(const PlayedMatch& match) {
    return match.winner == 0 ? "" : match.codes[static_cast<std::size_t>(match.winner - 1)];
}

// Builds the one list behind a match's CSV row, its JSON line and the CSV header. begin() takes
// the header from a blank PlayedMatch, so the names and their order must not depend on the match:
// margin_figure stays in the list without a value when the match was not won.
Fields matchFields(Program program, const PlayedMatch& match) {
    const bool won = match.decision == Decision::kWon;
    return {
        number("match", match.number),
        Field{"seed", std::to_string(match.seed), false},
        text("team1", match.codes[0]),
        text("team2", match.codes[1]),
        optionalText("home", homeText(program, match)),
        text("first_side", match.lineSides[0]),
        text("first_score", match.lineScores[0]),
        text("second_side", match.lineSides[1]),
        text("second_score", match.lineScores[1]),
        text("result", match.resultLine),
        text("decision", decisionText(match.decision)),
        optionalText("winner", winnerCode(match)),
        optionalText("margin", won ? marginText(match.margin) : ""),
        won ? number("margin_figure", match.marginFigure) : Field{"margin_figure", {}, true},
        text("man_of_the_match", match.manOfTheMatch),
    };
}

Fields standingFields(const Standing& s, int position) {
    return {
        number("position", position),
        text("code", s.code),
        text("team", s.name),
        number("played", s.played),
        number("won", s.won),
        number("won_by_innings", s.wonByInnings),
        number("won_by_runs", s.wonByRuns),
        number("won_by_wickets", s.wonByWickets),
        number("lost", s.lost),
        number("drawn", s.drawn),
        number("tied", s.tied),
        number("points", s.points),
        number("runs", s.runs),
        number("wickets_lost", s.wicketsLost),
        s.hasRunsPerWicket() ? Field{"runs_per_wicket", fixedTwo(s.runsPerWicket()), true}
                             : Field{"runs_per_wicket", {}, true},
        optionalText("highest", s.highest ? inningsScoreText(*s.highest) : ""),
        s.highest ? number("highest_match", s.highestMatch) : Field{"highest_match", {}, true},
    };
}

std::string battingFigure(const BatsmanInnings& batsman) {
    return std::to_string(batsman.runs) + (batsman.notOut ? "*" : "");
}

// Wickets come first, the reverse of inningsScoreText(): five wickets for 32 runs give 5/32.
std::string bowlingFigure(const BowlerInnings& bowler) {
    return std::to_string(bowler.wickets) + "/" + std::to_string(bowler.runs);
}

// The best innings and the best bowling are absent while no counted match has given one. Their
// fields then keep their names and places without a value, so that the CSV columns do not shift.
Fields seriesFields(const BatchReport& report, std::uint64_t seed, bool interrupted) {
    const auto& innings = report.bestInnings();
    const auto& bowling = report.bestBowling();
    const Field none{"", {}, true};
    auto named = [](Field field, std::string name) {
        field.name = std::move(name);
        return field;
    };
    // The seed goes in as text: it has 64 bits, and a reader that holds numbers as doubles would
    // lose its last digits above 2^53.
    return {
        number("matches", report.matches()),
        number("draws", report.draws()),
        number("ties", report.ties()),
        Field{"seed", std::to_string(seed), false},
        flag("interrupted", interrupted),
        innings ? text("best_innings_player", innings->batsman.name)
                : named(none, "best_innings_player"),
        innings ? text("best_innings_code", innings->code) : named(none, "best_innings_code"),
        innings ? number("best_innings_runs", innings->batsman.runs)
                : named(none, "best_innings_runs"),
        innings ? flag("best_innings_not_out", innings->batsman.notOut)
                : named(none, "best_innings_not_out"),
        innings ? number("best_innings_match", innings->match) : named(none, "best_innings_match"),
        bowling ? text("best_bowling_player", bowling->bowler.name)
                : named(none, "best_bowling_player"),
        bowling ? text("best_bowling_code", bowling->code) : named(none, "best_bowling_code"),
        bowling ? number("best_bowling_wickets", bowling->bowler.wickets)
                : named(none, "best_bowling_wickets"),
        bowling ? number("best_bowling_runs", bowling->bowler.runs)
                : named(none, "best_bowling_runs"),
        bowling ? number("best_bowling_match", bowling->match) : named(none, "best_bowling_match"),
        optionalText("result", report.resultWords(interrupted)),
    };
}

Standing standingFor(const std::string& code, const std::string& name) {
    Standing standing;
    standing.code = code;
    standing.name = name;
    return standing;
}

bool ranksAbove(const Standing& a, const Standing& b) {
    if (a.points != b.points) return a.points > b.points;
    // Equal points need not mean equal wins: two wins make four points, and so do one win and two
    // draws. The two wins go first.
    if (a.won != b.won) return a.won > b.won;
    if (a.hasRunsPerWicket() != b.hasRunsPerWicket()) return !a.hasRunsPerWicket() && a.runs > 0;
    // When neither side has lost a wicket both averages are 0 and neither ranks above the other,
    // so table() leaves them in the order given.
    return a.runsPerWicket() > b.runsPerWicket();
}

// More runs win, and on equal runs a not-out innings does: 104* beats 104. Equal innings give
// false both ways, which is what keeps the earlier one as the best.
bool betterInnings(const BatsmanInnings& a, const BatsmanInnings& b) {
    return a.runs > b.runs || (a.runs == b.runs && a.notOut && !b.notOut);
}

// Wickets count before their cost: 6/90 beats 5/10, and 5/32 beats 5/40.
bool betterBowling(const BowlerInnings& a, const BowlerInnings& b) {
    return a.wickets > b.wickets || (a.wickets == b.wickets && a.runs < b.runs);
}

}  // namespace

// Searches the full match, empties the lists of the copy and puts the two best back. The
// comparisons must be the ones countInnings() uses, or the part could lack a figure that the whole
// match would have put in the summary.
PlayedMatch reportedPart(const PlayedMatch& match) {
    PlayedMatch part = match;
    // These point into match and not into the copy, so clearing the copy's lists below does not
    // touch what they point at.
    const BatsmanInnings* batsman = nullptr;
    const BowlerInnings* bowler = nullptr;
    std::size_t batted = 0;
    std::size_t bowled = 0;
    // The first of the best, as the report meets them: a later equal one never displaces it.
    for (std::size_t i = 0; i < match.innings.size(); ++i) {
        for (const BatsmanInnings& b : match.innings[i].batsmen) {
            if (!batsman || betterInnings(b, *batsman)) {
                batsman = &b;
                batted = i;
            }
        }
        for (const BowlerInnings& b : match.innings[i].bowlers) {
            if (!bowler || betterBowling(b, *bowler)) {
                bowler = &b;
                bowled = i;
            }
        }
    }
    for (SideInnings& innings : part.innings) {
        innings.batsmen.clear();
        innings.bowlers.clear();
    }
    // Each goes back into the innings it came from, because countInnings() works out a player's
    // team code from the side of that innings.
    if (batsman) part.innings[batted].batsmen.push_back(*batsman);
    if (bowler) part.innings[bowled].bowlers.push_back(*bowler);
    return part;
}

// Ten wickets mean all out, and the number is left off: 368 for 10 gives 368, while 452 for 8
// gives 452/8, and a d if declared.
std::string inningsScoreText(const SideInnings& innings) {
    std::string score = std::to_string(innings.total);
    if (innings.wickets < 10) score += "/" + std::to_string(innings.wickets);
    if (innings.declared) score += "d";
    return score;
}

std::string decisionText(Decision decision) {
    switch (decision) {
        case Decision::kWon:
            return "won";
        case Decision::kTied:
            return "tied";
        case Decision::kDrawn:
            return "drawn";
    }
    return "";
}

std::string marginText(Margin margin) {
    switch (margin) {
        case Margin::kInnings:
            return "innings";
        case Margin::kRuns:
            return "runs";
        case Margin::kWickets:
            return "wickets";
        case Margin::kNone:
            return "";
    }
    return "";
}

BatchReport::BatchReport(ReportFormat format, Program program, std::vector<BatchSide> sides,
                         std::ostream& out)
    : format_(format), program_(program), sides_(std::move(sides)), out_(out) {
    // Reads sides_, as the parameter has been moved from. The standings take the order of the
    // sides: seriesWords() needs standings_[0] and sides_[0] to be the same side, and table()
    // falls back on that order for level sides.
    for (const BatchSide& side : sides_)
        standings_.push_back(standingFor(side.code, side.name));
}

// Has to come before the first add(), so that the header stands above the rows. The blank match is
// there for its field names.
void BatchReport::begin() {
    if (format_ == ReportFormat::kCsv) writeCsvHeader(out_, matchFields(program_, PlayedMatch{}));
}

void BatchReport::add(const PlayedMatch& match) {
    ++matches_;
    count(match);
    countInnings(match);
    switch (format_) {
        case ReportFormat::kText:
            writeMatchText(match);
            break;
        case ReportFormat::kCsv:
            writeMatchCsv(match);
            break;
        case ReportFormat::kJson:
            writeMatchJson(match);
            break;
    }
    // Flushed match by match, so that a batch stopped later has already handed over the lines of
    // the matches it finished.
    out_.flush();
}

// The final goes through neither count() nor countInnings(), so the table, the number of matches
// and the best figures stay those of the rounds.
void BatchReport::addFinal(const PlayedMatch& match) {
    final_ = match;
    finalCodes_ = match.codes;
    switch (format_) {
        case ReportFormat::kText:
            out_ << "Final: ";
            writeMatchLine(match);
            break;
        case ReportFormat::kCsv:
            // Nothing is written yet: writeSummaryCsv() gives the final a header of its own at the
            // end.
            break;
        case ReportFormat::kJson: {
            Fields fields = matchFields(program_, match);
            fields.insert(fields.begin(), Field{"type", "final", false});
            out_ << jsonObject(fields) << '\n';
            break;
        }
    }
    out_.flush();
}

// An empty final_ beside filled codes is how finalWords() tells an abandoned final from one that
// was played.
void BatchReport::finalAbandoned(const std::string& code1, const std::string& code2) {
    final_.reset();
    finalCodes_ = {code1, code2};
}

// A code that is not among the sides comes back as its own name. The result then refers to the
// argument, so it must not be used after the argument is gone.
const std::string& BatchReport::nameOf(const std::string& code) const {
    for (const BatchSide& side : sides_) {
        if (side.code == code) return side.name;
    }
    return code;
}

// Two sides make a series, and a final is then not looked at. Otherwise the first final code tells
// whether there was a final, since addFinal() and finalAbandoned() both fill it.
std::string BatchReport::resultWords(bool interrupted) const {
    if (sides_.size() == 2) return seriesWords(interrupted);
    return finalCodes_[0].empty() ? "" : finalWords();
}

// Draws and ties count for neither side: the score is the wins. A series cut short is not yet
// won, only led.
std::string BatchReport::seriesWords(bool interrupted) const {
    const int first = standings_[0].won;
    const int second = standings_[1].won;
    // The larger number goes first whichever side has it: 1 win against 3 gives 3-1, and the
    // leader below is then sides_[1].
    const std::string score =
        std::to_string(std::max(first, second)) + "-" + std::to_string(std::min(first, second));
    if (first == second)
        return (interrupted ? "The series is level " : "The series was drawn ") + score;
    const std::string& leader = first > second ? sides_[0].name : sides_[1].name;
    return leader + (interrupted ? " lead the series " : " won the series ") + score;
}

std::string BatchReport::finalWords() const {
    if (final_ && final_->decision == Decision::kWon)
        return nameOf(finalCodes_[static_cast<std::size_t>(final_->winner - 1)]) + " won the final";
    const std::string how = !final_                               ? "abandoned"
                            : final_->decision == Decision::kTied ? "tied"
                                                                  : "drawn";
    return "The final was " + how + ": " + nameOf(finalCodes_[0]) + " and " +
           nameOf(finalCodes_[1]) + " share the title";
}

// Has to come last, as the summary is made from what the earlier calls left. The seed is not kept
// by the report, so the caller hands it in.
void BatchReport::finish(std::uint64_t seed, bool interrupted) {
    switch (format_) {
        case ReportFormat::kText:
            writeSummaryText(seed, interrupted);
            break;
        case ReportFormat::kCsv:
            writeSummaryCsv(seed, interrupted);
            break;
        case ReportFormat::kJson:
            writeSummaryJson(seed, interrupted);
            break;
    }
    out_.flush();
}

// Sorts a copy, because reordering standings_ itself would break its pairing with sides_ in
// seriesWords().
std::vector<Standing> BatchReport::table() const {
    std::vector<Standing> table = standings_;
    // Stable, so that level sides keep the order they were given in; std::sort could swap them.
    std::stable_sort(table.begin(), table.end(), ranksAbove);
    return table;
}

// Looks the row up by its code. An unknown code gets a new row at the end, with the code in place
// of a name.
Standing& BatchReport::standingOf(const std::string& code) {
    for (Standing& standing : standings_) {
        if (standing.code == code) return standing;
    }
    standings_.push_back(standingFor(code, code));
    return standings_.back();
}

void BatchReport::count(const PlayedMatch& match) {
    std::array<Standing*, 2> sides = {&standingOf(match.codes[0]), &standingOf(match.codes[1])};
    for (Standing* side : sides)
        ++side->played;
    switch (match.decision) {
        case Decision::kWon: {
            // winner is 1 or 2 here. The winner is at winner - 1 and the loser at 2 - winner: 1
            // gives 0 and 1, 2 gives 1 and 0.
            Standing& winner = *sides[static_cast<std::size_t>(match.winner - 1)];
            ++winner.won;
            winner.points += kPointsForAWin;
            // A comparison adds 1 when true and 0 when false, so a win raises at most one of the
            // three counts.
            winner.wonByInnings += match.margin == Margin::kInnings;
            winner.wonByRuns += match.margin == Margin::kRuns;
            winner.wonByWickets += match.margin == Margin::kWickets;
            ++sides[static_cast<std::size_t>(2 - match.winner)]->lost;
            break;
        }
        case Decision::kTied:
            ++ties_;
            for (Standing* side : sides) {
                ++side->tied;
                side->points += kPointsForADrawOrTie;
            }
            break;
        case Decision::kDrawn:
            ++draws_;
            for (Standing* side : sides) {
                ++side->drawn;
                side->points += kPointsForADrawOrTie;
            }
            break;
    }
}

// An innings counts for one side's batting and for the other's bowling. With side 2, batting is 1:
// the runs and wickets go to codes[1], and the bowlers are credited to codes[0].
void BatchReport::countInnings(const PlayedMatch& match) {
    for (const SideInnings& innings : match.innings) {
        const std::size_t batting = static_cast<std::size_t>(innings.side - 1);
        const std::string& code = match.codes[batting];
        const std::string& fielding = match.codes[1 - batting];
        Standing& side = standingOf(code);
        side.runs += innings.total;
        side.wicketsLost += innings.wickets;
        // Strictly greater, so of two equal totals the earlier one stays, with its match number.
        if (!side.highest || innings.total > side.highest->total) {
            side.highest = innings;
            side.highestMatch = match.number;
        }
        for (const BatsmanInnings& batsman : innings.batsmen) {
            if (!bestInnings_ || betterInnings(batsman, bestInnings_->batsman))
                bestInnings_ = BestInnings{batsman, code, match.number};
        }
        for (const BowlerInnings& bowler : innings.bowlers) {
            if (!bestBowling_ || betterBowling(bowler, bestBowling_->bowler))
                bestBowling_ = BestBowling{bowler, fielding, match.number};
        }
    }
}

void BatchReport::writeMatchText(const PlayedMatch& match) {
    out_ << "Match " << match.number << ": ";
    writeMatchLine(match);
}

void BatchReport::writeMatchLine(const PlayedMatch& match) {
    out_ << utf8(match.lineSides[0]) << " " << utf8(match.lineScores[0]) << "; "
         << utf8(match.lineSides[1]) << " " << utf8(match.lineScores[1]) << "; "
         << utf8(match.resultLine) << "; man of the match: " << utf8(match.manOfTheMatch) << '\n';
}

void BatchReport::writeMatchCsv(const PlayedMatch& match) {
    writeCsvRow(out_, matchFields(program_, match));
}

void BatchReport::writeMatchJson(const PlayedMatch& match) {
    Fields fields = matchFields(program_, match);
    // The type goes in front, so that a reader taking the output line by line can tell matches,
    // the final and the summary apart.
    fields.insert(fields.begin(), Field{"type", "match", false});
    out_ << jsonObject(fields) << '\n';
}

void BatchReport::writeSummaryText(std::uint64_t seed, bool interrupted) {
    const bool five = program_ == Program::kFivedays;
    out_ << '\n'
         << (sides_.size() > 2 ? "League" : "Series") << " of " << matches_
         << (matches_ == 1 ? " match" : " matches") << (interrupted ? " (interrupted)" : "")
         << ", seed " << seed << '\n';
    out_ << tableHeading(five);
    int position = 0;
    for (const Standing& s : table())
        out_ << tableRow(s, ++position, five);
    out_ << "W: won; "
         << (five ? "Inns, Runs, Wkts: won by an innings, by runs, by wickets"
                  : "Runs, Wkts: won by runs, by wickets")
         << "; points " << kPointsForAWin << " a win, " << kPointsForADrawOrTie << " a "
         << (five ? "draw or tie" : "tie") << '\n';
    if (five) out_ << "Draws: " << draws_ << "  ";
    out_ << "Ties: " << ties_ << '\n';
    if (bestInnings_) {
        out_ << "Best innings: " << utf8(bestInnings_->batsman.name) << " "
             << battingFigure(bestInnings_->batsman) << " (" << utf8(bestInnings_->code)
             << ", match " << bestInnings_->match << ")\n";
    }
    if (bestBowling_) {
        out_ << "Best bowling: " << utf8(bestBowling_->bowler.name) << " "
             << bowlingFigure(bestBowling_->bowler) << " (" << utf8(bestBowling_->code)
             << ", match " << bestBowling_->match << ")\n";
    }
    if (const std::string words = resultWords(interrupted); !words.empty())
        out_ << utf8(words) << '\n';
}

// Puts a blank line and a header before each table, so that the table of sides, the one-row series
// and a final that was played can be split apart from the match rows.
void BatchReport::writeSummaryCsv(std::uint64_t seed, bool interrupted) {
    out_ << '\n';
    writeCsvHeader(out_, standingFields(Standing{}, 0));
    int position = 0;
    for (const Standing& s : table())
        writeCsvRow(out_, standingFields(s, ++position));
    out_ << '\n';
    const Fields series = seriesFields(*this, seed, interrupted);
    writeCsvHeader(out_, series);
    writeCsvRow(out_, series);
    // The final, a table of its own after the others, so that a reader of the first three
    // reads them as before.
    if (!final_) return;
    out_ << '\n';
    writeCsvHeader(out_, matchFields(program_, *final_));
    writeCsvRow(out_, matchFields(program_, *final_));
}

void BatchReport::writeSummaryJson(std::uint64_t seed, bool interrupted) {
    std::string tableJson = "[";
    int position = 0;
    for (const Standing& s : table()) {
        // position is still 0 at the first row, which keeps a comma from opening the array.
        if (position) tableJson += ",";
        tableJson += jsonObject(standingFields(s, ++position));
    }
    tableJson += "]";
    Fields fields = seriesFields(*this, seed, interrupted);
    fields.insert(fields.begin(), Field{"type", "summary", false});
    fields.insert(
        fields.begin() + 1,
        Field{"program", program_ == Program::kFivedays ? "fivedays" : "fiftyover", false});
    // tableJson is JSON already and must go in as an array, not as a quoted string.
    fields.push_back(Field{"table", tableJson, /*numeric=*/true});
    out_ << jsonObject(fields) << '\n';
}

}  // namespace tv
