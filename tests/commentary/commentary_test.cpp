/*
 * Drives the match commentary with scripted random draws and checks the words that reach the two
 * phrase rows of the screen and the comm.txt transcript. A Match fixture holds a ready-made match
 * and feeds it to the commentary as the engine would: draws are scripted first, then a delivery is
 * told, then any event that completes it, such as a dismissal or a milestone. The draws are
 * consumed in order, so a test's list must follow the order in which the commentary asks for them.
 * The one MatchState carries the last outcome and ball count from call to call, which is how a
 * line left open by one call is finished by a later one. Nearly every rule is checked for both
 * programs, whose wording, wrapping text, pauses and number of draws differ.
 */
#include "commentary/commentary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "commentary/phrases.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

// The two sides of a two-way choice, set well away from the middle so that the outcome doesn't
// hang on how a draw of exactly one half is treated.
constexpr float kHeads = 0.9f;
constexpr float kTails = 0.1f;

// The draw that makes pick(n) come out as `slot`.
float slot(int slot, int n) {
    // Aims at the middle of the slot's share of the range from 0 to 1, so float rounding cannot
    // tip the draw into a neighbour. Slots count from 1: slot(5, 11) is 4.5 / 11, about 0.409,
    // between the edges 4/11 and 5/11.
    return (static_cast<float>(slot) - 0.5f) / static_cast<float>(n);
}

// Fills up to the fixed width of the card fields but never cuts: "Tom Hardwick" at width 20 gains
// 8 blanks, while a text longer than the width comes back whole, which resize() with the bare
// width would shorten.
std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    out.resize(std::max(width, out.size()), ' ');
    return out;
}

// Nine blanks is the margin of the summary and batsman-out blocks in the transcript; the one-day
// remarks about a bowler use five and are spelled out where they are expected.
std::string indented(std::string_view text) {
    return std::string(9, ' ') + std::string(text);
}

// On a row of blanks find_last_not_of() gives npos, and npos + 1 wraps to 0, so the erase empties
// the text. A blank row therefore compares equal to "".
std::string trimmedRow(ScriptedApp& t, int row) {
    std::string text = t.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Rows 17 and 18 read as one text, as a wrapped phrase stands on them.
std::string shownPhrase(ScriptedApp& t) {
    // Wrapping drops the blank at the break, so one is put back between the rows. It is added only
    // when row 18 holds something, or a phrase that fits on one row would gain a trailing blank.
    std::string second = trimmedRow(t, 18);
    return trimmedRow(t, 17) + (second.empty() ? "" : " " + second);
}

// Entry 0 is a filler, because the cards are numbered from 1 to 11. The first two names are the
// pair at the crease.
const char* const kBatsmen[] = {
    "",           "Tom Hardwick", "Sam Quillford", "Ian Carrow", "Lee Dunmore",
    "Rob Ellery", "Jim Farrant",  "Ken Galley",    "Dan Hollis", "Max Ingram",
    "Ray Jessop", "Guy Kemble"};
// No last name here occurs among the batsmen. A shared one changes how the batsman is named in a
// ball line, so the tests that need that rename a fielder themselves. The order matters too: the
// index constants below point into this list.
const char* const kFielders[] = {"",           "Abe Ruddock", "Ben Salter", "Cal Thorne",
                                 "Don Upton",  "Eli Vance",   "Fred Walsh", "Gus Yarrow",
                                 "Hal Zeller", "Ivo Acton",   "Jack Bryce", "Kit Colley"};
constexpr int kBowler = 3;  // Cal Thorne
constexpr int kKeeper = 7;  // Gus Yarrow
// Serves both as the fielder credited with a dismissal and, through slot(kVance, 11), as the
// fielder drawn for misfields and dropped catches.
constexpr int kVance = 5;

// A match in its first over: two named elevens, Hardwick facing Thorne with Yarrow keeping.
class Match {
  public:
    // The striker and non-striker numbers are not set here; the tests count on their defaults in
    // MatchState putting Hardwick, card 1, on strike and Quillford, card 2, at the other end.
    explicit Match(Program program = Program::kFivedays) : t(program) {
        for (std::size_t i = 1; i <= 11; ++i) {
            fill(match.battingCards[i].name, match.battingCards[i].shortName, kBatsmen[i]);
            fill(match.bowlingCards[i].name, match.bowlingCards[i].shortName, kFielders[i]);
            match.bowlingCards[i].bowlType = padded("Right arm fast", 22);
            match.battingCards[i].average = 30;
        }
        // Both batsmen at the crease must be marked not out, as a card's howOut is what tells a
        // batsman on nought from one out for a duck.
        match.battingCards[1].howOut = kNotOut;
        match.battingCards[2].howOut = kNotOut;
        // Any score but nought would do: a dismissal on nought adds a duck phrase and takes one
        // more draw, which would upset the draw lists of the other dismissal tests.
        match.battingCards[1].runs = 12;
        match.bowler = kBowler;
        match.keeper = kKeeper;
        match.dismissalFielder = kVance;
        match.matchDays = 5;
        match.battingTeamName = "Westbury";
        match.fieldingTeamName = "Eastfield";
    }

    // Replaces the whole source of draws, so call it before the first delivery and give it the
    // draws of the entire test; a second call drops what was left of the first list.
    void draws(std::vector<float> draws) { t.random = Random::scripted(std::move(draws)); }

    // A delivery: after a wide or a no-ball the ball is bowled again at the same count.
    void deliver(const std::string& outcome) {
        // The test reads the outcome of the previous delivery, so it has to come before the new
        // one is stored. A wide followed by "0" leaves the count at 1 and both are ball 0.1; the
        // next delivery makes it 2. In a new match no wide or no-ball precedes, so the first
        // delivery counts as 1.
        if (match.outcome != outcomes::kWide && match.outcome != outcomes::kNoBall) {
            ++match.ballsInInnings;
        }
        match.outcome = outcome;
        event(events::kDelivery);
    }
    // The wicket of the last delivery, its howOut written first as the engine does.
    void dismiss(int event, const std::string& howOut) {
        striker().howOut = howOut;
        // The parameter hides the method of the same name, hence the explicit this.
        this->event(event);
    }
    // The code is either one of the events constants or a milestone's own number, such as 50 or
    // 375. The same transcripts object serves every call of a test, so a line begun by one event
    // can be finished by the next.
    void event(int code) { commentOnEvent(t.app, match, transcripts, code); }

    // Reads the transcript back from the workspace and splits it at each CRLF. Blank lines inside
    // the text are kept as empty strings, while a CRLF at the very end adds no extra line:
    // "a\r\n\r\nb\r\n" gives "a", "" and "b".
    std::vector<std::string> comm() {
        std::string bytes;
        t.workspace.readFile("comm.txt", bytes);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            lines.push_back(bytes.substr(start, end - start));
        }
        // Text after the last CRLF is a line still open, and it is returned like the others. Tests
        // can so see a no-ball's or a wicket's line before it is completed, but the result doesn't
        // show whether the last line has been ended.
        if (start < bytes.size()) lines.push_back(bytes.substr(start));
        return lines;
    }
    std::string lastLine() {
        // The empty case is needed because back() on an empty vector is undefined.
        std::vector<std::string> lines = comm();
        return lines.empty() ? "" : lines.back();
    }

    // Looked up through match.striker at each call, so after a test changes that number this
    // refers to the new man's card.
    BattingCard& striker() { return match.strikerCard(); }
    BowlingCard& bowler() { return match.bowlerCard(); }

    // Members are built in the order they are declared, and transcripts takes t.app, so t has to
    // stay above it.
    ScriptedApp t;
    MatchState match;
    Transcripts transcripts{t.app};

  private:
    // The short name is the last word of the full one: in "Tom Hardwick" the last blank is at 3,
    // so the text from 4, "Hardwick", is padded to 15. For a name without a blank, npos + 1 wraps
    // to 0 and the whole name is used.
    static void fill(std::string& name, std::string& shortName, std::string_view full) {
        name = padded(full, 20);
        shortName = padded(full.substr(full.rfind(' ') + 1), 15);
    }
};

