#include "commentary/commentary.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "console/text_forms.h"

#include "commentary/name_forms.h"
#include "commentary/phrases.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "match/ball_play.h"
#include "match/clock_text.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr int kPhraseRow = 17;
constexpr int kSecondPhraseRow = 18;
constexpr std::size_t kLongestUnwrappedPhrase = 80;
constexpr int kSummaryColumn = 10;
constexpr int kScoreColumn = 30;
constexpr int kFirstMilestone = 50;

// The working texts of one call. A delivery's phrase is pieces of the tables and the cards;
// the rarer phrases are made as strings and held here, the phrase naming them.
struct Words {
    Phrase phrase;
    std::string_view suffix;
    std::string held;

    Words() = default;
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;

    void hold(std::string text) {
        held = std::move(text);
        phrase = Phrase(held);
    }
};

bool isDismissal(int event) {
    return event >= events::kCaught && event <= events::kCaughtByKeeper;
}

// A phrase ends its line; one too long for a row is broken between words. A headless match
// shows none.
void printPhrase(App& app, std::string_view phrase) {
    if (!app.showsScreen()) return;
    if (phrase.size() > kLongestUnwrappedPhrase) {
        printWrapped(app.screen, phrase, 0);
        return;
    }
    app.screen.write(phrase);
    app.screen.newLine();
}

