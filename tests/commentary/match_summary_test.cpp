/*
 * Runs the closing summary on finished matches built by hand and checks the text it leaves in
 * comm.txt. A set-up function turns the common England against Australia state into one particular
 * ending, and scripted random numbers fix the wording wherever the summary has alternatives.
 * summarise joins the two: it installs the draws, applies the set-up, writes the summary and hands
 * back the lines of the file. Draws are used up in order, so a case's list also states how many
 * choices its ending makes. Expected texts are compared exactly, blanks and spelling included.
 */
#include "commentary/match_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scripted_app.h"

namespace tv {
namespace {

using ::testing::ElementsAreArray;

// Draws that take slot 1 or slot 2 of a pair, or come down heads or tails.
constexpr float kFirst = 0.2f;
constexpr float kSecond = 0.7f;
constexpr float kCoinHeads = 0.9f;
constexpr float kCoinTails = 0.1f;
// Draws for the farewell: nearest(2r) + 1 takes slot 1, 2 or 3.
constexpr float kFarewell1 = 0.1f;
// 0.1 doubles to 0.2 and rounds to 0 for slot 1, 0.5 doubles to 1 for slot 2, and 0.9 doubles to
// 1.8 and rounds to 2 for slot 3.
constexpr float kFarewell2 = 0.5f;
constexpr float kFarewell3 = 0.9f;

// Length of one day on matchClock. Set-ups write a moment as full days plus an offset: 3 * 540 +
// 100 = 1720 lies in day 4.
constexpr int kDay = 540;

// England bat last against Australia at Lord's in a five-day match (or a 50-over one).
MatchState englandBattingLast() {
    MatchState match;
    match.matchDays = 5;
    match.innings = 5;
    match.oversPerInnings = 50;
    match.team1Name = match.battingTeamName = "England";
    match.team2Name = match.fieldingTeamName = "Australia";
    match.team1Code = match.battingTeamCode = "ENG";
    match.team2Code = match.fieldingTeamCode = "AUS";
    match.venue = "Lord's";
    return match;
}

// The whole total goes in as runs off the bat and no set-up adds extras, so `total` is the figure
// to hold against `target`.
void score(MatchState& match, int total, int wickets) {
    match.runsOffBat = total;
    match.wickets = wickets;
}

std::vector<std::string> commLines(testing::ScriptedApp& t) {
    std::string bytes;
    t.workspace.readFile("comm.txt", bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only the pair CR LF ends a line. A lone CR stays inside its line, which the one-day texts
    // containing \r rely on.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // `start` has moved past the last CR LF, so it equals the file size unless unfinished text
    // follows. EXPECT is used because the ASSERT macros work only in functions returning void.
    EXPECT_EQ(start, bytes.size()) << "a line without its CR LF";
    return lines;
}

// Plays one ending through the summary and returns the lines of comm.txt. The set-up runs on a
// fresh base state each time, so cases cannot affect one another.
std::vector<std::string> summarise(Program program, const std::function<void(MatchState&)>& setUp,
                                   std::vector<float> draws) {
    testing::ScriptedApp t(program);
    t.random = Random::scripted(std::move(draws));
    MatchState match = englandBattingLast();
    setUp(match);
    Transcripts transcripts(t.app);
    // `transcripts` is still alive when commLines reads the file below, so the summary's text must
    // have reached comm.txt by the time this call returns.
    writeMatchSummary(t.app, match, transcripts);
    // A wording that stops drawing, or a new choice added to an ending, changes the count, so the
    // draw lists of the cases must change with it.
    EXPECT_EQ(t.random.drawsLeft(), 0u) << "drew fewer than the case expects";
    EXPECT_EQ(t.random.reseeds(), 1);
    return commLines(t);
}

// The four lines of the summary between their empty lines.
std::vector<std::string> testLines(std::string end, std::string result, std::string target,
                                   std::string farewell) {
    // An empty argument still takes up its line, so there are eight lines whatever the ending,
    // with the farewell at index 5.
    return {"", "", end, result, target, farewell, "", ""};
}
std::vector<std::string> oneDayLines(std::string end, std::string result, std::string target,
                                     std::string farewell) {
    // One empty line on each side instead of two: six lines, the target text at index 3 and the
    // farewell at index 4.
    return {"", end, result, target, farewell, ""};
}

// The two blanks before "from" belong to the text: without a venue this farewell already ends in a
// blank, and the venue part brings another.
const std::string kGoodBye =
    "Thank you every one for being with us thoughout this one, good bye  from Lord's";
const std::string kComingMatches =
    "We hope you will be joining us in the coming matches, good bye from Lord's";
const std::string kAllTheCricket = "Thats all the cricket from Lord's for now";

// One row of the table: `draws` lists the random numbers in the order the summary asks for them,
// and `lines` is the complete expected content of comm.txt.
struct SummaryCase {
    const char* name;
    Program program;
    std::function<void(MatchState&)> setUp;
    std::vector<float> draws;
    std::vector<std::string> lines;
};

void chaseOf250WonThreeDownOnDay4(MatchState& m) {
    // `target` is the other side's total, not the runs needed: 249 here means 250 to win, and a
    // score equal to it is a tie in the one-day cases. Three wickets down leaves the 7 to spare of
    // the expected text.
    m.target = 249;
    score(m, 252, 3);
    m.matchClock = 3 * kDay + 100;
}

void lostBy30Chasing120(MatchState& m) {
    m.target = 120;
    score(m, 90, 10);
    // 4 * 540 + 10 = 2170 lies in the fifth day, where the expected end line no longer counts
    // days.
    m.matchClock = 4 * kDay + 10;
}

// Time ran out in the fourth innings with England `target` - 330 short.
std::function<void(MatchState&)> drawnWith(int wickets, int target = 400) {
    // The captures are copies because the returned function is called after drawnWith has
    // returned.
    return [wickets, target](MatchState& m) {
        m.timeExpired = 1;
        m.matchClock = 5 * kDay + 10;
        m.target = target;
        score(m, 330, wickets);
    };
}

// All out with the last ball of the fourth day: the innings closed on day 4, although the clock
// has run into the first over of day 5.
void lostAllOutWithTheLastBallOfDay4(MatchState& m) {
    m.target = 400;
    score(m, 300, 10);
    // The clock alone would give day 5, since 2160 / 540 is four full days. With `daysEnded` at 3
    // the match is still in its fourth day, and the expected text says 4.
    m.matchClock = 4 * kDay;
    m.daysEnded = 3;
}

// A four-day match: the chase won in the last over of day 3, or in the first over after the
// close of day 4, which still counts as day 4.
std::function<void(MatchState&)> fourDayChaseWonAt(int clock, int daysEnded) {
    return [=](MatchState& m) {
        m.matchDays = 4;
        m.target = 249;
        score(m, 252, 3);
        // The two uses pull clock and day count apart: 3 * 540 + 3 = 1623 with 2 days ended must
        // read as day 3, and 2163 with 3 days ended as day 4. Day 4 is the last of this match, yet
        // the end line still counts it.
        m.matchClock = clock;
        m.daysEnded = daysEnded;
    };
}

void inningsVictoryOnDay3(MatchState& m) {
    m.innings = 4;
    m.inningsVictory = 1;
    // The target is negative, and the expected texts name England, the batting side of this state,
    // as the winner. The clock stands at 2 * 540 + 300 = 1380, in day 3.
    m.target = -120;
    score(m, 150, 10);
    m.matchClock = 2 * kDay + 300;
}

// `balls` is what the spare balls are counted from: 295 bowled out of 50 * 6 = 300 leaves the 5 of
// the thrilling chase.
std::function<void(MatchState&)> oneDay(int target, int total, int wickets, int balls) {
    return [=](MatchState& m) {
        m.innings = 2;
        m.fieldingTeamName.clear();  // the one-day summary finds the other side itself
        m.target = target;
        score(m, total, wickets);
        m.ballsInInnings = balls;
    };
}

// The draw lists show where the choices lie. A won chase takes three: end line, result, farewell.
// A lost one takes two, because its result text follows from the match itself. A drawn match has
// an empty end line and spends no draw on it, so its first number picks the result; slot 2 then
// varies with the wickets down and the runs still short, 400 - 330 = 70 or 370 - 330 = 40.
TEST(MatchSummaryTest, LinesChosenByHowTheMatchEnded) {
    const SummaryCase cases[] = {
        {"chase won, slot 1",
         Program::kFivedays,
         chaseOf250WonThreeDownOnDay4,
         {kFirst, kFirst, kFarewell1},
         testLines("The match ends in less than 4 days",
                   "So, England comprehensively beat Australia with 7 to spare", "", kGoodBye)},
        {"chase won, slot 2",
         Program::kFivedays,
         chaseOf250WonThreeDownOnDay4,
         {kSecond, kSecond, kFarewell2},
         testLines("We have a result in just 4 days",
                   "A comprehensive victory for England, losing just 3 wickets", "",
                   kComingMatches)},
        {"lost by 30 chasing 120",
         Program::kFivedays,
         lostBy30Chasing120,
         {kFirst, kFarewell3},
         testLines("Thats the end of the match",
                   "A very close match indeed, but in the end the Australia bowlers made the "
                   "essential breakthoughs",
                   "The Australia bowlers were outstanding in defending a total of just 120",
                   kAllTheCricket)},
        {"all out with the last ball of day 4",
         Program::kFivedays,
         lostAllOutWithTheLastBallOfDay4,
         {kFirst, kFarewell1},
         testLines("The match ends in less than 4 days",
                   "Australia were in control most of the time and deserved this victory",
                   "England didnt have a chance chasing this total", kGoodBye)},
        {"four days, won in the last over of day 3",
         Program::kFivedays,
         fourDayChaseWonAt(3 * kDay + 3, 2),
         {kSecond, kSecond, kFarewell2},
         testLines("We have a result in just 3 days",
                   "A comprehensive victory for England, losing just 3 wickets", "",
                   kComingMatches)},
        {"four days, won after the close of day 4",
         Program::kFivedays,
         fourDayChaseWonAt(4 * kDay + 3, 3),
         {kSecond, kSecond, kFarewell2},
         testLines("We have a result in just 4 days",
                   "A comprehensive victory for England, losing just 3 wickets", "",
                   kComingMatches)},
        {"draw 9 down, slot 1",
         Program::kFivedays,
         drawnWith(9),
         {kFirst, kFarewell1},
         testLines("", "Thats yet another draw", "", kGoodBye)},
        {"draw 9 down, slot 2",
         Program::kFivedays,
         drawnWith(9),
         {kSecond, kFarewell1},
         testLines("", "England saved by the bell", "", kGoodBye)},
        {"draw 7 down, slot 2",
         Program::kFivedays,
         drawnWith(7),
         {kSecond, kFarewell1},
         testLines("", "Thats yet another draw", "", kGoodBye)},
        {"draw 5 down and 40 short, slot 2",
         Program::kFivedays,
         drawnWith(5, 370),
         {kSecond, kFarewell1},
         testLines("", "England will consider themselved very unlucky", "", kGoodBye)},
        {"draw 5 down and 70 short, slot 2",
         Program::kFivedays,
         drawnWith(5),
         {kSecond, kFarewell1},
         testLines("", "Thats yet another draw", "", kGoodBye)},
        {"innings victory, heads",
         Program::kFivedays,
         inningsVictoryOnDay3,
         {kSecond, kCoinHeads, kFarewell2},
         testLines("We have a result in just 3 days",
                   "England have just completed the formalities to crush Australia by an innings",
                   "", kComingMatches)},
        {"innings victory, tails",
         Program::kFivedays,
         inningsVictoryOnDay3,
         {kFirst, kCoinTails, kFarewell2},
         testLines("The match ends in less than 3 days",
                   "England beat Australia in very department to achieve victory by an innings", "",
                   kComingMatches)},
        {"one-day tie",
         Program::kFiftyover,
         oneDay(230, 230, 8, 300),
         {kSecond, kFarewell1},
         oneDayLines("",
                     "What a match between two evenly balanced sides and a tie is probably the "
                     "fairest result",
                     "", kGoodBye)},
        {"one-day chase won with 5 balls to spare",
         Program::kFiftyover,
         oneDay(280, 283, 5, 295),
         {kFirst, kFarewell3},
         oneDayLines("Thats the end of the match",
                     "One of the most thrilling games ever. The England batsmen just managing to "
                     "overtake the total",
                     "England played very well chasing such a big total\rThey made it with just 5 "
                     "balls to spare\r",
                     kAllTheCricket)},
        {"one-day lost by 8",
         Program::kFiftyover,
         oneDay(180, 172, 10, 288),
         {kSecond, kFarewell1},
         oneDayLines("That will be the match",
                     "What a thriller between two evenly balanced teams!\rBut, in the end "
                     "Australia's bowling led them to victory",
                     "The Australia bowlers were outstanding in defending a total of just 180",
                     kGoodBye)},
    };
    for (const SummaryCase& k : cases) {
        EXPECT_THAT(summarise(k.program, k.setUp, k.draws), ElementsAreArray(k.lines)) << k.name;
    }
}

// A first innings of 4.1 an over or less was a total worth defending, exactly 4.1 included.
TEST(MatchSummaryTest, OneDayDefendedTotalUpToFourPointOneAnOver) {
    struct Case {
        const char* what;
        int overs;
        int target;
        bool defended;
    };
    // The limit is 4.1 * overs: 123 for 30 overs, 164 for 40 and 205 for 50 hit it exactly. As 4.1
    // has no exact binary form, careless rounding could tip these over. For 25 overs it is 102.5,
    // so 102 counts and 103 does not.
    const Case cases[] = {
        {"123 in 30 overs", 30, 123, true},  {"164 in 40 overs", 40, 164, true},
        {"205 in 50 overs", 50, 205, true},  {"102 in 25 overs", 25, 102, true},
        {"124 in 30 overs", 30, 124, false}, {"206 in 50 overs", 50, 206, false},
        {"103 in 25 overs", 25, 103, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines =
            summarise(Program::kFiftyover,
                      [&c](MatchState& m) {
                          // England fall 50 short, all out. Both the balls and the overs follow
                          // the case: left at 50 overs, 124 would be 2.48 an over and count as
                          // defended. Capturing `c` by reference works because summarise calls the
                          // set-up before it returns.
                          oneDay(c.target, c.target - 50, 10, 6 * c.overs)(m);
                          m.oversPerInnings = c.overs;
                      },
                      {kFirst, kFarewell1});
        // Stops the test before a shorter list is indexed past its end.
        ASSERT_EQ(lines.size(), 6u);
        const std::string defended =
            "The Australia bowlers were outstanding in defending a total of just " +
            std::to_string(c.target);
        EXPECT_EQ(lines[3], c.defended ? defended : "");
    }
}

TEST(MatchSummaryTest, FarewellsWithoutAVenue) {
    struct Case {
        Program program;
        float draw;
        std::string farewell;
    };
    // Without a venue the " from ..." part drops out. The first farewell keeps its trailing blank,
    // and the second also loses its good bye in the one-day program.
    const Case cases[] = {
        {Program::kFivedays, kFarewell1,
         "Thank you every one for being with us thoughout this one, good bye "},
        {Program::kFivedays, kFarewell2,
         "We hope you will be joining us in the coming matches, good bye"},
        {Program::kFivedays, kFarewell3, "Thats all the cricket for now"},
        {Program::kFiftyover, kFarewell1,
         "Thank you every one for being with us thoughout this one, good bye "},
        {Program::kFiftyover, kFarewell2, "We hope you will be joining us in the coming matches"},
        {Program::kFiftyover, kFarewell3, "Thats all the cricket for now"},
    };
    for (const Case& k : cases) {
        const bool five = k.program == Program::kFivedays;
        const std::vector<std::string> lines = summarise(k.program,
                                                         [five](MatchState& m) {
                                                             m.venue.clear();
                                                             if (five) {
                                                                 // A draw and a tie each take exactly one random
                                                                 // number before the farewell, so the same list of
                                                                 // two fits both programs.
                                                                 drawnWith(7)(m);
                                                             } else {
                                                                 oneDay(230, 230, 8, 300)(m);
                                                             }
                                                         },
                                                         {kFirst, k.draw});
        ASSERT_EQ(lines.size(), five ? 8u : 6u);
        EXPECT_EQ(lines[five ? 5 : 4], k.farewell) << k.draw;
    }
}

}  // namespace
}  // namespace tv