// The start of a ball line: completed overs, a point, the ball of the over, two blanks, then
// bowler and batsman. It fits the first ball of a new Match with the default pair, and the line of
// a ball bowled again after a wide or no-ball.
const std::string kFirstBall = "0.1  Thorne to Hardwick";

struct PhraseCase {
    Program program;
    const char* outcome;
    // In the order the commentary asks: first the phrase's slot, then a choice within that slot if
    // it has one, and last the fielder.
    std::vector<float> draws;
    std::string phrase;
    // The default equals what the Match constructor sets, so a row names an average only where it
    // decides between two phrases. The same goes for bowlType.
    int average = 30;
    const char* bowlType = "Right arm fast";
};

// Short names for the program column of the case tables.
constexpr Program F = Program::kFivedays;
constexpr Program O = Program::kFiftyover;

// The result words each outcome code adds to its ball line.
const std::map<std::string, std::string> kSuffixes = {
    {"0", ", no run"}, {"1", ", one run"}, {"2", ", two runs"}, {"3", ", three runs"},
    {"4", ", FOUR"},   {"6", ", SIX"},     {"L", ", legbye"},   {"N", ", no ball"},
    {"D", ", wide"},   {"1B", ", 1 bye"},  {"4B", ", 4 byes"},  {"P", ""},
};

TEST(DeliveryPhraseTest, EveryTableSlotOfBothPrograms) {
    // For a phrase that names a fielder, 4.5 / 11 picks number 5 of the eleven.
    const float vance = slot(kVance, 11);
    // Some phrases take the name with its padding and others without. The transcript is compared
    // blank for blank, so rows with a padded name have to expect the trailing blanks as well.
    const std::string hardwick = padded("Tom Hardwick", 20);
    const std::string quillford = padded("Sam Quillford", 20);
    const std::string yarrow = padded("Gus Yarrow", 20);
    // The number of draws can depend on more than the slot. In fivedays a four on slot 2 needs one
    // draw at average 37, but at 36 it turns into the misfield and needs a second for the fielder.
    // In fiftyover slot 4 of a single takes a fielder after 0.2 but none after 0.05. Byes take no
    // draw; there the bowler's type picks the words.
    const PhraseCase cases[] = {
        {F, "0", {slot(1, 9)}, "Huge appeal for LBW but turned down"},
        {F, "0", {slot(2, 9)}, "That ball moved a long way away from the bat"},
        {F, "0", {slot(3, 9), kHeads}, "Big appeal behind the stumps, umpire not convinced"},
        {F,
         "0",
         {slot(3, 9), kTails},
         "The umpire turns down that ridiculous appeal from " + yarrow},
        {F, "0", {slot(4, 9)}, "Tom Hardwick was completely deceived "},
        {F, "0", {slot(5, 9)}, "That ball was a mystery to the batsman"},
        {F, "0", {slot(6, 9)}, "Defensively played by Tom Hardwick"},
        {F, "0", {slot(7, 9)}, "Left alone by Tom Hardwick"},
        {F, "0", {slot(8, 9)}, "Tom Hardwick playing forward defensive"},
        {F, "0", {slot(9, 9)}, "Left alone by Tom Hardwick"},
        {F, "L", {slot(1, 9)}, "Huge appeal for LBW but turned down"},
        {F, "P", {slot(5, 9)}, "That ball was a mystery to the batsman"},
        {O, "0", {slot(1, 8)}, "Huge appeal for LBW but turned down"},
        {O, "0", {slot(2, 8)}, "A lot of movement being extracted by Thorne         "},
        {O,
         "0",
         {slot(2, 8)},
         "Cal Thorne is getting the ball to turn ferociously",
         30,
         "Leg Spin"},
        {O,
         "0",
         {slot(2, 8)},
         "Cal Thorne is getting the ball to turn ferociously",
         30,
         "Off Break"},
        {O, "0", {slot(3, 8), kHeads}, "Appeal for LBW, a bit too optimistic though"},
        {O,
         "0",
         {slot(3, 8), kTails},
         "The umpire turns down that ridiculous appeal from " + yarrow},
        {O, "0", {slot(8, 8)}, "Tom Hardwick missed that one by a mile"},

        {F, "1", {slot(1, 5)}, "One more to the total"},
        {F, "1", {slot(2, 5)}, "That is very well run by " + quillford},
        {F, "1", {slot(3, 5), vance}, "The misfield by Eli Vance allows yet another run"},
        {F,
         "1",
         {slot(4, 5), 0.2f, vance},
         "Dropped! Eli Vance made a big mess of that simple chance"},
        {F, "1", {slot(4, 5), 0.5f, vance}, "He was lucky. Almost got run out by Eli Vance"},
        {F, "1", {slot(5, 5)}, "Great cooperation between Tom Hardwick and " + quillford},
        {O, "1", {slot(3, 5), vance}, "The misfield by Vance allows yet another run"},
        {O, "1", {slot(4, 5), 0.2f, vance}, "Dropped! Vance made a big mess of that simple chance"},
        {O, "1", {slot(4, 5), 0.05f}, "That was a very risky single."},

        {F, "2", {slot(1, 5)}, "Great running between the wickets 2 more"},
        {F, "2", {slot(2, 5)}, "Took the first one quickly the second was no problem"},
        {F, "2", {slot(3, 5), vance}, "Overthrow by Eli Vance instead of 1 they get 2"},
        {F, "2", {slot(4, 5)}, "Took the first one quickly the second was no problem"},
        {F, "2", {slot(5, 5)}, ""},
        {O, "2", {slot(3, 5), vance}, "Overthrow by Vance instead of 1 they get 2"},

        {F, "3", {slot(1, 5)}, "Excellent running 3 more"},
        {F, "3", {slot(2, 5), vance}, "Great save by Eli Vance 3 instead of 4"},
        {F, "3", {slot(3, 5)}, "Excellent running 3 more"},
        {F, "3", {slot(4, 5)}, "They could have actually gone for the fourth"},
        {F, "3", {slot(5, 5)}, ""},
        {O, "3", {slot(1, 3)}, "Excellent running 3 more"},
        {O, "3", {slot(2, 3), vance}, "Great work by Vance saved a certain boundary"},
        {O, "3", {slot(3, 3)}, "Excellent running 3 more"},

        {F, "4", {slot(1, 5)}, "Brilliant cover drive by " + hardwick},
        {F, "4", {slot(2, 5)}, "Who needs Haldorsen when weve got " + hardwick, 37},
        {F,
         "4",
         {slot(2, 5), vance},
         "What a blunder by Eli Vance. He gave away 4 runs with that misfield",
         36},
        {F,
         "4",
         {slot(3, 5)},
         "Cal Thorne is quite unfortunate to be hit after bowling a good one"},
        {F, "4", {slot(4, 5)}, "Tom Hardwick is one of the best batsmen in the world", 37},
        {F, "4", {slot(4, 5)}, "Great shot, four straight over the bowler's head", 36},
        {F, "4", {slot(5, 5)}, "Tom Hardwick is going haywire!"},
        {O, "4", {slot(1, 5)}, "Brillian cover drive by Tom Hardwick"},
        {O, "4", {slot(2, 5)}, "Who needs Haldorsen when weve got Tom Hardwick", 10},
        {O, "4", {slot(3, 5)}, "Cal Thorne cant belive it"},
        {O, "4", {slot(4, 5)}, "Tom Hardwick is one of the best batsmen in the world", 41},
        {O,
         "4",
         {slot(4, 5)},
         "That was a bad delivery by Cal Thorne, deserving this punishment",
         40},
        {O,
         "4",
         {slot(5, 5)},
         "That was a bad delivery by Cal Thorne, deserving this punishment",
         41},

        {F, "6", {slot(1, 5)}, "What a six!!!!!!!!!!!!!!!!!"},
        {F, "6", {slot(2, 5)}, "?\?\?!!! Its coming towards the commentary box Im leaving!!!"},
        {F, "6", {slot(3, 5)}, "What a wonderful player Tom Hardwick is"},
        {F, "6", {slot(4, 5)}, "Display of Raw power and brutality by Tom Hardwick"},
        {O, "6", {slot(5, 5)}, "?\?\?!!! Its coming towards the commentary box Im leaving!!!"},

        {F, "D", {kHeads}, "Cal Thorne bowling a very wayward one"},
        {F, "D", {kTails}, "The umpire being a bit rough on Cal Thorne, giving that a wide"},
        {O, "D", {kHeads, 0.9f}, "Cal Thorne bowling a very wayward one"},
        {O, "D", {kTails, 0.1f}, "Thats going down the leg side, a wide no doubt"},
        {O, "D", {kHeads, 0.3f}, "The umpire being a bit rough on Cal Thorne, giving that a wide"},

        {F, "N", {kHeads}, "Cal Thorne overstepping a long way"},
        {F,
         "N",
         {kTails},
         "May seem a bit unfare to Cal Thorne stepping over the crease only a few inches"},
        {O, "N", {kHeads, 0.9f}, "Cal Thorne overstepping a long way"},
        {O, "N", {kTails, 0.1f}, "Shoulder high delivery, a no ball in one dayers"},
        {O,
         "N",
         {kHeads, 0.5f},
         "May seem a bit unfare to Cal Thorne stepping over the crease only a few inches"},

        {F, "1B", {}, "That ball bounced too much. Gus Yarrow didnt have a chance"},
        {O, "4B", {}, "That ball spun too much for Gus Yarrow to stop", 30, "Left arm Spin"},
    };
    // A new Match for each row, so no outcome, ball count or open line carries over from the row
    // before.
    for (const PhraseCase& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " " + c.phrase);
        Match m(c.program);
        // Average and bowling type go in before the delivery because they help to choose the
        // phrase.
        m.striker().average = c.average;
        m.bowler().bowlType = padded(c.bowlType, 22);
        m.draws(c.draws);
        m.deliver(c.outcome);
        // Catches a phrase that asks for fewer draws than the row lists, which the text alone
        // might not show.
        EXPECT_EQ(m.t.random.drawsLeft(), 0u);
        // at() throws for a code missing from the map, so a row with a new outcome needs its
        // suffix there first. "P" has an empty suffix, and its phrase follows the batsman's name
        // directly.
        std::string line = kFirstBall + kSuffixes.at(c.outcome);
        // A no-ball's line stays open for the re-bowled delivery.
        if (std::string(c.outcome) != "N") line += ", " + c.phrase;
        // The comma is written even when the slot has no words: a two on slot 5 of fivedays gives
        // "0.1  Thorne to Hardwick, two runs, " with its trailing blank.
        EXPECT_EQ(m.lastLine(), line);
        // The row was stripped of its trailing blanks, so the expected phrase must be as well, or
        // padded names at its end would never match.
        EXPECT_EQ(trimmedRow(m.t, 17), trimmed(c.phrase));
    }
}

