/*
 * Turns the figures of an innings that has just closed into text: a short closing block in the
 * commentary transcript and a full card in the score transcript. writeInningsCard drives it: it
 * finishes an open ball line, writes the closing block, then the batting section, then bowling and
 * partnerships in an order that depends on the program. In fivedays the day and time of the close
 * are worked out once, before the day is ended, and both transcripts print that same copy. Items
 * go through TextLine straight to the transcript, so the order of calls is the order of the text.
 */
#include "commentary/innings_card.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "commentary/card_figures.h"
#include "commentary/commentary.h"
#include "commentary/name_forms.h"
#include "commentary/phrases.h"
#include "commentary/scorecards.h"
#include "console/cp437_chars.h"
#include "console/number_forms.h"
#include "match/clock_text.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr int kStands = 10;
constexpr int kSummaryColumn = 10;
constexpr int kScoreColumn = 30;
constexpr int kRuleColumn = 38;
// The clock stood some ten balls further on when the umpires called time.
constexpr int kUnitsBeforeTime = 10;

// One line of a transcript, item by item, each item at a column in the sense of "column n".
class TextLine {
  public:
    // Writes nothing by itself: the text starts wherever the transcript stands. Items go out at
    // once, so they must be given from left to right, and no destructor closes the line, so a
    // chain without end() leaves the next text on it.
    explicit TextLine(Transcript& out) : out_(out) {}
    TextLine& then(std::string_view text) {
        out_.write(text);
        return *this;
    }
    TextLine& at(int column, std::string_view text) {
        tabToColumn(out_, column);
        out_.write(text);
        return *this;
    }
    void end() { out_.endLine(); }

  private:
    Transcript& out_;
};

std::string bareOf(int n) {
    return bare(long{n});
}

void writeSectionRule(Transcript& out) {
    TextLine(out).at(kRuleColumn, "-X-").end();
}

std::string runRateFigure(const App& app, const MatchState& match) {
    return picture(inningsRunRate(app.program, match), "##.##");
}

// When and on which day the last ball of the innings was bowled, the same in both transcripts.
struct CloseOfInnings {
    int day;
    std::string time;
};

// `innings` has already moved on, so 5 means that the fourth innings has closed and no other
// follows. An innings victory, the end of the time or a quit ends the match at a lower number too.
bool matchGoesOn(const MatchState& match) {
    return match.innings < 5 && match.inningsVictory != 1 && match.timeExpired != 1 &&
           match.quitRequested != 1;
}

// Steps the match clock back for the reading and forward again, because clockText takes its time
// from the match itself. A clock of 500 is read as 490 and stands at 500 again on return; without
// the second step the match would lose ten units.
std::string timeOfClose(App& app, MatchState& match) {
    if (match.timeExpired != 1) return clockText(app, match);
    match.matchClock -= kUnitsBeforeTime;
    std::string time = clockText(app, match);
    match.matchClock += kUnitsBeforeTime;
    return time;
}

// The values in braces are worked out from left to right, so the day is taken before the clock is
// moved for the time.
CloseOfInnings closeOfInnings(App& app, MatchState& match) {
    return {dayOfClose(match), timeOfClose(app, match)};
}

// Each part brings its own leading blank, and a count of zero leaves its part out: 4 fours and 1
// six off 52 balls end up as (52b 4X4 1X6), no boundary as (52b).
std::string boundaries(const BattingCard& card) {
    std::string text;
    if (card.fours > 0) text += " " + bareOf(card.fours) + "X4";
    if (card.sixes > 0) text += " " + bareOf(card.sixes) + "X6";
    return text;
}

void writeBatsmanLine(Transcript& out, const BattingCard& card, std::string_view tail) {
    TextLine(out)
        .at(kSummaryColumn, fullField(card.name, kNameWidth) + picture(card.runs, "###") + "(" +
                                bareOf(card.balls) + "b" + boundaries(card) + ")" +
                                std::string(tail))
        .end();
}

