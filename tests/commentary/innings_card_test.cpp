/*
 * Checks the two transcripts, score.txt and comm.txt, that writeInningsCard leaves at the close of
 * an innings, comparing them line by line down to the trailing blanks. Each test builds a Card,
 * which pairs a scripted app with one fixed England innings of 176, changes a few match fields,
 * calls write() once and reads the files back. The expected lines come from small builders that
 * put texts at given columns and take as parameters the spots where the five-day and one-day cards
 * differ. Match fields must be set before write(), and some tests also look at what the write did
 * to the match state.
 */
#include "commentary/innings_card.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "card_fixture.h"
#include "console/cp437_chars.h"
#include "console/text_forms.h"
#include "scripted_app.h"

namespace tv {
namespace {

using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;

// A transcript line holding the texts at their columns, blanks between them.
std::string cols(std::initializer_list<std::pair<std::size_t, std::string>> items) {
    std::string line;
    for (const auto& [column, text] : items) {
        // Columns count from 1, so a text for column 21 needs 20 characters before it. A line
        // already past the column is not cut; the text then follows straight on. Column 0 would
        // wrap round to a huge size and cannot be used. An empty text still pads, which is how
        // lines with trailing blanks are spelled.
        if (line.size() < column - 1) line.resize(column - 1, ' ');
        line += text;
    }
    return line;
}

std::string blocks(std::size_t n) {
    return std::string(n, kBlock254);
}

// Right-aligns n with blanks. The number may have at most three characters: the subtraction below
// is unsigned, so 1000 would ask for an enormous run of blanks.
std::string threeWide(int n) {
    std::string text = std::to_string(n);
    return std::string(3 - text.size(), ' ') + text;
}

const std::string kRule = std::string(37, ' ') + "-X-";
// The time of day is the clock's business; these lines only need one in its place.
const std::string kTime = "[0-9]{1,2}:[0-9]{2} [AP]M";

// Replaces only these five figures and leaves the rest of the card, the name among them, as the
// base match gave it. Cards are numbered from 1 in batting order, so card 1 is the first row of
// the printed card and card 5 is Oakes.
void setBatsman(MatchState& match, std::size_t i, const std::string& howOut, int runs, int balls,
                int fours = 0, int sixes = 0) {
    BattingCard& card = match.battingCards[i];
    card.howOut = howOut;
    card.runs = runs;
    card.balls = balls;
    card.fours = fours;
    card.sixes = sixes;
}

// The index i is the player's card, while order is his turn to bowl, and the expected rows follow
// order: Fir, card 5 with order 1, is printed above Birch, card 2 with order 2.
void setBowler(MatchState& match, std::size_t i, int order, int balls, int maidens, int runs,
               int wickets, int wides, int noBalls) {
    BowlingCard& card = match.bowlingCards[i];
    card.bowlingOrder = order;
    card.balls = balls;
    card.maidens = maidens;
    card.runs = runs;
    card.wickets = wickets;
    card.wides = wides;
    card.noBalls = noBalls;
}

// Stand w is the one that wicket w ended; a and b are the batting card numbers of the pair.
void setStand(MatchState& match, std::size_t w, int a, int b, int runs, int balls) {
    match.partnerships[w] = Partnership{a, b, runs, balls};
}

// England, team 1, close their first innings of a five-day match at 176 for 3 off 31.5 overs on
// the first day. The fourth stand, Quillford and Oakes, is still going: 134 off 123 balls.
MatchState englandAfterFirstInnings() {
    MatchState match = testing::englandBattingAgainstAustralia();
    // The value 2 goes with a first innings here: in a five-day match the title test pairs 2 and 3
    // with "1st innings", 4 and 5 with "2nd innings".
    match.innings = 2;
    setBatsman(match, 1, "c. Birch          b. Fir", 45, 30, 6, 1);
    setBatsman(match, 2, kNotOut, 120, 150, 15, 2);
    setBatsman(match, 3, "c. Fred Hazelwood b. Ken Yewes", 0, 1);
    setBatsman(match, 4, "               b. Fir", 1, 12);
    setBatsman(match, 5, kNotOut, 0, 0);
    match.striker = 2;
    match.nonStriker = 5;
    // The total of 176 is a sum: 166 off the bat, 3 wides, 2 no balls, 4 leg byes and 1 bye. The
    // 166 is also what the batsmen's 45, 120, 0 and 1 come to, so a change to one of these figures
    // needs the others changed with it.
    match.runsOffBat = 166;
    match.wideExtras = 3;
    match.noBallExtras = 2;
    match.legByeExtras = 4;
    match.byeExtras = 1;
    match.wickets = 3;
    // 191 balls are 31 overs and 5 balls, printed as 31.5, and 176 * 6 / 191 gives the run rate of
    // 5.53. The bowlers' 60, 13 and 118 balls add up to the same 191.
    match.ballsInInnings = 191;
    match.matchClock = 300;
    // In the order they came on: Fir, Birch, Oak; Cedar was brought on as the innings closed.
    setBowler(match, 5, 1, 60, 2, 40, 2, 1, 0);
    setBowler(match, 2, 2, 13, 0, 15, 0, 0, 2);
    // The three bowlers concede 171 between them: the 166 off the bat, the wides and the no balls,
    // but not the 5 byes and leg byes.
    setBowler(match, 9, 3, 118, 11, 116, 1, 2, 0);
    // Cedar has a bowling order but no ball bowled, and the expected bowling rows leave him out.
    setBowler(match, 3, 4, 0, 0, 0, 0, 0, 0);
    match.bowler = 9;
    match.fallOfWicket[1] = "40/1";
    match.fallOfWicket[2] = "42/2";
    match.fallOfWicket[3] = "42/3";
    match.fallOfWicketBall[1] = 60;
    match.fallOfWicketBall[2] = 65;
    match.fallOfWicketBall[3] = 68;
    // The three broken stands take up 42 runs and 68 balls. The fourth is not set here, so the
    // card has to work it out from what remains: 176 - 42 = 134 runs off 191 - 68 = 123 balls, by
    // the striker and the non-striker.
    setStand(match, 1, 1, 2, 40, 60);
    setStand(match, 2, 2, 3, 2, 5);
    setStand(match, 3, 2, 4, 0, 3);
    return match;
}

// One match with its app and transcripts, five-day unless told otherwise. A test that loops over
// cases builds a new Card for each, so no transcript or match state carries over from the case
// before.
struct Card {
    explicit Card(Program program = Program::kFivedays) : t(program) {}