TEST(DeliveryPhraseTest, FielderMayBeAnyOfTheElevenTheBowlerAndKeeperIncluded) {
    // The draws 0 and 0.9999 check both ends of the range, numbers 1 and 11. The two between them
    // land on the bowler, 2.5 / 11, and the keeper, 6.5 / 11, who are not passed over.
    const std::pair<float, const char*> fielders[] = {
        {0.0f, "Abe Ruddock"},
        {slot(kBowler, 11), "Cal Thorne"},
        {slot(kKeeper, 11), "Gus Yarrow"},
        {0.9999f, "Kit Colley"},
    };
    for (auto [draw, name] : fielders) {
        Match m;
        // The first draw picks the misfield, slot 3 of 5, and the second picks who made it.
        m.draws({slot(3, 5), draw});
        m.deliver("1");
        EXPECT_EQ(trimmedRow(m.t, 17),
                  "The misfield by " + std::string(name) + " allows yet another run");
    }
}

TEST(PrintingTest, PhraseOfEightyCharactersStandsAloneAndOneMoreIsWrapped) {
    Match exact;
    // The name's length steers the phrase to the limit: with the 12 letters and blank of "Jo
    // Abcdefghi" it has exactly 80 characters, and the "Jon" below makes it 81.
    exact.bowler().name = padded("Jo Abcdefghi", 20);
    exact.draws({kTails});
    exact.deliver("N");
    const std::string eighty =
        "May seem a bit unfare to Jo Abcdefghi stepping over the crease only a few inches";
    // Guards the premise of the test: if the wording changes, this fails first and tells that the
    // name must be lengthened or shortened to hit the limit again.
    ASSERT_EQ(eighty.size(), 80u);
    // Compared with the untrimmed row, since the phrase has to fill it from the first column to
    // the last.
    EXPECT_EQ(exact.t.row(17), eighty);
    EXPECT_EQ(trimmedRow(exact.t, 18), "");

    Match longer;
    longer.bowler().name = padded("Jon Abcdefghi", 20);
    longer.draws({kTails});
    longer.deliver("N");
    // At 81 characters the break falls at the last blank that leaves a fitting row, so the whole
    // word "inches" moves down and 74 characters stay above.
    EXPECT_EQ(trimmedRow(longer.t, 17),
              "May seem a bit unfare to Jon Abcdefghi stepping over the crease only a few");
    EXPECT_EQ(trimmedRow(longer.t, 18), "inches");
}

// There is no outcome field, as every dismissal is preceded by a "W" delivery.
struct DismissalCase {
    Program program;
    int event;
    std::vector<float> draws;
    std::string phrase;
};

