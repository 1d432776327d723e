/*
 * Runs the match clock's functions against a scripted app and checks the screen rows, the
 * commentary file and the fields they leave in MatchState. A MatchState is set to a clock unit, a
 * break or rain check is called, and the results are read back. The expected times follow from one
 * sum: a day starts at 10:00, each unit is two thirds of a minute, each break taken adds half an
 * hour, and a random 0 to 2 minutes goes on top. Tests that name an exact time script the random
 * draws, and the script must list them in the order the code takes them.
 */
#include "engine_test/match_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

// Draws that make roll(2) come out 0, 1 and 2.
constexpr float kAddsNone = 0.0f;
constexpr float kAddsOne = 0.5f;
// 0.9 of 2 is 1.8 and comes out as 2, so a roll goes to the nearest whole number and can reach its
// upper limit. The rain draws further down rely on the same rounding.
constexpr float kAddsTwo = 0.9f;
// The roll(4000) of a ball on which it does not rain by chance.
constexpr float kDry = 0.5f;

// Fills a text with blanks up to the width, so "Mike Atherton" gets 7 blanks to reach 20. Taking
// the larger of width and length means a longer text is kept whole instead of being cut.
std::string padded(std::string_view text, std::size_t width = 20) {
    std::string out(text);
    out.resize(std::max(width, out.size()), ' ');
    return out;
}

// Screen rows are compared over their full 80 columns, so leftovers from an earlier screen to the
// right of the text also fail a test.
std::string screenRow(std::string_view text) {
    return padded(text, 80);
}

// Each clock text takes one draw, so `calls` is the number of times told while the script is in
// use.
std::vector<float> noExtraMinutes(std::size_t calls) {
    return std::vector<float>(calls, kAddsNone);
}

// Forced rain of the given roll(200) draw, with `clockCalls` clock texts that add no minutes.
std::vector<float> forcedRain(float lengthDraw, std::size_t clockCalls) {
    // The draw for chance rain comes first even when rain is forced, so a dry value has to stand
    // before the length. Without it the length draw would be used up as the chance.
    std::vector<float> draws = {kDry, lengthDraw};
    draws.resize(2 + clockCalls, kAddsNone);
    return draws;
}

// The EXPECT on the read matters for tests that look for the absence of a text: an unreadable file
// fails there and cannot pass as merely empty.
std::string contents(ScriptedApp& t, const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(t.workspace.readFile(name, bytes).isOk());
    return bytes;
}

// A five-day match in its first innings: England 123/2 after 29.3 overs against Australia.
MatchState firstInnings() {
    MatchState m;
    m.matchDays = 5;
    m.team1Name = "England";
    m.team2Name = "Australia";
    m.team1Code = "ENG";
    m.team2Code = "AUS";
    m.battingTeamName = "England";
    m.battingTeamCode = "ENG";
    m.fieldingTeamName = "Australia";
    m.fieldingTeamCode = "AUS";
    m.userControl = 1;
    // The score shown is bat runs plus extras: 120 + 3 = 123.
    m.runsOffBat = 120;
    m.byeExtras = 3;
    m.wickets = 2;
    // 177 balls are 29 overs and 3 balls. The lunch and rain screens show whole overs only, hence
    // "(29 overs)" in the expected rows.
    m.ballsInInnings = 177;
    // Nothing here sets who is on strike. The expected rows show card 1 as the striker and card 2
    // as the non-striker, so they rely on what a fresh MatchState holds.
    m.battingCards[1].name = padded("Mike Atherton");
    m.battingCards[1].runs = 45;
    m.battingCards[1].balls = 102;
    m.battingCards[2].name = padded("Alec Stewart");
    m.battingCards[2].runs = 7;
    m.battingCards[2].balls = 20;
    m.bowler = 3;
    m.bowlingCards[3].name = padded("Shane Warne");
    // 62 balls are 10 overs and 2 balls, shown as "10.2 Ovrs".
    m.bowlingCards[3].balls = 62;
    m.bowlingCards[3].wickets = 1;
    m.bowlingCards[3].runs = 30;
    return m;
}