void writeBowlerFiguresLine(Transcript& out, const BowlingCard& card) {
    TextLine(out)
        .at(kSummaryColumn, fullField(card.name, kNameWidth) + "  " + oversText(card.balls) + "-" +
                                bareOf(card.maidens) + "-" + bareOf(card.runs) + "-" +
                                bareOf(card.wickets))
        .end();
}

void writeEndOfInningsBlock(App& app, MatchState& match, const CloseOfInnings& close,
                            Transcript& out) {
    out.line();
    if (match.declared == 1) TextLine(out).at(kSummaryColumn, "INNINGS DECLARED").end();
    TextLine line(out);
    line.at(kSummaryColumn, "End of innings (" + oversText(match.ballsInInnings) + " overs)");
    // The count has moved on, so 4 here is the third innings, the one in which a side following on
    // bats again.
    if (match.followOn == 1 && match.innings == 4) line.then("  (Follow on) ");
    line.end();
    TextLine(out).at(kSummaryColumn, "Day" + listed(long{close.day}) + "  " + close.time).end();
    TextLine(out)
        .at(kSummaryColumn, upperCase(match.battingTeamName))
        .at(kScoreColumn, picture(match.total(), "###") + "/" + bareOf(match.wickets))
        .end();
    TextLine(out).at(kSummaryColumn, "(Run Rate:" + runRateFigure(app, match) + ")").end();
    writeBowlerFiguresLine(out, match.bowlerCard());
    // With all wickets down one batsman is left not out, and the code takes him from the
    // non-striker's place; the striker's line is printed only while both are still in.
    if (match.wickets < kAllOut) writeBatsmanLine(out, match.strikerCard(), "");
    writeBatsmanLine(out, match.nonStrikerCard(), "   ");
    out.line();
    out.line();
    out.line();
    out.flush();
}

// The one-day close of an innings in comm.txt: the overs, the score with its run rate, the last
// bowler and the not-out batsmen.
void writeOneDayEndOfInningsBlock(const MatchState& match, Transcript& out) {
    out.line();
    TextLine(out)
        .at(kSummaryColumn, "End of innings (" + oversText(match.ballsInInnings) + " overs)")
        .end();
    TextLine(out)
        .at(kSummaryColumn, upperCase(match.battingTeamName))
        .at(kScoreColumn, picture(match.total(), "###") + "/" + bareOf(match.wickets) + " (RR: " +
                              picture(runRate(match.total(), match.ballsInInnings), "##.##") + ")")
        .end();
    writeBowlerFiguresLine(out, match.bowlingCards[static_cast<std::size_t>(match.bowler)]);
    if (match.wickets < kAllOut) {
        writeBatsmanLine(out, match.battingCards[static_cast<std::size_t>(match.striker)], "");
    }
    writeBatsmanLine(out, match.battingCards[static_cast<std::size_t>(match.nonStriker)], "   ");
    out.line();
    out.line();
    out.line();
    out.flush();
}

// The close of play of a day that ended with the innings, when the match goes on.
void tellTheDayClosedWithTheInnings(MatchState& match, const CloseOfInnings& close,
                                    Transcript& out) {
    // Both tests are needed: an innings can close in the middle of a day, and a match that is over
    // gets no close of play.
    if (!closesItsDay(match) || !matchGoesOn(match)) return;
    writeEndOfDayLines(out, close.day, close.time);
    out.line();
    out.line();
    out.line();
    out.flush();
    // Comes after the lines are written. `close` is a copy, so the card written later still shows
    // the day that has just ended.
    endTheDay(match, close.day);
}

void restartClockOfNewDay(MatchState& match) {
    // The remainder is the time gone in the current day, the quotient the number of full days
    // gone. Less than a first over into a day counts as its start, unless the full days equal
    // matchDays: in a match of 5 days a quotient of 5 means that the time is used up and no new
    // day begins.
    if (match.matchClock % kUnitsPerDay < kFirstOverUnits &&
        match.matchClock / kUnitsPerDay != match.matchDays) {
        match.lastClockMinute = 0;
    }
}

// Where the items of a totals line stand; `tail` closes the line.
struct TotalsLayout {
    int overs;
    int runRate;
    int extras;
    std::string_view tail = "";
};