TEST(DismissalPhraseTest, EveryKindOfBothPrograms) {
    const DismissalCase cases[] = {
        {F, events::kCaught, {kHeads}, "Eli Vance takes an easy catch to dismiss Tom Hardwick"},
        {F, events::kCaught, {kTails}, "What a brilliant catch by Eli Vance"},
        {O, events::kCaught, {kTails}, "What a brilliant catch by Eli Vance"},
        {F,
         events::kLegBeforeWicket,
         {kHeads},
         "That didnt look so convincing but the umpire gives it out LBW"},
        {F, events::kLegBeforeWicket, {kTails}, "Thats plumb in front of the wicket"},
        {O,
         events::kLegBeforeWicket,
         {kHeads},
         "That didnt look so convincing but the umpire has no doubt, out LBW"},
        {F,
         events::kBowled,
         {kHeads},
         "That ball caught the edge and struck the stumps. Tom Hardwick is out"},
        {F,
         events::kBowled,
         {kTails},
         "Bowled him! Great delivery by Cal Thorne. Tom Hardwick didnt have a clue"},
        {O,
         events::kBowled,
         {kHeads},
         "That ball caught the edge and struck the stumps. Hardwick cant belive it"},
        {O,
         events::kBowled,
         {kTails},
         "Bowled him! Great delivery by Thorne. Hardwick didnt have a clue"},
        {F, events::kStumped, {}, "Thats brilliantly stumped by Gus Yarrow"},
        {O, events::kStumped, {}, "Brilliantly stumped by " + padded("Gus Yarrow", 20)},
        {F,
         events::kCaughtByKeeper,
         {kHeads},
         "Big appeal behind the stumps, umpire gives Tom Hardwick the finger"},
        {F, events::kCaughtByKeeper, {kTails}, "Thick edge well taken by Gus Yarrow"},
        {O, events::kCaughtByKeeper, {kTails}, "Thick edge well taken by Yarrow"},
    };
    // Telling the "W" takes no draw and leaves the line open after "OUT, ". The draws of a row are
    // therefore those of the dismissal phrase alone, and a stumping has none.
    for (const DismissalCase& c : cases) {
        SCOPED_TRACE(c.phrase);
        Match m(c.program);
        m.draws(c.draws);
        m.deliver("W");
        // The same howOut text goes in for every kind of wicket, which shows that the phrase
        // follows the event code and not this text.
        m.dismiss(c.event, "c. Vance          b. Thorne");
        EXPECT_EQ(m.t.random.drawsLeft(), 0u);
        // Only the first line is compared, because the block about the batsman who is out comes
        // after it.
        EXPECT_EQ(m.comm()[0], kFirstBall + ", OUT, " + c.phrase);
        EXPECT_EQ(trimmedRow(m.t, 17), trimmed(c.phrase));
        // Only the Test commentary lingers over a wicket.
        EXPECT_EQ(m.t.clock.pauses(),
                  c.program == F ? std::vector<double>{2} : std::vector<double>{});
    }
}