    void write() { writeInningsCard(t.app, match, transcripts); }

    // Splits the file at each CR LF, so blank lines come back as empty strings and a file without
    // bytes gives no lines.
    std::vector<std::string> lines(const char* file) {
        std::string bytes;
        t.workspace.readFile(file, bytes);
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            out.push_back(bytes.substr(start, end - start));
        }
        // After the loop start stands just past the last CR LF, so it equals the size only if the
        // last line was ended too. This is EXPECT and not ASSERT because a fatal assertion cannot
        // be used in a function that returns a value.
        EXPECT_EQ(start, bytes.size()) << "a line without its CR LF";
        return out;
    }
    std::vector<std::string> score() { return lines("score.txt"); }
    std::vector<std::string> comm() { return lines("comm.txt"); }

    // Has to stay above transcripts: members are initialised in the order they are declared, and
    // transcripts is built from t.app.
    testing::ScriptedApp t;
    MatchState match = englandAfterFirstInnings();
    Transcripts transcripts{t.app};
};

// The short titles stand over the right-hand end of their figures: "4s" at 63 ends in column 64,
// as does a three-wide number that starts at 62.
const std::string kBattingTitles = cols({{1, "Player"},
                                         {21, "Status"},
                                         {51, "Runs"},
                                         {57, "Blls"},
                                         {63, "4s"},
                                         {68, "6s"},
                                         {74, "S/R"}});
const std::string kBowlingTitles = cols({{1, "Player"},
                                         {22, "Overs"},
                                         {30, "Mdns"},
                                         {38, "Runs"},
                                         {45, "Wkts"},
                                         {54, " E/R"},
                                         {62, "Wds"},
                                         {69, "NBs"}});

// The dismissal is a parameter because its full text has 30 characters and fills columns 21 to 50,
// right up to the runs at 51. The five-day card is expected to cut it to 29, "Ken Yewes" becoming
// "Ken Yewe", while the one-day card prints it whole.
std::vector<std::string> battingLines(const std::string& pemberthwaiteOut) {
    // The last column is runs per hundred balls to one decimal: 45 off 30 is 150.0% and 1 off 12
    // is 8.3%.
    return {
        cols({{1, "Tom Hardwick"},
              {21, "c. Birch          b. Fir"},
              {51, " 45"},
              {57, " 30"},
              {62, "  6"},
              {67, "  1"},
              {72, "150.0%"}}),
        cols({{1, "Sam Quillford"},
              {21, "not out"},
              {51, "120"},
              {57, "150"},
              {62, " 15"},
              {67, "  2"},
              {72, " 80.0%"}}),
        cols({{1, "Jon Pemberthwaite"},
              {21, pemberthwaiteOut},
              {51, "  0"},
              {57, "  1"},
              {62, "  0"},
              {67, "  0"},
              {72, "  0.0%"}}),
        cols({{1, "Ray Tolliver"},
              {21, "               b. Fir"},
              {51, "  1"},
              {57, " 12"},
              {62, "  0"},
              {67, "  0"},
              {72, "  8.3%"}}),
        // Not out without facing a ball, then the six who did not bat: no figures.
        cols({{1, "Ned Oakes"}, {21, "not out"}}),
        fixedWidth("Abe Lyle", 20),
        fixedWidth("Kim Orr", 20),
        fixedWidth("Lou Penn", 20),
        fixedWidth("Max Rudd", 20),
        fixedWidth("Nat Shaw", 20),
        fixedWidth("Olly Tate", 20),
    };
}

// The bars are scaled to the fourth stand, the largest at 134.
const std::vector<std::string> kPartnershipLines = {
    "ENGLAND Partnerships",
    "",
    cols({{1, "Batsmen"}, {68, "Runs (Balls)"}}),
    cols({{1, "T Hardwick"}, {15, "Quillford"}, {28, blocks(10)}, {69, " 40 (60)"}}),
    cols({{1, "Quillford"}, {15, "Pembe'aite"}, {28, blocks(1)}, {69, "  2 (5)"}}),
    cols({{1, "Quillford"}, {15, "R Tolliver"}, {28, ""}, {69, "  0 (3)"}}),
    cols({{1, "Quillford"}, {15, "N Oakes"}, {28, blocks(35)}, {69, "134 (123)"}}),
    "",
    "",
    cols({{6, "Fall of Wickets"}, {25, "40/1"}, {35, "42/2"}, {45, "42/3"}, {55, ""}, {65, ""}}),
    std::string(74, ' '),
    "",
};

// The maidens are passed as text because the two cards set them differently. The one-day card puts
// a blank before a two-digit count, so " 11 " begins one column further right than "11"; the
// single-digit counts end up in the same place on both.
std::vector<std::string> bowlerLines(const std::string& fir, const std::string& birch,
                                     const std::string& oak) {
    // Overs are whole overs and odd balls, and E/R is runs per six balls: Oak's 118 balls are 19.4
    // overs, and 116 * 6 / 118 is 5.90.
    return {
        cols({{1, "Ed Fir"},
              {22, "10.0"},
              {31, fir},
              {38, " 40"},
              {46, " 2"},
              {53, " 4.00"},
              {62, " 1 "},
              {69, " 0 "}}),
        cols({{1, "Bob Birch"},
              {22, " 2.1"},
              {31, birch},
              {38, " 15"},
              {46, " 0"},
              {53, " 6.92"},
              {62, " 0 "},
              {69, " 2 "}}),
        cols({{1, "Ian Oak"},
              {22, "19.4"},
              {31, oak},
              {38, "116"},
              {46, " 1"},
              {53, " 5.90"},
              {62, " 2 "},
              {69, " 0 "}}),
    };
}

std::string extrasLine(const std::string& start) {
    return cols({{1, start},
                 {18, "Wides: 3 "},
                 {32, "No Balls: 2 "},
                 {49, "Leg Byes: 4 "},
                 {66, "Byes: 1 "}});
}

// The same totals stand under several sections, but their columns shift by one or two from place
// to place and the line ends in a different number of blanks, so each caller spells these out.
std::string totals(std::size_t overs, std::size_t rate, std::size_t extras,
                   const std::string& tail = "") {
    return cols({{1, " Total:  176/3"},
                 {overs, "Overs:  31.5"},
                 {rate, "Run Rate:  5.53"},
                 {extras, "Extras:  10 " + tail}});
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

TEST(ScoreTranscriptTest, TestInningsCardSectionBySection) {
    Card c;
    c.write();
    // The lines that look empty are not alike: "", " ", "  " and "   " are different lines in the
    // transcript, and the comparison is exact, so they must not be tidied into one form.
    std::vector<std::string> expected = {"ENGLAND 1st innings", "", kBattingTitles};
    append(expected, battingLines("c. Fred Hazelwood b. Ken Yewe"));
    append(expected, {" ", totals(23, 44, 64), "   ", "<day>", "   ", "  ", kRule, " "});
    // Names in the stands are held to ten characters: "T Hardwick" fits with its initial, "S
    // Quillford" would have eleven and loses it, and "Pemberthwaite" is shortened to "Pembe'aite".
    append(expected, kPartnershipLines);
    append(expected, {totals(22, 44, 63), "  ", "  ", kRule, ""});
    append(expected, {"AUSTRALIA Bowling", "", kBowlingTitles});
    append(expected, bowlerLines(" 2", " 0", "11"));
    append(expected,
           {"", "", extrasLine(" EXTRAS "), "", totals(23, 44, 63), "  ", kRule, " ", " "});

    std::vector<std::string> score = c.score();
    // This has to be fatal, since the lines below index into score.
    ASSERT_EQ(score.size(), expected.size());
    // The day is at index 17: three heading lines, eleven batsmen, a blank, the totals and one
    // more blank come before it. Its time varies, so it is matched by pattern and then swapped for
    // the placeholder used in expected.
    EXPECT_THAT(score[17], MatchesRegex(std::string(29, ' ') + "Day 1  " + kTime));
    score[17] = "<day>";
    EXPECT_THAT(score, ElementsAreArray(expected));
}

TEST(ScoreTranscriptTest, OneDayCardPutsTheBowlingBeforeTheStands) {
    Card c(Program::kFiftyover);
    c.match.innings = 1;
    c.match.oversPerInnings = 50;
    c.match.fieldingTeamName.clear();  // the one-day card finds the side in the field itself
    c.write();
    std::vector<std::string> expected = {"ENGLAND innings", "", kBattingTitles};
    append(expected, battingLines("c. Fred Hazelwood b. Ken Yewes"));
    append(expected, {" ", totals(22, 44, 65, "   "), "  ", kRule, ""});
    append(expected, {"AUSTRALIA Bowling", "", kBowlingTitles});
    append(expected, bowlerLines(" 2 ", " 0 ", " 11 "));
    append(expected, {" ", " ", extrasLine("EXTRAS "), ""});
    // The totals under the one-day bowling have a form of their own, with no leading blank and a
    // single blank after each colon, so totals() cannot build them.
    append(expected, {cols({{1, "Total: 176/3"},
                            {23, "Overs: 31.5"},
                            {43, "Run Rate: 5.53"},
                            {63, "Extras: 10 "}}),
                      kRule, " ", ""});
    append(expected, kPartnershipLines);
    append(expected, {totals(22, 43, 63, "  "), "  ", kRule, " "});

    EXPECT_THAT(c.score(), ElementsAreArray(expected));
    // comm.txt closes the innings with the overs, the score and its rate, the last bowler and
    // the two batsmen.
    EXPECT_THAT(c.comm(), ElementsAreArray(std::vector<std::string>{
                              "",
                              "         End of innings (31.5 overs)",
                              "         ENGLAND             176/3 (RR:  5.53)",
                              "         Ian Oak               19.4-11-116-1",
                              "         Sam Quillford       120(150b 15X4 2X6)",
                              "         Ned Oakes             0(0b)   ",
                              "",
                              "",
                              "",
                          }));
}

TEST(ScoreTranscriptTest, OneDaySecondInningsCardLeavesTheLastRuleToTheResult) {
    Card c(Program::kFiftyover);
    c.match.innings = 2;
    c.match.oversPerInnings = 50;
    c.write();
    const std::vector<std::string> score = c.score();
    ASSERT_GE(score.size(), 3u);
    // After the first innings of a one-day match the card ends with the totals, a blank line, the
    // rule and another blank line. Here the rule is gone and the blank lines on either side of it
    // remain.
    EXPECT_THAT(std::vector<std::string>(score.end() - 3, score.end()),
                ElementsAreArray({totals(22, 43, 63, "  "), std::string("  "), std::string(" ")}));
}

TEST(ScoreTranscriptTest, OneDayAllOutSideIsRatedOverItsFullOvers) {
    Card c(Program::kFiftyover);
    c.match.oversPerInnings = 50;
    c.match.wickets = 10;
    c.write();
    // The rate is taken over the 50 overs of the innings and not the 31.5 bowled: 176 / 50 = 3.52,
    // where the same total for 3 wickets gives 5.53. The overs shown stay at 31.5.
    EXPECT_EQ(c.score()[15], cols({{1, " Total:  176/10"},
                                   {22, "Overs:  31.5"},
                                   {44, "Run Rate:  3.52"},
                                   {65, "Extras:  10    "}}));
}

TEST(ScoreTranscriptTest, BatsmanFiguresNeedBallsFacedExceptOneDayRuns) {
    struct Case {
        Program program;
        int runs;
        int balls;
        std::string line;
    };
    const std::string name = cols({{1, "Ned Oakes"}, {21, "not out"}});
    // A five-day row needs a ball faced before it shows figures, so 2 runs off no balls prints
    // only the name and status. The one-day row shows figures for runs or balls, and its rate must
    // then come out as 0.0% without dividing by zero balls.
    const Case cases[] = {
        {Program::kFivedays, 0, 0, name},
        {Program::kFiftyover, 0, 0, name},
        {Program::kFivedays, 2, 0, name},
        // Runs without a ball faced rate as nothing.
        {Program::kFiftyover, 2, 0,
         cols({{1, "Ned Oakes"},
               {21, "not out"},
               {51, "  2"},
               {57, "  0"},
               {62, "  0"},
               {67, "  0"},
               {72, "  0.0%"}})},
        {Program::kFivedays, 7, 3,
         cols({{1, "Ned Oakes"},
               {21, "not out"},
               {51, "  7"},
               {57, "  3"},
               {62, "  0"},
               {67, "  0"},
               {72, "233.3%"}})},
    };
    for (const Case& k : cases) {
        Card c(k.program);
        setBatsman(c.match, 5, kNotOut, k.runs, k.balls);
        c.write();
        // Index 7 is batting card 5, as the rows start at index 3 with card 1.
        EXPECT_EQ(c.score()[7], k.line) << k.runs << " off " << k.balls;
    }
}

TEST(ScoreTranscriptTest, TestInningsTitleCarriesTheTargetAndTheFollowOn) {
    struct Case {
        int innings;
        int followOn;
        int inningsVictory;
        const char* title;
    };
    // The follow-on is noted only with innings 4 and the target only with innings 5, where an
    // innings victory suppresses it. The target title also has two blanks before its bracket, the
    // follow-on title one.
    const Case cases[] = {
        {2, 0, 0, "ENGLAND 1st innings"},
        {3, 1, 0, "ENGLAND 1st innings"},
        {4, 0, 0, "ENGLAND 2nd innings"},
        {4, 1, 0, "ENGLAND 2nd innings (Follow on)"},
        {4, 1, 1, "ENGLAND 2nd innings (Follow on)"},
        {5, 0, 0, "ENGLAND 2nd innings  (Target: 250)"},
        {5, 0, 1, "ENGLAND 2nd innings"},
    };
    for (const Case& k : cases) {
        Card c;
        c.match.innings = k.innings;
        c.match.followOn = k.followOn;
        c.match.inningsVictory = k.inningsVictory;
        // The title shows one more than this field, 250 for 249. It is set in every case, so the
        // rows without a target also show that it stays out of the other titles.
        c.match.target = 249;
        c.write();
        EXPECT_EQ(c.score()[0], k.title) << "innings " << k.innings;
    }
}

TEST(ScoreTranscriptTest, DeclarationStandsUnderTheDay) {
    Card c;
    c.match.declared = 1;
    c.write();
    const std::vector<std::string> score = c.score();
    // Without a declaration the rule stands at index 20. The extra line goes in after the blank
    // that follows the day and pushes the rule down to 21.
    EXPECT_EQ(score[18], "   ");
    EXPECT_EQ(score[19], cols({{30, "INNINGS DECLARED"}}));
    EXPECT_EQ(score[20], "  ");
    EXPECT_EQ(score[21], kRule);
}

// Every stand of an all-out innings, its bars scaled to the largest but never to less than 80.
TEST(ScoreTranscriptTest, PartnershipBarsAndTheFallOfTenWickets) {
    struct Case {
        std::vector<int> runs;
        std::vector<std::size_t> bars;
    };
    // A full bar has 35 blocks, and the others are runs * 35 / scale, rounded down, with at least
    // one block for any runs at all. In the first case the scale is 80, as 70 is below it: 40
    // gives 17, 70 gives 30 and 2 still gives 1. In the second it is 120, so 40 gives 11.
    const Case cases[] = {
        {{40, 2, 0, 70}, {17, 1, 0, 30}},
        {{120, 40, 1}, {35, 11, 1}},
    };
    for (const Case& k : cases) {
        Card c;
        // With ten wickets down there is no unbroken stand, so the runs the stands leave over must
        // not show up as a further line.
        c.match.wickets = 10;
        for (std::size_t w = 1; w <= 10; ++w) {
            // Clears the stands of the base match too. A stand left at zero with no batsmen prints
            // no line, so only the ones set below appear.
            setStand(c.match, w, 0, 0, 0, 0);
            c.match.fallOfWicket[w] = std::to_string(w * 11) + "/" + std::to_string(w);
        }
        for (std::size_t w = 1; w <= k.runs.size(); ++w)
            setStand(c.match, w, 1, 2, k.runs[w - 1], 9);
        c.write();
        const std::vector<std::string> score = c.score();
        for (std::size_t w = 1; w <= k.runs.size(); ++w) {
            EXPECT_EQ(score[24 + w], cols({{1, "T Hardwick"},
                                           {15, "Quillford"},
                                           {28, blocks(k.bars[w - 1])},
                                           {69, threeWide(k.runs[w - 1]) + " (9)"}}))
                << k.runs[w - 1] << " runs";
        }
        // The first stand is at index 25 and two blank lines follow the last, so with three stands
        // the fall of wickets begins at 30.
        const std::size_t fall = 27 + k.runs.size();
        EXPECT_EQ(score[fall], cols({{6, "Fall of Wickets"},
                                     {25, "11/1"},
                                     {35, "22/2"},
                                     {45, "33/3"},
                                     {55, "44/4"},
                                     {65, "55/5"}}));
        // The sixth wicket starts a second line in the same columns as the first. That line is
        // padded to 74 characters, the width it also has when it is blank on the three-wicket
        // card.
        EXPECT_EQ(score[fall + 1], cols({{25, "66/6"},
                                         {35, "77/7"},
                                         {45, "88/8"},
                                         {55, "99/9"},
                                         {65, "110/10"},
                                         {75, ""}}));
    }
}

struct CommentaryCase {
    const char* name;
    int innings;
    int declared;
    int followOn;
    int wickets;
    std::vector<std::string> opening;  // the lines before the day
};

TEST(EndOfInningsBlockTest, DeclarationFollowOnAndTheBatsmenAtTheClose) {
    const std::string endOfInnings = cols({{10, "End of innings (31.5 overs)"}});
    const std::string declared = cols({{10, "INNINGS DECLARED"}});
    // A declared value of -1 prints no declaration and 1 prints it above the end of the innings.
    // The follow-on note goes with innings 4 only: with innings 5 the flag is still set but the
    // line is plain.
    const CommentaryCase cases[] = {
        {"plain", 2, -1, 0, 3, {"", endOfInnings}},
        {"declared", 2, 1, 0, 3, {"", declared, endOfInnings}},
        {"follow on", 4, 1, 1, 3, {"", declared, endOfInnings + "  (Follow on) "}},
        {"after the follow on", 5, -1, 1, 3, {"", endOfInnings}},
        {"all out", 2, -1, 0, 10, {"", endOfInnings}},
    };
    for (const CommentaryCase& k : cases) {
        Card c;
        c.match.innings = k.innings;
        c.match.declared = k.declared;
        c.match.followOn = k.followOn;
        c.match.wickets = k.wickets;
        c.match.bowlingCards[9].maidens = 1;
        c.write();
        std::vector<std::string> expected = k.opening;
        expected.push_back("<day>");
        append(expected, {cols({{10, "ENGLAND"}, {30, "176/" + std::to_string(k.wickets)}}),
                          cols({{10, "(Run Rate: 5.53)"}}),
                          cols({{10, fixedWidth("Ian Oak", 20) + "  19.4-1-116-1"}})});
        // When the side is all out the striker's line is dropped and only the non-striker's is
        // left.
        if (k.wickets < 10) {
            expected.push_back(
                cols({{10, fixedWidth("Sam Quillford", 20) + "120(150b 15X4 2X6)"}}));
        }
        append(expected, {cols({{10, fixedWidth("Ned Oakes", 20) + "  0(0b)   "}}), "", "", ""});

        std::vector<std::string> comm = c.comm();
        ASSERT_EQ(comm.size(), expected.size()) << k.name;
        // The day comes straight after the opening lines, so its index moves by one when there is
        // a declaration.
        const std::size_t day = k.opening.size();
        EXPECT_THAT(comm[day], MatchesRegex(std::string(9, ' ') + "Day 1   " + kTime)) << k.name;
        comm[day] = "<day>";
        EXPECT_THAT(comm, ElementsAreArray(expected)) << k.name;
    }
}

TEST(EndOfInningsBlockTest, DayOfTheCloseAndTheClockAfterTime) {
    struct Case {
        int matchClock;
        int timeExpired;
        const char* day;
    };
    // The last day's close counts as the last day; the clock is put back after time is called.
    const Case cases[] = {
        {1700, 0, "Day 4 "},
        {2699, 0, "Day 5 "},
        {2700, 0, "Day 5 "},
        {2711, 1, "Day 5 "},
    };
    // The expected days fit 540 on the match clock to a day: 1700 is past three of them and so in
    // day 4. By the same count 2700 would open a sixth day, and it must still be given as day 5.
    for (const Case& k : cases) {
        Card c;
        c.match.matchClock = k.matchClock;
        c.match.timeExpired = k.timeExpired;
        c.write();
        EXPECT_THAT(c.comm()[2], MatchesRegex(std::string(9, ' ') + k.day + "  " + kTime));
        EXPECT_THAT(c.score()[17], MatchesRegex(std::string(29, ' ') + k.day + " " + kTime));
        // Whatever the write does to the match clock, the caller must find it as it was.
        EXPECT_EQ(c.match.matchClock, k.matchClock);
    }
}

// The close of the innings is read from the clock once: both transcripts give the same day and
// time, also when a day that has just begun starts its clock afresh after the commentary block.
TEST(EndOfInningsBlockTest, BothTranscriptsGiveTheSameCloseOfInnings) {
    struct Case {
        int matchClock;
        int timeExpired;
    };
    const Case cases[] = {{100, 0}, {1083, 0}, {1700, 0}, {2711, 1}};
    for (const Case& k : cases) {
        // The time of day depends on the random numbers, so one seed could make the two
        // transcripts agree by chance; eight are tried for each clock.
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(::testing::Message() << k.matchClock << ", seed " << seed);
            Card c;
            c.t.random = Random(seed);
            c.match.matchClock = k.matchClock;
            c.match.timeExpired = k.timeExpired;
            c.match.lastClockMinute = 900;
            c.write();
            const std::string comm = c.comm()[2];
            std::string score = c.score()[17];
            ASSERT_TRUE(score.starts_with(std::string(29, ' ') + "Day ")) << score;
            // The commentary puts one blank more between the day and the time.
            EXPECT_EQ(comm.substr(9), score.substr(29, 6) + " " + score.substr(35));
        }
    }
}

// Both transcripts give the day and time of the last ball. An innings closed in the last over of
// a day, before that over's end could tell the close of play, closed on that day, and when the
// match goes on the commentary tells the close of play after it.
TEST(EndOfInningsBlockTest, BothTranscriptsGiveTheDayAndTimeOfTheLastBall) {
    struct Case {
        const char* what;
        int matchClock;
        int innings;
        int daysEnded;
        const char* day;
        bool closeOfPlay;
    };
    // The clock alone does not settle the day: at 1083 it is day 2 while daysEnded is 0, but day 3
    // once daysEnded is 2. With innings 5 the match is over, so no close of play follows and
    // daysEnded stays at 0.
    const Case cases[] = {
        {"during the day", 1700, 2, 3, "4", false},
        {"in the last over of day 2", 1083, 2, 0, "2", true},
        {"in the last over of day 2, ending the match", 1083, 5, 0, "2", false},
        {"after that over's end told the close", 1083, 2, 2, "3", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Card c;
        c.match.matchClock = k.matchClock;
        c.match.innings = k.innings;
        c.match.daysEnded = k.daysEnded;
        c.match.lunchTaken = 1;
        c.match.teaTaken = 1;
        // With this value each case expects 4:59 PM, so the lines can be compared exactly and need
        // no time pattern.
        c.match.lastClockMinute = 959;
        c.write();
        const std::vector<std::string> comm = c.comm();
        ASSERT_GE(comm.size(), 3u);
        const std::string day = "Day " + std::string(k.day) + " ";
        EXPECT_EQ(comm[2], std::string(9, ' ') + day + "  4:59 PM");
        EXPECT_EQ(c.score()[17], std::string(29, ' ') + day + " 4:59 PM");
        const std::vector<std::string> closeOfPlay = {
            "", std::string(9, ' ') + "END OF DAY 2", std::string(9, ' ') + "Time: 4:59 PM", "", "",
            ""};
        // Telling the close of play also moves the match on to the next day: daysEnded goes from 0
        // to 2, the number of the day just ended, and the lunch and tea marks set above go back to
        // -1.
        if (k.closeOfPlay) {
            ASSERT_GE(comm.size(), closeOfPlay.size());
            EXPECT_EQ(std::vector<std::string>(comm.end() - 6, comm.end()), closeOfPlay);
            EXPECT_EQ(c.match.daysEnded, 2);
            EXPECT_EQ(c.match.lunchTaken, -1);
            EXPECT_EQ(c.match.teaTaken, -1);
        } else {
            EXPECT_EQ(comm.back(), "");
            EXPECT_EQ(c.match.daysEnded, k.daysEnded);
        }
    }
}

// The clock text never goes back within a day; a day that has just begun starts it afresh.
TEST(EndOfInningsBlockTest, InningsClosedAtTheStartOfADayRestartsItsClock) {
    struct Case {
        int matchClock;
        bool restarted;
    };
    // Only the first clock value counts as a day just begun; three more on the clock and the day
    // is under way, so the time may not fall below 900. At 2700 no new day begins, as that is
    // still the last day's close.
    const Case cases[] = {{1083, true}, {1086, false}, {2700, false}};
    for (const Case& k : cases) {
        Card c;
        c.match.matchClock = k.matchClock;
        c.match.lastClockMinute = 900;
        c.write();
        if (k.restarted) {
            EXPECT_LT(c.match.lastClockMinute, 900) << k.matchClock;
        } else {
            EXPECT_GE(c.match.lastClockMinute, 900) << k.matchClock;
        }
    }
}

}  // namespace
}  // namespace tv