std::string scoreText(const MatchState& match) {
    return signedForm(long{match.total()}) + "/" + bareOf(match.wickets);
}

void writeTotalsLine(const App& app, const MatchState& match, Transcript& out,
                     const TotalsLayout& layout) {
    TextLine(out)
        .then(" Total: " + scoreText(match))
        .at(layout.overs, "Overs:  " + oversText(match.ballsInInnings))
        .at(layout.runRate, "Run Rate: " + runRateFigure(app, match))
        .at(layout.extras, "Extras: " + listed(long{match.extras()}) + std::string(layout.tail))
        .end();
}

void writeInningsTitle(const App& app, const MatchState& match, Transcript& out) {
    TextLine line(out);
    line.then(upperCase(match.battingTeamName));
    if (!app.isFivedays()) {
        line.then(" innings").end();
        return;
    }
    // `innings` has moved on: 2 and 3 follow the first innings of the two sides, 4 and 5 the
    // second, so a value of 4 prints as 2nd.
    line.then(std::string(" ") + (match.innings > 3 ? "2nd" : "1st") + " innings");
    // `target` is the total to be passed, so the runs needed are one more: 250 is shown as 251.
    // After an innings victory there is no chase to give a target for.
    if (match.innings == 5 && match.inningsVictory != 1) {
        line.then("  (Target:" + signedForm(long{match.target + 1}) + ")");
    }
    if (match.followOn == 1 && match.innings == 4) line.then(" (Follow on)");
    line.end();
}

void writeBattingTitles(Transcript& out) {
    TextLine(out)
        .then("Player")
        .at(21, "Status")
        .at(51, "Runs")
        .at(57, "Blls")
        .at(63, "4s")
        .at(68, "6s")
        .at(74, "S/R")
        .end();
}

// A batsman who has not come in carries the has-not-batted mark, which is no text to print.
std::string statusText(const App& app, const BattingCard& card) {
    if (!card.hasBatted()) return {};
    // The status starts at column 21 and the runs at 51, so 30 characters fill the gap exactly and
    // 29 leave a blank in it.
    return trimmed(card.howOut).substr(0, app.isFivedays() ? 29 : 30);
}

// Decides whether the columns from Runs on are filled at all. A batsman run out without a ball
// faced or a run made shows just his name and status; in fiftyover runs alone are enough.
bool hasFigures(const App& app, const BattingCard& card) {
    if (app.isFivedays()) return card.balls > 0;
    return card.balls > 0 || card.runs > 0;
}

// Runs per hundred balls. A one-day batsman may have runs off no ball (a run out off a wide),
// which rates as nothing rather than a division by zero.
double strikeRate(const App& app, const BattingCard& card) {
    if (card.balls <= 0) return 0.0;
    // The two formulas differ in the order of their steps, which can change the last bit of the
    // result and so a tenth on the edge of rounding; 45 off 60 gives 75 in both.
    if (app.isFivedays()) return static_cast<double>(card.runs) / card.balls * 100;
    return static_cast<double>(card.runs) * 100 / card.balls;
}

void writeBatsmanFigures(const App& app, const BattingCard& card, Transcript& out) {
    TextLine line(out);
    line.then(trimmed(card.name)).at(21, statusText(app, card));
    if (hasFigures(app, card)) {
        line.at(51, picture(card.runs, "###"))
            .at(57, picture(card.balls, "###"))
            .at(62, picture(card.fours, "###"))
            .at(67, picture(card.sixes, "###"))
            .at(72, picture(strikeRate(app, card), "###.#%"));
    }
    line.end();
}

// fivedays: the day and time the innings closed, and the declaration.
void writeCloseOfInnings(const MatchState& match, const CloseOfInnings& close, Transcript& out) {
    out.line("   ");
    TextLine(out).at(kScoreColumn, "Day" + listed(long{close.day}) + " " + close.time).end();
    out.line("   ");
    if (match.declared == 1) TextLine(out).at(kScoreColumn, "INNINGS DECLARED").end();
}