TEST(RunOutTest, ThirdUmpireIsCalledBeforeTheVerdict) {
    struct Case {
        Program program;
        float verdict;
        const char* phrase;
    };
    // The one-day verdict also names the fielder, and in the Test commentary he appears only in
    // the phrase shown before it.
    const Case cases[] = {
        {F, kHeads, "Thats out by a couple of inches"},
        {F, kTails, "Thats out by a long way!!!"},
        {O, kTails, "Thats out by a long way!!! Great throw from Eli Vance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        Match m(c.program);
        // The first draw chooses the piece of fielding over the mix-up between the batsmen, and
        // the second gives the verdict.
        m.draws({kTails, c.verdict});
        std::vector<std::string> during;
        // The rows have to be read while the commentary pauses, as the verdict then overwrites row
        // 17 and the fielding phrase can no longer be seen. The vector is declared outside the
        // callback so that it can be examined afterwards.
        m.t.clock.onPause = [&](double) { during = {trimmedRow(m.t, 17), trimmedRow(m.t, 18)}; };
        m.deliver("W");
        m.dismiss(events::kRunOut, "run out Vance");
        EXPECT_EQ(during,
                  (std::vector<std::string>{"Thats a brilliant piece of fielding by Eli Vance",
                                            "Third Umpire Called"}));
        EXPECT_EQ(m.t.clock.pauses(), std::vector<double>{1});
        EXPECT_EQ(trimmedRow(m.t, 17), c.phrase);
        // The call for the third umpire stays in place under the verdict; only the row above it
        // changes.
        EXPECT_EQ(trimmedRow(m.t, 18), "Third Umpire Called");
        // The transcript gets the verdict alone: neither the fielding phrase nor the umpire's call
        // is in the ball line.
        EXPECT_EQ(m.comm()[0], kFirstBall + ", OUT, " + c.phrase);
    }
}

TEST(RunOutTest, MiscommunicationNamesBothBatsmen) {
    Match test;
    // With this first draw the run out is a mix-up, so there is no verdict and no second draw.
    test.draws({kHeads});
    test.deliver("W");
    test.dismiss(events::kRunOut, "run out Vance");
    EXPECT_EQ(test.comm()[0], kFirstBall + ", OUT, Lack of communicatin between Tom Hardwick and " +
                                  padded("Sam Quillford", 20));
    EXPECT_EQ(trimmedRow(test.t, 17),
              "Lack of communicatin between Tom Hardwick and Sam Quillford");

    Match oneDay(O);
    oneDay.draws({kHeads});
    oneDay.deliver("W");
    oneDay.dismiss(events::kRunOut, "run out (Vance)");
    // Longer than 80 characters with the fielding side's name at its end, so the screen wraps it
    // after "another" while the transcript keeps it on a single line.
    const std::string phrase =
        "Lack of communicatin between Hardwick and Quillford leads to yet another wicket for "
        "Eastfield";
    EXPECT_EQ(oneDay.comm()[0], kFirstBall + ", OUT, " + phrase);
    EXPECT_EQ(trimmedRow(oneDay.t, 17),
              "Lack of communicatin between Hardwick and Quillford leads to yet another");
    EXPECT_EQ(trimmedRow(oneDay.t, 18), "wicket for Eastfield");
    EXPECT_TRUE(oneDay.t.clock.pauses().empty());
}

TEST(DuckTest, TestCommentaryAddsALineUnderTheDismissal) {
    for (auto [coin, duck] :
         {std::pair{kHeads, "Tom Hardwick out for a duck"}, std::pair{kTails, "Quack Quack!"}}) {
        Match m;
        // Nought together with a howOut other than not out makes a duck, which costs a second draw
        // after the one for the catch.
        m.striker().runs = 0;
        m.draws({kTails, coin});
        m.deliver("W");
        m.dismiss(events::kCaught, "c. Vance          b. Thorne");
        EXPECT_EQ(trimmedRow(m.t, 17), "What a brilliant catch by Eli Vance");
        EXPECT_EQ(trimmedRow(m.t, 18), duck);
        // In fivedays the duck goes to the second screen row and the ball line is left without it,
        // unlike the one-day form, which puts it into both.
        EXPECT_EQ(m.comm()[0], kFirstBall + ", OUT, What a brilliant catch by Eli Vance");
    }
}

TEST(DuckTest, OneDayCommentaryLengthensTheDismissalLine) {
    for (auto [coin, duck] :
         {std::pair{kHeads, ", out for a duck"}, std::pair{kTails, ", Quack Quack!"}}) {
        Match m(O);
        m.striker().runs = 0;
        m.draws({kTails, coin});
        m.deliver("W");
        m.dismiss(events::kCaught, "c. Vance          b. Thorne");
        const std::string phrase = std::string("What a brilliant catch by Eli Vance") + duck;
        EXPECT_EQ(trimmedRow(m.t, 17), phrase);
        EXPECT_EQ(trimmedRow(m.t, 18), "");
        EXPECT_EQ(m.comm()[0], kFirstBall + ", OUT, " + phrase);
        // The duck brings a pause of 1 here; a one-day dismissal with runs on the card has no
        // pause at all.
        EXPECT_EQ(m.t.clock.pauses(), std::vector<double>{1});
    }
}

TEST(DuckTest, NotOutBatsmanOnNoughtIsNoDuck) {
    Match m;
    m.striker().runs = 0;
    // One draw is all a scoreless ball needs. The batsman has no run yet but is still not out, so
    // no duck phrase may ask for another or write to row 18.
    m.draws({slot(1, 9)});
    m.deliver("0");
    EXPECT_EQ(trimmedRow(m.t, 18), "");
    EXPECT_EQ(m.t.random.drawsLeft(), 0u);
}

TEST(FiftyTest, SlotRulesOfBothPrograms) {
    struct Case {
        Program program;
        int average;
        int drawn;
        int shown;
    };
    // Slots 1 and 2 suit only some averages and are otherwise moved two on. In fivedays slot 2
    // stands at 15 and becomes 4 at 16, while slot 1 stands at 16. In fiftyover slot 1 stands at
    // 30 but becomes 3 at 29, and slot 2 stands at 25 but becomes 4 at 27. Slots 3 and 4 are shown
    // as drawn.
    const Case cases[] = {
        {F, 16, 1, 1}, {F, 16, 2, 4}, {F, 16, 3, 3}, {F, 16, 4, 4}, {F, 15, 2, 2},
        {O, 27, 1, 3}, {O, 27, 2, 4}, {O, 27, 3, 3}, {O, 27, 4, 4}, {O, 20, 1, 3},
        {O, 20, 2, 2}, {O, 25, 2, 2}, {O, 30, 1, 1}, {O, 30, 2, 4}, {O, 29, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.average << " drew " << c.drawn);
        ScriptedApp t(c.program);
        t.random = Random::scripted({slot(c.drawn, 4)});
        EXPECT_EQ(fiftySlot(t.app, c.average), c.shown);
    }
}

struct MilestoneCase {
    Program program;
    // Also passed as the event code, so it has to be the exact number the commentary knows, such
    // as 194 for the one-day record.
    int milestone;
    std::vector<float> draws;
    std::string phrase;
    double pause;
};

TEST(MilestoneTest, PhrasesAndPausesOfBothPrograms) {
    const std::string hardwick = padded("Tom Hardwick", 20);
    const MilestoneCase cases[] = {
        {F, 50, {slot(1, 4)}, "Thats another fifty for " + hardwick, 3},
        {F, 50, {slot(2, 4)}, "Theres a first time for everyting. Fifty for " + hardwick, 3},
        {F, 50, {slot(3, 4)}, "Fifty for " + hardwick, 3},
        {F, 50, {slot(4, 4)}, "The crowd cheers for Tom Hardwick's fifty", 3},
        {F,
         100,
         {kHeads},
         "Tom Hardwick raises his bat to everyone in the stadium as he reaches 100",
         3},
        {F, 100, {kTails}, "Tom Hardwick has reached 3 figures CENTURY!!", 3},
        {F, 150, {}, "This really is an amazing performance by Tom Hardwick. 150 runs!", 4},
        {F, 200, {}, "What an innings! Double century for Tom Hardwick", 4},
        {F, 300, {}, "What at outstanding performance by Tom Hardwick 300 runs!!!", 4},
        {F,
         375,
         {},
         "Unbelievable batting! Tom Hardwick just beat Vantrell's 375 to make a new world "
         "record!!!!",
         4},
        {F,
         400,
         {},
         "This is probably the best batting display ever. 400 runs for Tom Hardwick",
         4},
        {O, 50, {slot(4, 4)}, "The crowd cheers for Tom Hardwick's fifty", 3},
        {O, 100, {slot(1, 2)}, "Tom Hardwick has reached 3 figures CENTURY!!", 3},
        {O,
         100,
         {slot(2, 2)},
         "Century for Hardwick. The crowd rises to its feet as he waves his bat",
         3},
        {O, 150, {}, "Brilliant innings by Tom Hardwick 150 runs to his name", 3},
        {O, 194, {}, "Tom Hardwick just beat Kesrimond's record, what an innings!", 3},
        {O, 200, {}, "Tom Hardwick makes the amazing feat of scoring 200 runs in a one dayer!", 3},
    };
    for (const MilestoneCase& c : cases) {
        SCOPED_TRACE(c.phrase);
        Match m(c.program);
        m.striker().average = 10;                 // no fifty slot is turned into another
        std::vector<float> draws = {slot(5, 5)};  // the two that brings him there has no words
        // The delivery that comes before the milestone consumes its draw first, so the row's own
        // draws must be appended behind it.
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        m.draws(draws);
        m.deliver("2");
        // The card still says 12 runs: the words follow the event code, not the striker's score.
        m.event(c.milestone);
        EXPECT_EQ(m.t.random.drawsLeft(), 0u);
        // The one-day transcript sets the milestone under the ball line's text.
        std::string indent = c.program == O ? "     " : "";
        // The two's line keeps its trailing comma and blank because its slot has no words, and the
        // milestone gets a line of its own.
        EXPECT_EQ(m.comm(),
                  (std::vector<std::string>{kFirstBall + ", two runs, ", indent + c.phrase}));
        // Both rows are read together, since a phrase such as the one for 375 is longer than 80
        // characters and wraps.
        EXPECT_EQ(shownPhrase(m.t), trimmed(c.phrase));
        EXPECT_EQ(m.t.clock.pauses(), std::vector<double>{c.pause});
    }
}

struct MilestoneCrossingCase {
    const char* name;
    Program program;
    // The striker's score before the ball is added: 48 with a "2" reaches 50 and is told, while 50
    // with a "1" was there already and is not.
    int runs;
    const char* outcome;
    std::vector<std::string> told;  // a word of each milestone's line, in order
};

class MilestoneCrossingTest : public ::testing::TestWithParam<MilestoneCrossingCase> {};

// Only the milestones that the ball's runs off the bat carry the striker past are told.
TEST_P(MilestoneCrossingTest, TellsEachMilestoneTheBallsRunsPass) {
    const MilestoneCrossingCase& c = GetParam();
    Match m(c.program);
    m.striker().runs = c.runs;
    // The outcome is set directly and no delivery is told, so comm.txt holds milestone lines only
    // and can be matched one for one with the expected words.
    m.match.outcome = c.outcome;
    commentOnMilestones(m.t.app, m.match, m.transcripts);
    const std::vector<std::string> lines = m.comm();
    // Has to be an ASSERT, as the loop indexes both lists by the same number and would run past
    // the shorter one.
    ASSERT_EQ(lines.size(), c.told.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(c.told[i]), std::string::npos) << lines[i];
    }
}