// A phrase of pieces is shown as one text, as the phrase made as a string was.
void printPhrase(App& app, const Phrase& phrase) {
    if (!app.showsScreen()) return;
    if (phrase.size() > kLongestUnwrappedPhrase) {
        printWrapped(app.screen, phrase.text(), 0);
        return;
    }
    char text[kLongestUnwrappedPhrase];
    char* end = text;
    for (std::string_view piece : phrase.pieces())
        end = std::copy(piece.begin(), piece.end(), end);
    printPhrase(app, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void startPhraseRow(App& app) {
    if (!app.showsScreen()) return;
    clearRow(app, kPhraseRow);
    app.screen.locate(kPhraseRow, 1);
}

// The number of the delivery, as the ball line shows it: a wide or no-ball carries the number
// of the ball bowled again.
FormText ballText(const MatchState& match) {
    return ballNumberForm(match.ballsInInnings);
}

// fiftyover lines that stand under the ball line's text.
std::string indentOf(const MatchState& match) {
    return std::string(ballText(match).view().size() + 2, ' ');
}

void tellRunOut(App& app, MatchState& match, Words& words) {
    app.reseed();
    if (app.random.coin()) {
        words.hold(miscommunicationPhrase(app, match));
        // The Test phrase goes straight to the wrapped printer, whatever its length.
        if (app.isFivedays() && app.showsScreen()) {
            printWrapped(app.screen, words.held, 0);
        } else {
            printPhrase(app, words.held);
        }
        return;
    }
    if (app.showsScreen()) {
        printPhrase(app, fieldingPhrase(match));
        printPhrase(app, "Third Umpire Called");
        app.pause(1);
        startPhraseRow(app);
    }
    words.hold(runOutVerdict(app, match));
    printPhrase(app, words.held);
}

void tellDismissal(App& app, MatchState& match, int event, Words& words) {
    if (event == events::kRunOut) {
        tellRunOut(app, match, words);
        return;
    }
    words.hold(dismissalPhrase(app, match, event));
    printPhrase(app, words.held);
    if (app.isFivedays()) app.pause(2);
}

void tellMilestone(App& app, MatchState& match, int milestone, Words& words) {
    std::string text = milestonePhrase(app, match, milestone);
    printPhrase(app, text);
    if (!app.isFivedays()) {
        words.hold(indentOf(match) + text);
        app.pause(3);
        return;
    }
    words.hold(std::move(text));
    app.pause(milestone == 50 || milestone == 100 ? 3 : 4);
}

void tellDuck(App& app, MatchState& match, Words& words) {
    const BattingCard& card = match.strikerCard();
    if (card.runs != 0 || card.isIn()) return;
    bool outForADuck = app.random.coin();
    if (app.isFivedays()) {
        if (app.showsScreen())
            printPhrase(app, outForADuck ? trimmed(card.name) + " out for a duck" : "Quack Quack!");
        return;
    }
    words.phrase.add(outForADuck ? ", out for a duck" : ", Quack Quack!");
    if (!app.showsScreen()) return;
    app.screen.locate(app.screen.row() - 1, app.screen.column());
    printPhrase(app, words.phrase);
    app.pause(1);
}

// The striker's name on the ball line. It depends on his short name and the 22 names, which do
// not change within an innings, so it is worked out once and kept on his card; new cards, as
// every innings has, and a changed short name have it worked out afresh.
const std::string& ballLineName(App& app, MatchState& match) {
    BattingCard& card = match.strikerCard();
    if (card.ballLineName.empty() || card.ballLineNameFrom != card.shortName) {
        card.ballLineName = commentaryName(card.shortName, match, app.program);
        card.ballLineNameFrom = card.shortName;
    }
    return card.ballLineName;
}

// Ball text, bowler and batsman: the start of every ball line.
void writeBallLineStart(App& app, MatchState& match, Transcript& out) {
    out.write(ballText(match));
    out.write("  ");
    out.write(trimRight(match.bowlerCard().shortName));
    out.write(" to ");
    out.write(ballLineName(app, match));
}

// The over's summary lines are written piece by piece into the transcript's line, as the text
// they make is the same and no string of the whole line need be built on every over.
void writeInFullField(Transcript& out, std::string_view text, std::size_t width) {
    static constexpr std::string_view kBlanks = "                              ";
    out.write(text);
    for (std::size_t left = width > text.size() ? width - text.size() : 0; left > 0;) {
        const std::size_t now = std::min(left, kBlanks.size());
        out.write(kBlanks.substr(0, now));
        left -= now;
    }
}

void writeNumber(Transcript& out, int n) {
    char digits[12];
    out.write(std::string_view(
        digits,
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits)));
}

// The balls faced and the boundaries: "(9b 2X4 1X6)".
void writeBallsAndBoundaries(Transcript& out, const BattingCard& card) {
    out.write("(");
    writeNumber(out, card.balls);
    out.write("b");
    if (card.fours > 0) {
        out.write(" ");
        writeNumber(out, card.fours);
        out.write("X4");
    }
    if (card.sixes > 0) {
        out.write(" ");
        writeNumber(out, card.sixes);
        out.write("X6");
    }
    out.write(")");
}

// The previous delivery was a no-ball: its open line takes the words of this call.
void completeNoBallLine(App& app, Transcript& out, const Words& words) {
    if (app.isFivedays()) out.write(" ");
    out.write(words.suffix);
    out.write(", ");
    words.phrase.writeTo(out);
    out.endLine();
}

// Returns true when the line is left open for a later call to finish.
bool writeBallLine(App& app, MatchState& match, Transcript& out, int event, const Words& words) {
    const std::string& outcome = match.outcome;
    bool noBall = outcome == outcomes::kNoBall;
    bool wicket = outcome == outcomes::kWicket;
    // Every delivery starts its own line, the one bowled again after a wide or no-ball included,
    // although it carries the same ball count.
    if (match.ballsInInnings != match.commentary.lastCommentedBall || noBall ||
        outcome == outcomes::kWide || event == events::kDelivery) {
        writeBallLineStart(app, match, out);
        out.write(words.suffix);
        if (!noBall) {
            out.write(", ");
            words.phrase.writeTo(out);
        }
        if (noBall || wicket) return true;
        out.endLine();
        return false;
    }
    // A further call for the same delivery: a dismissal or milestone adds its phrase.
    if (!wicket && event < kFirstMilestone && event != events::kEndOfOver) {
        writeBallLineStart(app, match, out);
        out.write(words.suffix);
        out.write(", ");
    }
    if (event == events::kEndOfOver) return false;
    words.phrase.writeTo(out);
    out.endLine();
    return false;
}

// A no ball's line waits for the words of the delivery bowled again; when none follows, it
// ends with the no ball's own phrase, as a wide's line does. A wicket's line waits for the
// dismissal, which has its words.
void rememberOpenLine(CommentaryMemory& memory, bool open, const Words& words,
                      const std::string& outcome) {
    memory.lineOpen = open;
    memory.openLineEnding.clear();
    if (open && outcome == outcomes::kNoBall) memory.openLineEnding = ", " + words.phrase.text();
}

void writeBatsmanOut(App& app, MatchState& match, Transcript& out) {
    const BattingCard& card = match.strikerCard();
    out.line();
    tabToColumn(out, kSummaryColumn);
    writeInFullField(out, card.name, kNameWidth);
    out.write("  ");
    out.write(listed(static_cast<long>(card.runs)));
    writeBallsAndBoundaries(out, card);
    out.endLine();
    tabToColumn(out, kSummaryColumn);
    out.line(app.isFivedays() ? fullField(card.howOut, kHowOutWidth)
                              : withoutOuterBlanks(card.howOut));
    out.line();
    if (app.isFivedays()) return;
    if (std::string haul = wicketHaulPhrase(match); !haul.empty()) {
        out.line(indentOf(match) + haul);
    }
}

std::string timeLine(App& app, MatchState& match) {
    return "Time: " + clockText(app, match);
}

void writeDayLines(App& app, MatchState& match, Transcript& out) {
    int position = match.matchClock % kUnitsPerDay;
    int day = match.matchClock / kUnitsPerDay;
    // Rain or an innings closed at the end of the day may have told its close already.
    if (position < 6 && day != match.matchDays && day > match.daysEnded) {
        // The day ended some ten balls before the over that shows it.
        match.matchClock -= 10;
        std::string time = clockText(app, match);
        match.matchClock += 10;
        writeEndOfDayLines(out, day, time);
        return;
    }
    bool lunch = position >= 180 && position < 186;
    bool tea = position >= 360 && position < 366;
    if (!lunch && !tea) return;
    out.line();
    tabToColumn(out, kSummaryColumn);
    out.line(std::string(lunch ? "LUNCH" : "TEA") + ": DAY" +
             signedForm(static_cast<long>(day + 1)) + " of" +
             listed(static_cast<long>(match.matchDays)));
    tabToColumn(out, kSummaryColumn);
    out.line(timeLine(app, match));
}

std::string leadText(const MatchState& match) {
    if (match.lead >= 0) return "lead" + signedForm(static_cast<long>(match.lead));
    return "deficit" + signedForm(static_cast<long>(-match.lead));
}

// Runs an over at the rate of `runs` from `balls`.
double runRate(int runs, int balls) {
    return balls > 0 ? static_cast<double>(runs) / balls * 6 : 0.0;
}

void writeRateLine(MatchState& match, Transcript& out) {
    int inningsBalls = 6 * match.oversPerInnings;
    tabToColumn(out, kSummaryColumn);
    out.write("(R/R:" + picture(runRate(match.total(), match.ballsInInnings), "###.##"));
    if (match.innings == 2 && match.ballsInInnings < inningsBalls) {
        int needed = match.target + 1 - match.total();
        out.write("   R/R Req:" +
                  picture(runRate(needed, inningsBalls - match.ballsInInnings), "###.##"));
    }
    out.line(")");
}

void writeScoreLines(App& app, MatchState& match, Transcript& out) {
    tabToColumn(out, kSummaryColumn);
    out.write(upperCase(trimmed(match.battingTeamName)));
    tabToColumn(out, kScoreColumn);
    out.write(wholePicture(match.total(), 3));
    out.write("/");
    writeNumber(out, match.wickets);
    if (app.isFivedays()) {
        out.line(" (" + leadText(match) + ")");
        return;
    }
    out.endLine();
    writeRateLine(match, out);
}

void writeBowlerLine(MatchState& match, Transcript& out) {
    const BowlingCard& card = match.bowlerCard();
    tabToColumn(out, kSummaryColumn);
    writeInFullField(out, card.name, kNameWidth);
    out.write(" ");
    writeNumber(out, card.balls / 6);
    out.write(".");
    writeNumber(out, card.balls % 6);
    out.write("-");
    writeNumber(out, card.maidens);
    out.write("-");
    writeNumber(out, card.runs);
    out.write("-");
    writeNumber(out, card.wickets);
    out.endLine();
}

void writeBatsmanLine(const BattingCard& card, Transcript& out, std::string_view tail) {
    tabToColumn(out, kSummaryColumn);
    writeInFullField(out, card.name, kNameWidth);
    out.write(wholePicture(card.runs, 3));
    writeBallsAndBoundaries(out, card);
    out.line(tail);
}

bool spellJustEnded(const MatchState& match) {
    const BowlingCard& card = match.bowlingCards[static_cast<std::size_t>(match.bowler)];
    return card.balls == match.bowlerQuota && match.ballsInInnings < 6 * match.oversPerInnings;
}

void writeOverSummary(App& app, MatchState& match, Transcript& out) {
    bool five = app.isFivedays();
    if (!five && spellJustEnded(match)) out.line(indentOf(match) + spellPhrase(match));
    out.line();
    int overStart = five ? match.totalAtOverStart : match.totalAtLastOver;
    tabToColumn(out, kSummaryColumn);
    out.write("End of over");
    out.write(listedForm(match.ballsInInnings / 6));
    out.write(" (");
    writeNumber(out, match.total() - overStart);
    out.line(" runs)");
    if (five) writeDayLines(app, match, out);
    writeScoreLines(app, match, out);
    writeBowlerLine(match, out);
    writeBatsmanLine(match.strikerCard(), out, "");
    writeBatsmanLine(match.nonStrikerCard(), out, "   ");
    out.line();
}

void writeTranscript(App& app, MatchState& match, Transcript& out, int event, const Words& words) {
    CommentaryMemory& memory = match.commentary;
    if (memory.lineOpen && memory.lastOutcomeCode == outcomes::kNoBall) {
        completeNoBallLine(app, out, words);
    }
    memory.lastOutcomeCode = match.outcome;
    rememberOpenLine(memory, writeBallLine(app, match, out, event, words), words, match.outcome);
    if (match.outcome == outcomes::kWicket && !match.strikerCard().isIn()) {
        writeBatsmanOut(app, match, out);
    }
    if (event == events::kEndOfOver) writeOverSummary(app, match, out);
    out.flush();
}

}  // namespace