// `close` is read in fivedays alone; in fiftyover it holds just its zero value.
void writeBattingSection(App& app, MatchState& match, const CloseOfInnings& close,
                         Transcript& out) {
    const bool five = app.isFivedays();
    writeInningsTitle(app, match, out);
    out.line();
    writeBattingTitles(out);
    for (std::size_t i = 1; i <= 11; ++i)
        writeBatsmanFigures(app, match.battingCards[i], out);
    out.line(" ");
    writeTotalsLine(app, match, out,
                    five ? TotalsLayout{23, 44, 64} : TotalsLayout{22, 44, 65, "   "});
    if (five) writeCloseOfInnings(match, close, out);
    out.line("  ");
    writeSectionRule(out);
    if (!five) out.line();
    out.flush();
}

void writeStands(const MatchState& match, Transcript& out) {
    const int largest = largestPartnership(match);
    for (std::size_t w = 1; w <= kStands; ++w) {
        const Partnership& stand = match.partnerships[w];
        // A stand without both batsmen is passed over. The test also guards the casts below, as a
        // negative position would become a huge index.
        if (stand.batsmanA <= 0 || stand.batsmanB <= 0) continue;
        const auto blocks = static_cast<std::size_t>(partnershipBarBlocks(stand.runs, largest));
        TextLine(out)
            .then(initialName(match.battingCards[static_cast<std::size_t>(stand.batsmanA)].name))
            .at(15, initialName(match.battingCards[static_cast<std::size_t>(stand.batsmanB)].name))
            .at(28, std::string(blocks, kBlock254))
            .at(69, picture(stand.runs, "###") + " (" + bareOf(stand.balls) + ")")
            .end();
    }
}

// Wicket w stands at column 15 + 10w in the first row and at 10w - 35 in the second, so wickets 6
// to 10 come right under 1 to 5 at columns 25 to 65. The second row has one slot more, the
// eleventh, at column 75.
void writeFallOfWickets(const MatchState& match, Transcript& out) {
    TextLine first(out);
    first.at(6, "Fall of Wickets");
    for (std::size_t w = 1; w <= 5; ++w)
        first.at(static_cast<int>(15 + 10 * w), match.fallOfWicket[w]);
    first.end();
    TextLine second(out);
    for (std::size_t w = 6; w <= 11; ++w)
        second.at(static_cast<int>(10 * w - 35), match.fallOfWicket[w]);
    second.end();
}

void writePartnershipSection(const App& app, MatchState& match, Transcript& out) {
    const bool five = app.isFivedays();
    // Brings the stand in progress up to date before the bars are scaled and drawn; this is why
    // the function takes a match it can change.
    updatePartnership(match);
    if (five) out.line(" ");
    out.line(upperCase(match.battingTeamName) + " Partnerships");
    out.line();
    TextLine(out).then("Batsmen").at(68, "Runs (Balls)").end();
    writeStands(match, out);
    out.line();
    out.line();
    writeFallOfWickets(match, out);
    out.line();
    if (five) {
        writeTotalsLine(app, match, out, TotalsLayout{22, 44, 63});
        out.line("  ");
        out.line("  ");
        writeSectionRule(out);
        out.line();
    } else {
        writeTotalsLine(app, match, out, TotalsLayout{22, 43, 63, "  "});
        out.line("  ");
        // The second innings' card ends the one-day score transcript's cards; the result follows.
        if (match.innings == 1) writeSectionRule(out);
        out.line(" ");
    }
    out.flush();
}

void writeBowlingTitles(const App& app, const MatchState& match, Transcript& out) {
    const std::string side = app.isFivedays() ? match.fieldingTeamName : fieldingSideName(match);
    out.line(upperCase(side) + " Bowling");
    out.line();
    TextLine(out)
        .then("Player")
        .at(22, "Overs")
        .at(30, "Mdns")
        .at(38, "Runs")
        .at(45, "Wkts")
        .at(54, " E/R")
        .at(62, "Wds")
        .at(69, "NBs")
        .end();
}