// No draws are scripted here, so each expected word occurs in every variant of its phrase: "ifty"
// fits "fifty" and "Fifty", "reach" fits both centuries. A four from 192 makes 196 and passes 194
// but not 200; a six from 196 makes 202 and tells 200 alone, as 194 lies behind. A leg bye on 49
// adds nothing off the bat.
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, MilestoneCrossingTest,
    ::testing::Values(MilestoneCrossingCase{"TwoToFifty", F, 48, "2", {"ifty"}},
                      MilestoneCrossingCase{"FourPastFifty", F, 47, "4", {"ifty"}},
                      MilestoneCrossingCase{"ShortOfFifty", F, 47, "2", {}},
                      MilestoneCrossingCase{"NoRunOnFortyNine", F, 49, "0", {}},
                      MilestoneCrossingCase{"LegByeOnFortyNine", F, 49, "L", {}},
                      MilestoneCrossingCase{"AlreadyPastFifty", F, 50, "1", {}},
                      MilestoneCrossingCase{"SixToACentury", F, 96, "6", {"reach"}},
                      MilestoneCrossingCase{"FourToOneFifty", F, 148, "4", {"150 runs"}},
                      MilestoneCrossingCase{"OneDayFifty", O, 49, "1", {"ifty"}},
                      MilestoneCrossingCase{"OneDayRecord", O, 192, "4", {"Kesrimond"}},
                      MilestoneCrossingCase{"OneDayTwoHundred", O, 196, "6", {"200 runs"}}),
    [](const ::testing::TestParamInfo<MilestoneCrossingCase>& info) {
        // Becomes part of the test's name, for which GoogleTest wants letters and digits only and
        // no two alike, so the case names are written without blanks.
        return std::string(info.param.name);
    });

TEST(BallLineTest, NoBallLineIsCompletedByTheReBowledDelivery) {
    const std::string two = ", two runs, Great running between the wickets 2 more";
    Match test;
    // One draw for the no-ball's phrase and one for the two. The second phrase is drawn once and
    // written to both lines; the no-ball's own does not reach the transcript when another delivery
    // follows.
    test.draws({kHeads, slot(1, 5)});
    test.deliver("N");
    test.deliver("2");
    // The fivedays form leaves a blank before the comma, "no ball , two runs", and the fiftyover
    // form below does not. Both lines read 0.1, as the no-ball doesn't advance the count.
    EXPECT_EQ(test.comm(),
              (std::vector<std::string>{kFirstBall + ", no ball " + two, kFirstBall + two}));

    Match oneDay(O);
    // A one-day no-ball takes two draws for its phrase where the Test commentary takes one.
    oneDay.draws({kHeads, 0.9f, slot(1, 5)});
    oneDay.deliver("N");
    oneDay.deliver("2");
    EXPECT_EQ(oneDay.comm(),
              (std::vector<std::string>{kFirstBall + ", no ball" + two, kFirstBall + two}));
}