void writeEndOfDayLines(Transcript& out, int day, const std::string& time) {
    out.line();
    tabToColumn(out, kSummaryColumn);
    out.line("END OF DAY" + signedForm(static_cast<long>(day)));
    tabToColumn(out, kSummaryColumn);
    out.line("Time: " + time);
}

void finishOpenBallLine(MatchState& match, Transcript& out) {
    CommentaryMemory& memory = match.commentary;
    if (!memory.lineOpen) return;
    out.line(memory.openLineEnding);
    memory.lineOpen = false;
    memory.openLineEnding.clear();
    out.flush();
}

void commentOnEvent(App& app, MatchState& match, Transcripts& transcripts, int event) {
    if (app.showsScreen()) {
        clearRow(app, kPhraseRow);
        clearRow(app, kSecondPhraseRow);
        app.screen.locate(kPhraseRow, 1);
    }
    app.reseed();
    Words words;
    if (event == events::kDelivery && match.outcome != outcomes::kWicket) {
        words.phrase = deliveryPhrasePieces(app, match);
        printPhrase(app, words.phrase);
    }
    if (event > 0) {
        startPhraseRow(app);
        if (app.isFivedays()) app.reseed();
    }
    if (isDismissal(event)) tellDismissal(app, match, event, words);
    if (event >= kFirstMilestone) tellMilestone(app, match, event, words);
    tellDuck(app, match, words);
    if (event == events::kDelivery) words.suffix = deliverySuffixText(match.outcome);
    writeTranscript(app, match, transcripts.comm, event, words);
    match.commentary.lastCommentedBall = match.ballsInInnings;
}

void commentOnMilestones(App& app, MatchState& match, Transcripts& transcripts) {
    static constexpr int kTestMilestones[] = {50, 200, 300, 375, 400, 500, 150, 100};
    static constexpr int kOneDayMilestones[] = {50, 100, 150, 200, 194};
    const std::span<const int> milestones =
        app.isFivedays() ? std::span<const int>(kTestMilestones) : kOneDayMilestones;
    const int runs = match.strikerCard().runs;
    const int reached = runs + batsmanRuns(match.outcome);
    // Every milestone is 50 or more and is passed only by runs off the bat.
    if (reached == runs || reached < kFirstMilestone) return;
    for (int milestone : milestones) {
        if (runs < milestone && reached >= milestone) {
            commentOnEvent(app, match, transcripts, milestone);
        }
    }
}

}  // namespace tv