void writeBowlerFigures(const App& app, const BowlingCard& card, Transcript& out) {
    const std::string maidens =
        app.isFivedays() ? picture(card.maidens, "##") : listed(long{card.maidens});
    TextLine(out)
        .then(trimmed(card.name))
        .at(22, oversFigure(card.balls))
        .at(31, maidens)
        .at(38, picture(card.runs, "###"))
        .at(46, picture(card.wickets, "##"))
        .at(53, economyFigure(card.runs, card.balls))
        .at(62, listed(long{card.wides}))
        .at(69, listed(long{card.noBalls}))
        .end();
}

int highestBowlingOrder(const MatchState& match) {
    int highest = 0;
    for (std::size_t i = 1; i <= 11; ++i)
        highest = std::max(highest, match.bowlingCards[i].bowlingOrder);
    return highest;
}

// The bowlers in the order they came on.
void writeBowlers(const App& app, const MatchState& match, Transcript& out) {
    // For each place in the order all eleven cards are searched, since they are not sorted by it:
    // places 2, 0 and 1 on cards 1, 2 and 3 print card 3, then card 1. Place 0 is never asked for,
    // and a bowler without a counted ball is left out.
    const int highest = highestBowlingOrder(match);
    for (int order = 1; order <= highest; ++order) {
        for (std::size_t i = 1; i <= 11; ++i) {
            const BowlingCard& card = match.bowlingCards[i];
            if (card.bowlingOrder == order && card.balls > 0) writeBowlerFigures(app, card, out);
        }
    }
}

void writeExtrasLine(const App& app, const MatchState& match, Transcript& out) {
    TextLine(out)
        .then(app.isFivedays() ? " EXTRAS " : "EXTRAS ")
        .at(18, "Wides:" + listed(long{match.wideExtras}))
        .at(32, "No Balls:" + listed(long{match.noBallExtras}))
        .at(49, "Leg Byes:" + listed(long{match.legByeExtras}))
        .at(66, "Byes:" + listed(long{match.byeExtras}))
        .end();
}

// fiftyover: the closing total of the bowling section, in its own tighter wording.
void writeBowlingTotalsLine(const App& app, const MatchState& match, Transcript& out) {
    TextLine(out)
        .then("Total:" + scoreText(match))
        .at(23, "Overs: " + oversText(match.ballsInInnings))
        .at(43, "Run Rate:" + runRateFigure(app, match))
        .at(63, "Extras:" + listed(long{match.extras()}))
        .end();
}

void writeBowlingSection(const App& app, const MatchState& match, Transcript& out) {
    const bool five = app.isFivedays();
    writeBowlingTitles(app, match, out);
    writeBowlers(app, match, out);
    // An empty line and one with a single blank look alike but are different text in the
    // transcript. The programs differ in which they write here and, the other way round, in the
    // last line of the section.
    out.line(five ? "" : " ");
    out.line(five ? "" : " ");
    writeExtrasLine(app, match, out);
    out.line();
    if (five) {
        writeTotalsLine(app, match, out, TotalsLayout{23, 44, 63});
        out.line("  ");
    } else {
        writeBowlingTotalsLine(app, match, out);
    }
    writeSectionRule(out);
    out.line(" ");
    out.line(five ? " " : "");
    out.flush();
}

}  // namespace

void writeInningsCard(App& app, MatchState& match, Transcripts& transcripts) {
    // Has to come first, or the empty line that opens the closing block would only end the
    // unfinished ball line.
    finishOpenBallLine(match, transcripts.comm);
    CloseOfInnings close{};
    if (app.isFivedays()) {
        // Taken before tellTheDayClosedWithTheInnings ends the day, so that both transcripts show
        // the same moment.
        close = closeOfInnings(app, match);
        writeEndOfInningsBlock(app, match, close, transcripts.comm);
        tellTheDayClosedWithTheInnings(match, close, transcripts.comm);
        restartClockOfNewDay(match);
    } else {
        writeOneDayEndOfInningsBlock(match, transcripts.comm);
    }
    Transcript& out = transcripts.score;
    writeBattingSection(app, match, close, out);
    if (app.isFivedays()) {
        writePartnershipSection(app, match, out);
        writeBowlingSection(app, match, out);
    } else {
        // The one-day card gives the bowling before the stands.
        writeBowlingSection(app, match, out);
        writePartnershipSection(app, match, out);
    }
}

}  // namespace tv