// When the innings closes before the delivery that would finish a line (a chase won by a no
// ball, a quit), the close ends it: a no ball's line with its own phrase, as a wide's line
// has, a wicket's as it stands; a finished line is left alone, and a line ended at the close is
// not ended again by a later call.
TEST(BallLineTest, InningsCloseEndsTheLineLeftOpen) {
    struct Case {
        const char* what;
        Program program;
        const char* outcome;
        std::vector<float> draws;
        std::vector<std::string> lines;
    };
    const std::string overstepping = ", Cal Thorne overstepping a long way";
    const std::string two = ", two runs, Great running between the wickets 2 more";
    // The close adds no draw to these lists: the no-ball's phrase was already chosen when the ball
    // was told and is only now written to the transcript. The wicket's line has no words to add,
    // as no dismissal was told, and the two's line was complete from the start.
    const Case cases[] = {
        {"fivedays no ball", F, "N", {kHeads}, {kFirstBall + ", no ball" + overstepping}},
        {"fiftyover no ball", O, "N", {kHeads, 0.9f}, {kFirstBall + ", no ball" + overstepping}},
        {"fiftyover wicket", O, "W", {}, {kFirstBall + ", OUT, "}},
        {"fivedays two", F, "2", {slot(1, 5)}, {kFirstBall + two}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Match m(c.program);
        m.draws(c.draws);
        m.deliver(c.outcome);
        finishOpenBallLine(m.match, m.transcripts.comm);
        EXPECT_EQ(m.comm(), c.lines);
        finishOpenBallLine(m.match, m.transcripts.comm);
        EXPECT_EQ(m.comm(), c.lines) << "a line is ended once";
    }

    // Once the close has ended the no-ball's line, the ball bowled after it must write only a line
    // of its own and not complete the old one a second time. Its count is still 0.1.
    Match next(O);
    next.draws({kHeads, 0.9f, slot(1, 5)});
    next.deliver("N");
    finishOpenBallLine(next.match, next.transcripts.comm);
    next.deliver("2");
    EXPECT_EQ(next.comm(), (std::vector<std::string>{kFirstBall + ", no ball" + overstepping,
                                                     kFirstBall + two}));
}

TEST(BallLineTest, WideAndItsReBowledBallEachGetALine) {
    Match m;
    // One draw for the wide and one for each ball after it. Unlike a no-ball's, the wide's line is
    // complete at once, so the first "0" opens a second line at 0.1 and the next moves on to 0.2.
    m.draws({kHeads, slot(1, 9), slot(7, 9)});
    m.deliver("D");
    m.deliver("0");
    m.deliver("0");
    EXPECT_EQ(m.comm(), (std::vector<std::string>{
                            kFirstBall + ", wide, Cal Thorne bowling a very wayward one",
                            kFirstBall + ", no run, Huge appeal for LBW but turned down",
                            "0.2  Thorne to Hardwick, no run, Left alone by Tom Hardwick"}));
}

// The delivery bowled again after a wide or a no-ball starts its own line, a wicket's as well.
TEST(BallLineTest, WicketOnTheDeliveryBowledAgainWritesItsOwnLine) {
    struct Case {
        const char* what;
        std::string extra;
        std::vector<float> draws;
        std::string extraLine;
    };
    // The wide's line is already finished, but the no-ball's is still open and takes up the ",
    // OUT, " of the wicket. The dismissal phrase then goes only to the line of the ball that took
    // the wicket.
    const Case cases[] = {
        {"after a wide",
         "D",
         {kHeads, slot(1, 9), kTails},
         kFirstBall + ", wide, Cal Thorne bowling a very wayward one"},
        {"after a no-ball", "N", {kHeads, slot(1, 5), kTails}, kFirstBall + ", no ball , OUT, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Match m;
        m.striker().balls = 9;
        m.draws(c.draws);
        m.deliver(c.extra);
        m.deliver("W");
        m.dismiss(events::kCaught, "c. Vance          b. Thorne");
        // The block after the wicket is framed by blank lines and gives name, runs and balls
        // faced, then how he was out. In fivedays that text keeps its padding to 30.
        EXPECT_EQ(m.comm(), (std::vector<std::string>{
                                c.extraLine,
                                kFirstBall + ", OUT, What a brilliant catch by Eli Vance",
                                "",
                                indented(padded("Tom Hardwick", 20) + "   12 (9b)"),
                                indented(padded("c. Vance          b. Thorne", 30)),
                                "",
                            }));
    }
}

TEST(BallLineTest, BatsmanNameIsTheCommentaryFormOfHisShortName) {
    // Quillford shares his last name with a fielder, so the setup gave him his initial.
    for (auto [program, batsman] : {std::pair{O, "S Quillford"}, std::pair{F, "Quillford"}}) {
        Match m(program);
        // striker() looks the card up by this number, so it has to be changed before the short
        // name is written, or Hardwick's card would get it.
        m.match.striker = 2;
        m.match.nonStriker = 1;
        m.striker().shortName = padded("S Quillford", 15);
        // Gives a fielder the same last name as the batsman, which is what makes fiftyover keep
        // the initial; fivedays drops it all the same.
        m.match.bowlingCards[9].name = padded("Ivo Quillford", 20);
        // A scoreless ball chooses among 8 phrases in fiftyover and 9 in fivedays, and slot 1 is
        // the same appeal in both.
        m.draws({program == O ? slot(1, 8) : slot(1, 9)});
        m.deliver("0");
        EXPECT_EQ(m.lastLine(), "0.1  Thorne to " + std::string(batsman) +
                                    ", no run, Huge appeal for LBW but turned down");
    }
}

// The name is kept from ball to ball, so a changed short name and the fresh cards of another
// innings must not read the name kept for the old ones.
TEST(BallLineTest, BatsmanNameFollowsHisShortNameAndTheNamesOfANewInnings) {
    // fiftyover keeps the initial of a last name of 9 letters that another player shares.
    Match m(O);
    m.match.striker = 2;
    m.match.nonStriker = 1;
    m.match.bowlingCards[9].name = padded("Ivo Quillford", 20);
    m.draws({slot(1, 8), slot(1, 8), slot(1, 8)});
    // The short name is still the plain "Quillford", and the initial shown is simply its first
    // letter, hence "Q Quillford". After the change to "S Quillford" below the first letter is S.
    m.deliver("0");
    EXPECT_EQ(m.lastLine(),
              "0.1  Thorne to Q Quillford, no run, Huge appeal for LBW but turned down");
    m.striker().shortName = padded("S Quillford", 15);
    m.deliver("0");
    EXPECT_EQ(m.lastLine(),
              "0.2  Thorne to S Quillford, no run, Huge appeal for LBW but turned down");
    // A new innings: the same short name among other fielders.
    const BattingCard old = m.striker();
    // The values needed are taken from a copy made beforehand, since striker() refers to the very
    // card that is being cleared. A fresh card drops anything kept on it from earlier balls.
    m.striker() = BattingCard{};
    m.striker().name = old.name;
    m.striker().shortName = old.shortName;
    m.striker().howOut = kNotOut;
    // With this fielder renamed nobody shares the last name any more, so the batsman becomes plain
    // "Quillford" although his short name still begins with the initial.
    m.match.bowlingCards[9].name = padded("Ivo Acton", 20);
    m.deliver("0");
    EXPECT_EQ(m.lastLine(),
              "0.3  Thorne to Quillford, no run, Huge appeal for LBW but turned down");
}

TEST(BallLineTest, WicketLineIsCompletedByTheDismissalAndFollowedByTheBatsmanOut) {
    Match m;
    m.striker().balls = 9;
    // Boundaries appear behind the balls as "2X4 1X6"; a batsman without any shows the balls
    // alone, as "(9b)".
    m.striker().fours = 2;
    m.striker().sixes = 1;
    m.draws({kTails});
    m.deliver("W");
    // Between the delivery and the dismissal the line ends after "OUT, ", and the call for the
    // wicket has to continue it and not start another.
    EXPECT_EQ(m.comm(), std::vector<std::string>{kFirstBall + ", OUT, "});
    m.dismiss(events::kCaught, "c. Vance          b. Thorne");
    EXPECT_EQ(m.comm(), (std::vector<std::string>{
                            kFirstBall + ", OUT, What a brilliant catch by Eli Vance",
                            "",
                            indented(padded("Tom Hardwick", 20) + "   12 (9b 2X4 1X6)"),
                            indented(padded("c. Vance          b. Thorne", 30)),
                            "",
                        }));
}

TEST(BallLineTest, OneDayBatsmanOutTrimsTheHowOutAndCountsTheHaul) {
    Match m(O);
    m.striker().balls = 4;
    // The bowler's figures already include the wicket being told, so 4 here brings the remark on
    // his fourth victim, and 5 below the one on his fifth.
    m.bowler().wickets = 4;
    m.draws({kTails});
    m.deliver("W");
    // The blanks at the end have to go while those between the two names stay. The second wicket
    // has them in front, to check that side too.
    m.dismiss(events::kStumped, "st Yarrow        b. Thorne   ");
    m.bowler().wickets = 5;
    m.match.striker = 3;
    m.striker().howOut = kNotOut;
    m.striker().runs = 5;
    m.striker().balls = 1;
    // Caught and bowled: the fielder is the bowler himself, and the phrase names him as the
    // catcher.
    m.match.dismissalFielder = kBowler;
    m.deliver("W");
    m.dismiss(events::kCaught, "           c & b. Thorne");
    const std::string stumped = "Brilliantly stumped by " + padded("Gus Yarrow", 20);
    EXPECT_EQ(m.comm(), (std::vector<std::string>{
                            kFirstBall + ", OUT, " + stumped,
                            "",
                            indented(padded("Tom Hardwick", 20) + "   12 (4b)"),
                            indented("st Yarrow        b. Thorne"),
                            "",
                            "     Thorne, ripping through the lineup to claim his fourth victim",
                            "0.2  Thorne to Carrow, OUT, What a brilliant catch by Cal Thorne",
                            "",
                            indented(padded("Ian Carrow", 20) + "   5 (1b)"),
                            indented("c & b. Thorne"),
                            "",
                            "     Cal Thorne takes his fifth wicket of the innings",
                        }));
}

// The state at the end of the first over, as the engine leaves it before the call.
void endFirstOver(Match& m, int ballsInInnings) {
    // The callers pass 6 for the first over or 60 for the tenth; they override whatever else
    // differs after this call, so it has to come first.
    m.match.ballsInInnings = ballsInInnings;
    m.match.commentary.lastOutcomeCode = outcomes::kOne;
    // Equal to the ball count, so the last ball, a single, stands as already told and the summary
    // has no ball line to finish.
    m.match.commentary.lastCommentedBall = ballsInInnings;
    m.match.outcome = outcomes::kOne;
    m.match.runsOffBat = 37;
    m.match.byeExtras = 2;
    // With 37 off the bat and 2 byes the total is 39, and 39 - 32 gives the 7 runs of the over.
    m.match.totalAtOverStart = 32;
    m.match.wickets = 2;
    // Eighteen balls are written as 3.0 overs, giving the figures 3.0-1-20-2.
    m.bowler().balls = 18;
    m.bowler().maidens = 1;
    m.bowler().runs = 20;
    m.bowler().wickets = 2;
    m.striker().runs = 23;
    m.striker().balls = 30;
    m.striker().fours = 3;
    m.match.nonStrikerCard().runs = 7;
    m.match.nonStrikerCard().balls = 12;
}

TEST(OverSummaryTest, TestBlockShowsOverScoreBowlerAndBatsmen) {
    Match m;
    endFirstOver(m, 6);
    // A negative lead is shown as a deficit without its sign; nought counts as a lead and reads
    // "(lead 0)".
    m.match.lead = -120;
    // A time away from lunch, tea and the close, so that no day line comes between the over and
    // the score.
    m.match.matchClock = 100;
    // Leaves text on the phrase row, or the check that the summary clears it would pass even if
    // nothing were done.
    m.t.screen.locate(17, 1);
    m.t.screen.write("the last ball's phrase");
    m.draws({});
    m.event(events::kEndOfOver);
    EXPECT_EQ(m.comm(), (std::vector<std::string>{
                            "",
                            indented("End of over 1  (7 runs)"),
                            indented("WESTBURY" + std::string(12, ' ') + " 39/2 (deficit 120)"),
                            indented(padded("Cal Thorne", 20) + " 3.0-1-20-2"),
                            indented(padded("Tom Hardwick", 20) + " 23(30b 3X4)"),
                            indented(padded("Sam Quillford", 20) + "  7(12b)   "),
                            "",
                        }));
    EXPECT_EQ(trimmedRow(m.t, 17), "");
    EXPECT_EQ(trimmedRow(m.t, 18), "");
}

TEST(OverSummaryTest, OneDayBlockEndsASpellAndGivesTheRates) {
    Match m(O);
    // Sixty balls make this the end of over 10. The lines below replace the totals the helper set.
    endFirstOver(m, 60);
    m.match.oversPerInnings = 50;
    m.match.innings = 2;
    // The total is 58 + 2 wides = 60, a rate of 60 / 10 = 6.00. Passing 249 takes 250, so 190 more
    // are needed off the remaining 40 overs: 190 / 40 = 4.75.
    m.match.target = 249;
    m.match.runsOffBat = 58;
    m.match.byeExtras = 0;
    m.match.wideExtras = 2;
    m.match.wickets = 1;
    // The one-day summary counts the over from this field: 60 - 52 = 8 runs. The helper's
    // totalAtOverStart of 32, which the Test summary uses, would give 28.
    m.match.totalAtLastOver = 52;
    // Equal to the balls bowled, so the bowler has used up his overs and the summary opens with a
    // phrase on his spell.
    m.match.bowlerQuota = 60;
    m.bowler().balls = 60;
    m.bowler().maidens = 0;
    m.bowler().runs = 45;
    m.bowler().wickets = 3;
    m.draws({});
    m.event(events::kEndOfOver);
    EXPECT_EQ(m.comm(), (std::vector<std::string>{
                            "     The end to a good spell from Cal Thorne. He was pretty effective "
                            "with three wickets under his name",
                            "",
                            indented("End of over 10  (8 runs)"),
                            indented("WESTBURY" + std::string(12, ' ') + " 60/1"),
                            indented("(R/R:  6.00   R/R Req:  4.75)"),
                            indented(padded("Cal Thorne", 20) + " 10.0-0-45-3"),
                            indented(padded("Tom Hardwick", 20) + " 23(30b 3X4)"),
                            indented(padded("Sam Quillford", 20) + "  7(12b)   "),
                            "",
                        }));
}

TEST(OverSummaryTest, SpellPhraseFollowsTheEconomy) {
    struct Case {
        int runs;
        int wickets;
        std::string phrase;
    };
    // Each spell is ten overs, so 60 runs are 6.0 an over and 40 are 4.0. The rows sit on both
    // sides of the limits: 60 and 59, then 41 and 40. At 59 the wickets decide as well: three make
    // it a good spell, two an uneconomical one. Three or four wickets add a sentence of their own.
    const Case cases[] = {
        {60, 0, "Cal Thorne finishes off an extremely expensive spell"},
        {59, 3,
         "A good spell from Cal Thorne, a bit expensive but picking up some wickets. He was "
         "pretty effective with three wickets under his name"},
        {59, 2, "Cal Thorne ends an uneconomical spell"},
        {50, 4,
         "The end to a good spell from Cal Thorne. The opposition are in no doubt relieved "
         "to see the end of his spell"},
        {41, 0, "The end to a good spell from Cal Thorne"},
        {40, 0, "Thats was some accurate and economical stuff from Cal Thorne"},
    };
    for (const Case& c : cases) {
        Match m(O);
        m.bowler().balls = 60;
        m.bowler().runs = c.runs;
        m.bowler().wickets = c.wickets;
        // Called directly, so neither a quota nor an over's end is needed, only the bowler's card.
        EXPECT_EQ(spellPhrase(m.match), c.phrase);
    }
}

TEST(OverSummaryTest, DayLinesAtTheEndOfADayAndAtTheBreaks) {
    struct Case {
        int clock;
        int days;
        const char* dayLine;  // empty when the over summary has none
        int daysEnded = 0;
    };
    // The rows fit days of 540 on the clock with breaks at 180 and 360: 1083 is 3 past the second
    // close, and 900 is 360 into day 2. A line is told at 183 and 365 but no longer at 186 or 546,
    // each 6 past its mark. The last day's close has none, as with 542 of one day or 2702 of five.
    // When daysEnded already covers the day, nothing is told again.
    const Case cases[] = {
        {542, 5, "END OF DAY 1"},
        {542, 1, ""},
        {1083, 5, "END OF DAY 2"},
        {1083, 5, "END OF DAY 2", 1},
        // Rain or an innings closed in the day's last over told this close already.
        {1083, 5, "", 2},
        {2702, 5, ""},
        {546, 5, ""},
        {183, 5, "LUNCH: DAY 1 of 5 "},
        {365, 5, "TEA: DAY 1 of 5 "},
        {186, 5, ""},
        {900, 3, "TEA: DAY 2 of 3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clock << " of " << c.days << " days");
        Match m;
        endFirstOver(m, 6);
        m.match.matchClock = c.clock;
        m.match.matchDays = c.days;
        m.match.daysEnded = c.daysEnded;
        m.event(events::kEndOfOver);
        // The summary only reads the clock; moving it on to the next day is not its job.
        EXPECT_EQ(m.match.matchClock, c.clock);
        std::vector<std::string> lines = m.comm();
        // Stops the test before it reads past the end of a transcript that is too short.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], indented("End of over 1  (7 runs)"));
        if (*c.dayLine == '\0') {
            // Without a day line the score follows the over's line directly; with one, a blank
            // line, the day line and the time come between them.
            EXPECT_EQ(lines[2], indented("WESTBURY" + std::string(12, ' ') + " 39/2 (lead 0)"));
            continue;
        }
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], indented(c.dayLine));
        // Nine blanks and the six characters of "Time: " make 15, so the time of day itself is
        // left out of the comparison. In the same way 17 below covers the margin and the eight
        // letters of the side's name.
        EXPECT_EQ(lines[4].substr(0, 15), indented("Time: "));
        EXPECT_EQ(lines[5].substr(0, 17), indented("WESTBURY"));
    }
}

TEST(ReseedTest, FreshDrawsWhereTheCommentaryAsksForThem) {
    struct Case {
        Program program;
        const char* outcome;
        int event;
        std::vector<float> draws;
        int reseeds;
    };
    // In these rows fivedays asks for one reseed more than fiftyover at a catch, a run out and a
    // 150, but one fewer at a wide, where fiftyover draws twice. A run out asks for one more than
    // a catch in either program.
    const Case cases[] = {
        {F, "D", events::kDelivery, {kHeads}, 1},
        {O, "D", events::kDelivery, {kHeads, 0.9f}, 2},
        {F, "W", events::kCaught, {kHeads}, 2},
        {O, "W", events::kCaught, {kHeads}, 1},
        {F, "W", events::kRunOut, {kHeads}, 3},
        {O, "W", events::kRunOut, {kHeads}, 2},
        {F, "1B", 100, {kHeads}, 3},
        {F, "1B", 150, {}, 2},
        {O, "1B", 150, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.outcome << " " << c.event);
        Match m(c.program);
        m.draws(c.draws);
        // The state is set by hand and a single event is sent, so the count belongs to that one
        // call and includes nothing from a delivery told before it.
        m.match.outcome = c.outcome;
        m.match.ballsInInnings = 1;
        m.striker().howOut = c.event == events::kDelivery ? kNotOut : "b. Thorne";
        m.event(c.event);
        EXPECT_EQ(m.t.random.reseeds(), c.reseeds);
    }
}

}  // namespace
}  // namespace tv