// The same score in any innings: England 245 and Australia 300 before, target 367 in the fourth.
MatchState inInnings(int innings) {
    MatchState m = firstInnings();
    m.innings = innings;
    m.team1FirstInnings = 245;
    m.team2FirstInnings = 300;
    // The screens show one more than this field, 368, which is the score needed to win.
    m.target = 367;
    // Even innings belong to the other side, so names and codes trade places together. The key
    // tests also use this to put team two in to bat.
    if (innings % 2 == 0) {
        std::swap(m.battingTeamName, m.fieldingTeamName);
        std::swap(m.battingTeamCode, m.fieldingTeamCode);
    }
    return m;
}

// Minutes since midnight of a clock text such as "2:05 PM".
int minutesOf(const std::string& text) {
    std::size_t colon = text.find(':');
    int hours = std::stoi(text.substr(0, colon));
    int minutes = std::stoi(text.substr(colon + 1, 2));
    bool afternoon = text.ends_with("PM");
    // 12 PM is already hour 12, so "12:05 PM" gives 725 and "2:05 PM" gives 845. Midnight times
    // are not handled, as a playing day never has them.
    if (afternoon && hours != 12) hours += 12;
    return hours * 60 + minutes;
}

TEST(ClockTextTest, TellsTheTimeFromThePositionInTheDayAndTheBreaksTaken) {
    struct Case {
        int clock;
        int lunchTaken;
        int teaTaken;
        float draw;
        const char* text;
    };
    // Worked through: unit 188 is 125.33 minutes, so 12:05 PM; unit 361 with both breaks is 240.67
    // + 60 = 300.67 minutes, which rounds to 3:01 PM. A break value of -1 adds nothing, just like
    // 0, so unit 539 shows 3:59 PM instead of 4:59 PM. Units past 540 count from the new morning:
    // 1000 is unit 460 of day two, 3:07 PM.
    const Case cases[] = {
        {0, 0, 0, kAddsNone, "10:00 AM"},     {0, 0, 0, kAddsTwo, "10:02 AM"},
        {1, 0, 0, kAddsNone, "10:01 AM"},     {2, 0, 0, kAddsNone, "10:01 AM"},
        {90, 0, 0, kAddsOne, "11:01 AM"},     {179, 0, 0, kAddsOne, "12:00 PM"},
        {188, 0, 0, kAddsNone, "12:05 PM"},   {180, 1, 0, kAddsNone, "12:30 PM"},
        {270, 0, 0, kAddsNone, "1:00 PM"},    {361, 1, 1, kAddsNone, "3:01 PM"},
        {539, 1, 1, kAddsNone, "4:59 PM"},    {539, -1, -1, kAddsNone, "3:59 PM"},
        {541, -1, -1, kAddsNone, "10:01 AM"}, {1000, 0, 0, kAddsNone, "3:07 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ScriptedApp t;
        t.random = Random::scripted({c.draw});
        MatchState m;
        m.matchClock = c.clock;
        m.lunchTaken = c.lunchTaken;
        m.teaTaken = c.teaTaken;
        EXPECT_EQ(clockText(t.app, m), c.text);
        // Telling the time once reseeds the random numbers exactly once.
        EXPECT_EQ(t.random.reseeds(), 1);
    }
}

TEST(ClockTextTest, NeverShowsAnEarlierMinuteWithinADay) {
    ScriptedApp t;
    // The second draw alone would give 10:00, but the minute already shown is kept in the match
    // and acts as a floor, so 10:02 stays.
    t.random = Random::scripted({kAddsTwo, kAddsNone, kAddsOne, kAddsNone});
    MatchState m;
    EXPECT_EQ(clockText(t.app, m), "10:02 AM");
    EXPECT_EQ(clockText(t.app, m), "10:02 AM");
    // 601.67 minutes shows 10:02; the next unit's 601.33 must not bring back 10:01.
    m.matchClock = 1;
    // Clearing the remembered minute lifts the floor, so the 10:02 that follows comes from this
    // unit's own sum and not from the earlier calls.
    m.lastClockMinute = 0;
    EXPECT_EQ(clockText(t.app, m), "10:02 AM");
    m.matchClock = 2;
    EXPECT_EQ(clockText(t.app, m), "10:02 AM");
}

TEST(ClockTextTest, NeverGoesBackOverAWholeDayOfRandomMinutes) {
    ScriptedApp t;
    MatchState m;
    m.lunchTaken = 1;
    int previous = 0;
    // The loop stays inside one day because a new day goes back to 10:00. Three calls per unit let
    // different random minutes meet at the same position, where a low draw after a high one would
    // otherwise step back.
    for (m.matchClock = 0; m.matchClock < kUnitsPerDay; ++m.matchClock) {
        for (int call = 0; call < 3; ++call) {
            int minutes = minutesOf(clockText(t.app, m));
            ASSERT_GE(minutes, previous) << "at unit " << m.matchClock;
            previous = minutes;
        }
    }
}

// The over end at each clock: what it shows on row 3, or nothing.
TEST(CheckBreaksTest, ShowsABreakOnlyAtAnOverEndInsideItsWindow) {
    struct Case {
        int clock;
        const char* title;
    };
    // Each window is six units wide, the length of an over: 180 to 185 for lunch, 360 to 365 for
    // tea, 540 to 545 for the close. The day comes from the clock, so 1800 is 3 * 540 + 180, lunch
    // on day 4. At 2700 all five days are used up, and no close is shown.
    const Case cases[] = {
        {6, nullptr},
        {174, nullptr},
        {179, nullptr},
        {180, "LUNCH: DAY 1 of 5 "},
        {185, "LUNCH: DAY 1 of 5 "},
        {186, nullptr},
        {359, nullptr},
        {360, "TEA: DAY 1 of 5 "},
        {365, "TEA: DAY 1 of 5 "},
        {366, nullptr},
        {539, nullptr},
        {540, "END OF DAY 1"},
        {545, "END OF DAY 1"},
        {546, nullptr},
        {1800, "LUNCH: DAY 4 of 5 "},
        {2163, "END OF DAY 4"},
        {2700, nullptr},
        {2705, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ScriptedApp t;
        MatchState m = firstInnings();
        m.matchClock = c.clock;
        t.screen.write("match screen");
        checkBreaks(t.app, m);
        if (c.title == nullptr) {
            // Outside a window the old screen must stay untouched; inside one it is cleared first,
            // so row 1 turns blank. The time on row 4 is not compared because the draws are not
            // scripted here.
            EXPECT_EQ(t.row(1), screenRow("match screen"));
            EXPECT_EQ(m.lunchTaken, 0);
            EXPECT_EQ(m.teaTaken, 0);
        } else {
            EXPECT_EQ(t.row(1), screenRow(""));
            EXPECT_EQ(t.row(3), screenRow(c.title));
        }
    }
}

TEST(CheckBreaksTest, LunchScreenThenTeaWithTheLunchHalfHourCounted) {
    ScriptedApp t;
    // One draw for each of the two times told, lunch and tea.
    t.random = Random::scripted(noExtraMinutes(2));
    MatchState m = firstInnings();
    m.matchClock = 180;
    checkBreaks(t.app, m);
    const std::vector<std::string> rows = {
        "LUNCH: DAY 1 of 5 ",
        "Time: 12:00 PM",
        "",
        "England                123/2 (29 overs)",
        "",
        "",
        "Striker:     Mike Atherton           45 (102)",
        "Non Striker: Alec Stewart             7 (20)",
        "Bowler:      Shane Warne            10.2 Ovrs 1/30",
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(t.row(static_cast<int>(i) + 3), screenRow(rows[i])) << "row " << i + 3;
    // The flag is set, yet the screen said 12:00 PM and not 12:30: the time is told before the
    // break's own half hour counts. Tea then shows 240 + 30 minutes, 2:30 PM, with lunch counted
    // but not tea.
    EXPECT_EQ(m.lunchTaken, 1);
    EXPECT_EQ(m.teaTaken, 0);

    m.matchClock = 360;
    checkBreaks(t.app, m);
    EXPECT_EQ(t.row(3), screenRow("TEA: DAY 1 of 5 "));
    EXPECT_EQ(t.row(4), screenRow("Time: 2:30 PM"));
    EXPECT_EQ(m.teaTaken, 1);
}

TEST(CheckBreaksTest, EndOfDayTellsTheTimeTenUnitsBeforeItsOverEnd) {
    struct Case {
        int clock;
        const char* time;
    };
    // For 540 the time is that of unit 530: 353.33 minutes plus 60 for both breaks is 413.33, so
    // 4:53 PM. Taken at 540 itself, the clock would already be in the next morning.
    const Case cases[] = {{540, "Time: 4:53 PM"}, {543, "Time: 4:55 PM"}, {545, "Time: 4:57 PM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ScriptedApp t;
        t.random = Random::scripted(noExtraMinutes(2));
        MatchState m = firstInnings();
        m.matchClock = c.clock;
        m.lunchTaken = 1;
        m.teaTaken = 1;
        checkBreaks(t.app, m);
        EXPECT_EQ(t.row(3), screenRow("END OF DAY 1"));
        EXPECT_EQ(t.row(4), screenRow(c.time));
        // Both breaks go to -1 and the remembered minute to 0. If the minute stayed, its floor
        // would hold the next morning at the evening's time.
        EXPECT_EQ(m.lunchTaken, -1);
        EXPECT_EQ(m.teaTaken, -1);
        EXPECT_EQ(m.lastClockMinute, 0);
        EXPECT_EQ(m.daysEnded, 1);
        // The new day starts at 10:00 with no breaks counted.
        EXPECT_EQ(clockText(t.app, m).substr(0, 4), "10:0");
    }
}

TEST(CheckBreaksTest, EndOfDayScreenShowsTheDaysScoreAndThePlayers) {
    ScriptedApp t;
    MatchState m = firstInnings();
    // 1082 is 2 * 540 + 2, inside the window that closes day 2.
    m.matchClock = 1082;
    checkBreaks(t.app, m);
    EXPECT_EQ(t.row(3), screenRow("END OF DAY 2"));
    const std::vector<std::string> rows = {
        "",
        "England                123/2",
        "",
        "",
        "",
        "Striker:     Mike Atherton           45 (102)",
        "Non Striker: Alec Stewart             7 (20)",
        "Bowler:      Shane Warne            10.2 Ovrs 1/30",
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(t.row(static_cast<int>(i) + 5), screenRow(rows[i])) << "row " << i + 5;
}

// Rows from row 6 of each screen in each innings; the batting side alternates with the innings.
TEST(InningsSummaryTest, EachScreenTellsTheScoreOfEveryInnings) {
    enum class Shown { kLunch, kEndOfDay, kRain };
    struct Case {
        Shown screen;
        int innings;
        std::vector<std::string> rows;
    };
    // In the third innings the batting side's first score stands under its current one, indented
    // by the 20 columns of the name on the lunch and rain screens but not at the end of the day.
    const std::string amp = std::string(20, ' ') + " & 245 ";
    const std::string striker = "Striker:     Mike Atherton           45 (102)";
    // The blank rows differ from screen to screen and are part of what is checked. Row 4, the
    // time, is left out because the draws are random.
    const std::vector<Case> cases = {
        {Shown::kLunch, 1, {"England                123/2 (29 overs)", "", "", striker}},
        {Shown::kLunch,
         2,
         {"Australia              123/2 (29 overs)", "England                245", "", "",
          striker}},
        {Shown::kLunch,
         3,
         {"England                123/2 (29 overs)", amp, "Australia              300", "", "",
          striker}},
        {Shown::kLunch,
         4,
         {"Australia              123/2 (29 overs)", "Target:                368 ", "", "",
          striker}},
        {Shown::kEndOfDay, 1, {"England                123/2", "", "", "", striker}},
        {Shown::kEndOfDay,
         2,
         {"Australia              123/2", "", "England                245", "", "", striker}},
        {Shown::kEndOfDay,
         3,
         {"England                123/2", " & 245", "", "Australia              300", "", "",
          striker}},
        {Shown::kEndOfDay,
         4,
         {"Australia              123/2", "", "Target:                368 ", "", "", striker}},
        {Shown::kRain, 1, {"England                123/2 (29 overs)", "", ""}},
        {Shown::kRain,
         2,
         {"Australia              123/2 (29 overs)", "", "England                245", ""}},
        {Shown::kRain,
         3,
         {"England                123/2 (29 overs)", amp, "", "Australia              300", ""}},
        {Shown::kRain,
         4,
         {"Australia              123/2 (29 overs)", "", "Target:                368 ", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "screen " << static_cast<int>(c.screen) << " innings " << c.innings);
        ScriptedApp t;
        MatchState m = inInnings(c.innings);
        switch (c.screen) {
            case Shown::kLunch:
                m.matchClock = 180;
                checkBreaks(t.app, m);
                break;
            case Shown::kEndOfDay:
                m.matchClock = 540;
                checkBreaks(t.app, m);
                break;
            case Shown::kRain:
                m.matchClock = 100;
                // The return value is the first row below the score block, blank rows included:
                // three rows from row 6 give 9.
                EXPECT_EQ(showRainScreen(t.app, m, clockMinutes(t.app, m)),
                          6 + static_cast<int>(c.rows.size()));
                break;
        }
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(t.row(static_cast<int>(i) + 6), screenRow(c.rows[i])) << "row " << i + 6;
    }
}

TEST(RainScreenTest, HeadsTheScoreWithTheDayAndTheTime) {
    ScriptedApp t;
    t.random = Random::scripted({kAddsNone});
    MatchState m = firstInnings();
    // Unit 640 is unit 100 of day 2: 66.67 minutes, which rounds to 11:07 AM.
    m.matchClock = 640;
    showRainScreen(t.app, m, clockMinutes(t.app, m));
    EXPECT_EQ(t.row(1), screenRow("RAIN HAS HALTED PLAY!!!"));
    EXPECT_EQ(t.row(2), screenRow(""));
    EXPECT_EQ(t.row(3), screenRow("DAY 2 of 5 "));
    EXPECT_EQ(t.row(4), screenRow("Time: 11:07 AM"));
    EXPECT_EQ(t.row(5), screenRow(""));
}

// The key read at the end of a day is the second one waiting.
TEST(EndOfDayKeyTest, OffersTheDeclarationOnlyToTheUsersBattingSide) {
    struct Case {
        long poll;
        std::string key;
        bool teamOneBatting;
        int userControl;
        bool offered;
    };
    // Only a lower-case "d" at the second poll, with team one batting and userControl at 1, brings
    // up the question. A key at the first poll is read and dropped.
    const Case cases[] = {
        {2, "d", true, 1, true},   {1, "d", true, 1, false},  {2, "D", true, 1, false},
        {2, "d", false, 1, false}, {2, "d", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "poll " << c.poll << " key " << c.key << " team one "
                                          << c.teamOneBatting << " control " << c.userControl);
        ScriptedApp t;
        MatchState m = inInnings(c.teamOneBatting ? 1 : 2);
        m.userControl = c.userControl;
        m.matchClock = 540;
        t.keys.pressAtPoll(c.poll, c.key);
        if (c.offered) t.keys.when("Declare Innings  [Y/N]?").type("y");
        checkBreaks(t.app, m);
        // declared stays at -1 without a declaration, so 0 is not the value to test for.
        EXPECT_EQ(m.declared, c.offered ? 1 : -1);
        // The row must be blank whether or not the question was asked, and the key is used up in
        // either case.
        EXPECT_EQ(t.row(23), screenRow(""));
        EXPECT_EQ(t.keys.keysLeft(), 0u);
    }
}

TEST(EndOfDayKeyTest, EscapeAsksWhetherToQuit) {
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        ScriptedApp t;
        MatchState m = firstInnings();
        m.matchClock = 540;
        t.keys.pressAtPoll(2, keys::kEscape);
        t.keys.when("Do you really want to quit").type(answer);
        checkBreaks(t.app, m);
        // The answer is only recorded in the match; checkBreaks returns normally either way.
        EXPECT_EQ(m.quitRequested, answer == std::string("y") ? 1 : 0);
        EXPECT_EQ(t.keys.keysLeft(), 0u);
    }
}

TEST(CheckRainTest, StaysDryUnlessTheOneInFourThousandComesUpOrTheKeyWasPressed) {
    ScriptedApp t;
    // Of 4000, 0.0001 makes 0.4, which rounds to 0. Only a roll of 1 brings rain, so both calls
    // stay dry and take a single draw each.
    t.random = Random::scripted({kDry, 0.0001f});
    MatchState m = firstInnings();
    m.matchClock = 100;
    Transcripts transcripts(t.app);
    checkRain(t.app, m, transcripts);
    checkRain(t.app, m, transcripts);
    EXPECT_EQ(m.matchClock, 100);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    // Creating Transcripts alone writes no commentary file.
    EXPECT_FALSE(t.workspace.exists("comm.txt"));
}

TEST(CheckRainTest, LastsTwentyToTwoHundredAndTwentyUnits) {
    struct Case {
        float chance;
        bool forced;
        float lengthDraw;
        int units;
    };
    // The length is 20 plus a roll of 200: 0.05 gives 10, so 30 units, and 0.999 gives 199.8,
    // rounded to 200, so 220. The chance 0.0003 makes 1.2 of 4000, which rounds to the 1 that
    // means rain.
    const Case cases[] = {
        {0.0003f, false, 0.0f, 20},
        {kDry, true, 0.05f, 30},
        {kDry, true, 0.999f, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ScriptedApp t;
        std::vector<float> draws = {c.chance, c.lengthDraw};
        // Two draws decide the rain and its length, then the clock is told once per unit and three
        // more times. The check that no draws are left pins this count, so another clock text
        // during rain would break it.
        draws.resize(2 + 3 + static_cast<std::size_t>(c.units), kAddsNone);
        t.random = Random::scripted(draws);
        MatchState m = firstInnings();
        m.matchClock = 100;
        m.rainForced = c.forced;
        t.screen.write("match screen");
        Transcripts transcripts(t.app);
        checkRain(t.app, m, transcripts);
        EXPECT_EQ(m.matchClock, 100 + c.units);
        // The request is used up by the rain it causes; otherwise the next check would bring rain
        // again.
        EXPECT_FALSE(m.rainForced);
        EXPECT_EQ(t.random.drawsLeft(), 0u);
        EXPECT_EQ(t.screen.dump().find_first_not_of('\n'), std::string::npos);
    }
}

TEST(CheckRainTest, WritesWhenRainStoppedAndResumedPlayToTheCommentary) {
    ScriptedApp t;
    // 23 clock texts: 20 units of rain plus the three others.
    t.random = Random::scripted(forcedRain(0.0f, 23));
    MatchState m = firstInnings();
    m.matchClock = 100;
    m.rainForced = true;
    Transcripts transcripts(t.app);
    checkRain(t.app, m, transcripts);
    EXPECT_EQ(contents(t, "comm.txt"),
              "\r\n"
              "      RAIN halts play at 11:07 AM\r\n"
              "         Play resumes at 11:20 AM\r\n"
              "\r\n");
}

TEST(CheckRainTest, RainOverTheLunchWindowLeavesThatDayWithoutLunch) {
    ScriptedApp t;
    std::vector<float> draws = forcedRain(0.05f, 33);
    // Two further clock texts follow the rain: the tea screen's and the direct call at the end.
    draws.resize(draws.size() + 2, kAddsNone);
    t.random = Random::scripted(draws);
    MatchState m = firstInnings();
    m.matchClock = 170;
    m.rainForced = true;
    Transcripts transcripts(t.app);
    checkRain(t.app, m, transcripts);
    ASSERT_EQ(m.matchClock, 200);

    // The rain carried the clock from 170 to 200, past the whole lunch window of 180 to 185, so
    // this over end finds no break to take.
    m.matchClock = 202;
    checkBreaks(t.app, m);
    EXPECT_EQ(m.lunchTaken, 0);
    m.matchClock = 364;
    checkBreaks(t.app, m);
    EXPECT_EQ(t.row(3), screenRow("TEA: DAY 1 of 5 "));
    // Without lunch, unit 364 is 242.67 minutes, 2:03 PM. Later only tea's half hour counts: unit
    // 400 is 266.67 + 30, so 2:57 PM.
    EXPECT_EQ(t.row(4), screenRow("Time: 2:03 PM"));
    m.matchClock = 400;
    EXPECT_EQ(clockText(t.app, m), "2:57 PM");
}

// The day ends in the rain: its close is told once, when the rain reaches it, and the new day's
// times start afresh without the breaks of the day before.
TEST(CheckRainTest, RainIntoTheNextDayEndsTheDayAndStartsTheNextAfresh) {
    ScriptedApp t;
    // One clock text more than the 33 of a thirty-unit rain within a day, because the close of
    // play tells its own time.
    t.random = Random::scripted(forcedRain(0.05f, 34));
    MatchState m = firstInnings();
    m.matchClock = 530;
    m.lunchTaken = 1;
    m.teaTaken = 1;
    // 958 is 3:58 PM. Were it kept past the close, play would seem to resume then and not at 10:13
    // AM.
    m.lastClockMinute = 958;
    m.rainForced = true;
    Transcripts transcripts(t.app);
    checkRain(t.app, m, transcripts);
    EXPECT_EQ(m.matchClock, 560);
    // The halt time is padded to eight characters, hence the two blanks before 4:53. The close
    // reads 4:59 PM, the time of unit 539, not ten units back as on the end-of-day screen. Play
    // resumes at unit 560, 20 units into the new day: 13.33 minutes, 10:13 AM.
    EXPECT_EQ(contents(t, "comm.txt"),
              "\r\n"
              "      RAIN halts play at  4:53 PM\r\n"
              "\r\n"
              "         END OF DAY 1\r\n"
              "         Time: 4:59 PM\r\n"
              "         Play resumes at 10:13 AM\r\n"
              "\r\n");
    EXPECT_EQ(m.lunchTaken, -1);
    EXPECT_EQ(m.teaTaken, -1);
    EXPECT_EQ(m.daysEnded, 1);
}

// Rain into the day after the last is the end of the match time, not of a day.
TEST(CheckRainTest, RainPastTheLastDayTellsNoCloseOfPlay) {
    ScriptedApp t;
    t.random = Random::scripted(forcedRain(0.05f, 33));
    MatchState m = firstInnings();
    // Thirty units from 2690 lead to 2720, beyond the 2700 of a five-day match, so daysEnded must
    // stay at 0.
    m.matchClock = 5 * kUnitsPerDay - 10;
    m.rainForced = true;
    Transcripts transcripts(t.app);
    checkRain(t.app, m, transcripts);
    EXPECT_EQ(contents(t, "comm.txt").find("END OF DAY"), std::string::npos);
    EXPECT_EQ(m.daysEnded, 0);
}

}  // namespace
}  // namespace tv
