/*
 * Draws the batting, bowling and partnerships cards of a made-up match and compares screen rows
 * with the expected texts at their columns. A helper builds the match in mid-innings, a test
 * alters the fields it is about, and the show call draws on a scripted screen that is copied at
 * each pause, so the checks read the card as it stood and not what followed it. The bowling card
 * can lead on to the partnerships card, which brings the current stand up to date before drawing.
 * Five-day and fifty-over layouts are both covered.
 */
#include "commentary/scorecards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_fixture.h"
#include "console/cp437_chars.h"
#include "console/text_forms.h"
#include "scripted_app.h"

namespace tv {
namespace {

// An 80-column row holding the texts at their columns.
std::string rowWith(std::initializer_list<std::pair<int, std::string>> items) {
    std::string row(80, ' ');
    for (const auto& [column, text] : items) {
        // Columns count from 1 as on the screen, hence the minus one. The stretch replaced is as
        // long as the text, so the row keeps its 80 characters as long as the text ends by column
        // 80; a text running past it would lengthen the row. Where items overlap, the later one
        // wins.
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return row;
}

const std::string kBlankRow(80, ' ');

void setBatsmanCard(MatchState& match, int i, const std::string& howOut, int runs, int balls,
                    int fours = 0, int sixes = 0) {
    // The index is used as it comes: batsmen are numbered from 1, the same numbers that striker,
    // nonStriker and the partnerships hold.
    BattingCard& card = match.battingCards[static_cast<std::size_t>(i)];
    card.howOut = howOut;
    card.runs = runs;
    card.balls = balls;
    card.fours = fours;
    card.sixes = sixes;
}

// England, team 1, bat first against Australia in a five-day match: 123 for 4 after 37 overs
// on the first day, Ed Fir to bowl the next over.
MatchState englandBatting() {
    MatchState match = testing::englandBattingAgainstAustralia();
    for (std::size_t i = 1; i <= 11; ++i) {
        // The type is padded to 22 characters. The five-day bowling card trims it again, while the
        // fifty-over card keeps the full width.
        match.bowlingCards[i].bowlType = fixedWidth("Right Arm Fast", 22);
        match.bowlingCards[i].average = 30;
    }
    match.keeper = 11;
    match.bowlingCards[11].bowlType = fixedWidth("Keeper", 22);
    setBatsmanCard(match, 1, "c. Birch          b. Ash", 45, 90, 5, 1);
    setBatsmanCard(match, 2, kNotOut, 52, 95, 6);
    // The 15 leading blanks are part of the text: with the status column at 25 they put "b. Ash"
    // at column 40.
    setBatsmanCard(match, 3, "               b. Ash         ", 0, 0);
    setBatsmanCard(match, 4, "lbw            b. Elm", 10, 20, 1);
    setBatsmanCard(match, 5, "run out Birch", 5, 12);
    setBatsmanCard(match, 6, kNotOut, 3, 4);
    match.striker = 2;
    match.nonStriker = 6;
    // These figures hang together: the cards above add up to 45 + 52 + 0 + 10 + 5 + 3 = 115 off
    // the bat, and the extras to 2 + 1 + 3 + 2 = 8, which makes 123. Changing one of them changes
    // rows expected in many tests.
    match.runsOffBat = 115;
    match.noBallExtras = 2;
    match.wideExtras = 1;
    match.legByeExtras = 3;
    match.byeExtras = 2;
    match.wickets = 4;
    match.ballsInInnings = 222;
    // The clock counts the balls of the whole match. It equals the balls of the innings here
    // because this is the first one.
    match.matchClock = 222;
    match.lead = 123;
    match.bowler = 5;
    return match;
}

// Keeps a picture of the screen at every pause: each card pauses once while it stands.
struct Cards {
    // The hook holds a pointer to this object, so a Cards must stay where it was built; a copy's
    // hook would go on filling the shots of the first.
    explicit Cards(Program program = Program::kFivedays) : t(program) {
        t.clock.onPause = [this](double) { shots.push_back(t.screen); };
    }
    // A card that paused fewer times than the test expects makes at() throw, which fails the test
    // instead of reading past the end.
    const Screen& shot(std::size_t i) const { return shots.at(i); }

    testing::ScriptedApp t;
    // Built anew with each Cards, so a loop that makes one in its body starts every case from the
    // same match.
    MatchState match = englandBatting();
    std::vector<Screen> shots;
};

TEST(BattingCardTest, ShowsEachBatsmanAsFarAsHeHasBatted) {
    Cards c;
    showBattingCard(c.t.app, c.match);
    const Screen& card = c.shot(0);
    EXPECT_EQ(card.rowText(4), rowWith({{3, "Player"},
                                        {25, "Status"},
                                        {56, "Runs"},
                                        {61, "Blls"},
                                        {67, "4s"},
                                        {70, "6s"},
                                        {74, " S/R"}}));
    // Batsman i stands on row i + 4. For the first, 45 runs from 90 balls give a strike rate of 45
    // * 100 / 90 = 50.0%.
    EXPECT_EQ(card.rowText(5), rowWith({{3, "Tom Hardwick"},
                                        {25, "c. Birch          b. Ash"},
                                        {56, " 45"},
                                        {61, " 90"},
                                        {67, " 5"},
                                        {70, " 1"},
                                        {74, " 50.0%"}}));
    // Out first ball: runs and balls, but no strike rate.
    EXPECT_EQ(card.rowText(7), rowWith({{3, "Jon Pemberthwaite"},
                                        {40, "b. Ash"},
                                        {56, "  0"},
                                        {61, "  0"},
                                        {67, " 0"},
                                        {70, " 0"}}));
    // Number 7 has not come in yet, so he has his name and no figures, not even zeros.
    EXPECT_EQ(card.rowText(11), rowWith({{3, "Kim Orr"}}));
    // 222 balls are 37 overs, and 123 / 37 = 3.32.
    EXPECT_EQ(card.rowText(17), rowWith({{3, "Total:  123/4"},
                                         {22, " Extras:  8 "},
                                         {45, "Overs:  37.0"},
                                         {65, "Run rate:  3.32"}}));
    // The row text says nothing of colours, so they are read from a single cell of the first
    // batsman's name.
    EXPECT_EQ(card.cell(5, 3).fg, 14);
    EXPECT_EQ(card.cell(5, 3).bg, 9);
}

// Innings 1 and 2 are a side's first, 3 and 4 its second, but with ten wickets down the number is
// taken one lower. Innings 3 is thus "2nd" with 4 wickets down and "1st" with 10.
TEST(BattingCardTest, LabelsTheSidesFirstOrSecondInnings) {
    struct Case {
        int innings;
        int wickets;
        const char* title;
    };
    // After an all out the engine has already moved on to the next innings.
    const Case cases[] = {
        {1, 4, " ENGLAND 1st INNINGS "},  {2, 4, " ENGLAND 1st INNINGS "},
        {3, 4, " ENGLAND 2nd INNINGS "},  {2, 10, " ENGLAND 1st INNINGS "},
        {3, 10, " ENGLAND 1st INNINGS "}, {4, 10, " ENGLAND 2nd INNINGS "},
    };
    for (const Case& k : cases) {
        // The trace packs both numbers into one: 310 is innings 3 with 10 wickets down.
        SCOPED_TRACE(k.innings * 100 + k.wickets);
        Cards c;
        c.match.innings = k.innings;
        c.match.wickets = k.wickets;
        showBattingCard(c.t.app, c.match);
        EXPECT_EQ(c.shot(0).rowText(1), rowWith({{30, k.title}}));
    }
}

TEST(BattingCardTest, StateOfTheMatchLine) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(MatchState&);
        std::string row;
    };
    const std::pair<int, std::string> dayOne{35, "Day 1 of 5 "};
    // The clock of 222 balls is 37 overs into a day of 90, which leaves 53.
    const std::pair<int, std::string> oversToday{55, "Overs Remaining today: 53"};
    const Case cases[] = {
        {"lead", [](MatchState& m) { m.lead = 25; },
         rowWith({{3, "Lead:   25"}, dayOne, oversToday})},
        {"deficit",
         [](MatchState& m) {
             m.innings = 2;
             // A negative lead is shown as a deficit without its sign.
             m.lead = -30;
         },
         rowWith({{3, "Deficit: 30 "}, dayOne, oversToday})},
        {"chase before the first ball",
         [](MatchState& m) {
             m.innings = 4;
             m.target = 300;
             // Before the first ball of the chase the target is left off although it is set, but
             // the day and the overs already stand at the chase's columns.
             m.ballsInInnings = 0;
             // A day of 90 overs is 540 balls, so 1500 is past two days (1080) and inside the
             // third. That day ends at 1620, 120 balls or 20 overs away.
             m.matchClock = 1500;
         },
         rowWith({{45, "Day 3 of 5 "}, {62, "Ovrs Rem today: 20"}})},
        {"chase under way",
         [](MatchState& m) {
             m.innings = 4;
             // The field holds the score to pass, so 300 is shown as 301, and 301 - 123 leaves 178
             // required.
             m.target = 300;
             m.matchClock = 1500;
         },
         rowWith({{3, "Target: 301 "},
                  {21, "Required:  178 "},
                  {45, "Day 3 of 5 "},
                  {62, "Ovrs Rem today: 20"}})},
        {"match over", [](MatchState& m) { m.innings = 5; }, rowWith({dayOne, oversToday})},
        {"time run out",
         [](MatchState& m) {
             m.matchDays = 3;
             // Three days are 3 * 540 = 1620 balls. At 1700 there is no day or over left to show,
             // and the lead stands alone.
             m.matchClock = 1700;
         },
         rowWith({{3, "Lead:  123"}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cards c;
        k.set(c.match);
        showBattingCard(c.t.app, c.match);
        EXPECT_EQ(c.shot(0).rowText(18), k.row);
    }
}

TEST(BattingCardTest, SaysWhenTheInningsHasEnded) {
    struct Case {
        int declared;
        int wickets;
        std::string row;
    };
    // A declaration is marked by 1, and -1 means there was none. Without it, ten wickets end the
    // innings, and six leave the row blank.
    const Case cases[] = {{1, 6, rowWith({{32, "INNINGS DECLARED"}})},
                          {-1, 10, rowWith({{33, "END OF INNINGS"}})},
                          {-1, 6, kBlankRow}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        Cards c;
        c.match.declared = k.declared;
        c.match.wickets = k.wickets;
        showBattingCard(c.t.app, c.match);
        EXPECT_EQ(c.shot(0).rowText(21), k.row);
    }
}

TEST(BattingCardTest, WaitsForTheSpaceBarOnceWhenTheUsersInningsEnds) {
    Cards c;
    // England are batting and are the user's side here, which is what makes the card wait for him.
    c.match.userControl = 1;
    c.match.inningsOver = 1;
    c.match.inningsEndPause = 1;
    // The "x" has to be read and passed over; the space after it ends the wait.
    c.t.keys.when("Press SpaceBar to continue").type("x ");
    showBattingCard(c.t.app, c.match);
    // Showing the card clears the flag, and that is what prevents a second wait: no more keys are
    // scripted for the later call.
    EXPECT_EQ(c.match.inningsEndPause, 0);
    EXPECT_EQ(c.t.keys.keysLeft(), 0u);
    // Shown again for the same innings end, the card does not wait.
    showBattingCard(c.t.app, c.match);
}

TEST(BattingCardTest, NoWaitWhenTheComputerPlaysBothSides) {
    Cards c;
    c.match.inningsOver = 1;
    // The flag asks for a wait, but no key is scripted for one. It must still be cleared, or it
    // would stay set for a later card.
    c.match.inningsEndPause = 1;
    showBattingCard(c.t.app, c.match);
    EXPECT_EQ(c.match.inningsEndPause, 0);
}

TEST(BattingCardTest, EscapePressedWhileTheCardStandsAsksToQuit) {
    Cards c;
    // This key arrives at a poll while the card stands, not as the answer to a prompt. The "y"
    // then confirms the question it raises.
    c.t.keys.pressAtPoll(1, keys::kEscape);
    c.t.keys.when("Do you really want to quit").type("y");
    showBattingCard(c.t.app, c.match);
    EXPECT_EQ(c.match.quitRequested, 1);
}

TEST(BattingCardTest, FiftyoverRatesAnAllOutSideOverItsFullOvers) {
    Cards c(Program::kFiftyover);
    c.match.oversPerInnings = 50;
    // This value goes with a side that is not chasing: the target row stays blank below.
    c.match.target = -1000;
    // With the 8 extras the total is 180.
    c.match.runsOffBat = 172;
    c.match.wickets = 10;
    c.match.ballsInInnings = 240;
    c.match.inningsOver = 1;
    showBattingCard(c.t.app, c.match);
    const Screen& card = c.shot(0);
    EXPECT_EQ(card.rowText(1), rowWith({{32, " ENGLAND INNINGS "}}));
    // The fifty-over card has columns of its own: the status starts at 23 instead of 25 and the
    // runs at 54 instead of 56.
    EXPECT_EQ(card.rowText(5), rowWith({{3, "Tom Hardwick"},
                                        {23, "c. Birch          b. Ash"},
                                        {54, " 45"},
                                        {60, " 90"},
                                        {66, " 5"},
                                        {70, " 1"},
                                        {74, " 50.0%"}}));
    // 240 balls are 40 overs, which would rate 180 runs at 4.50. An all-out side is charged with
    // its full 50 overs, so the rate is 180 / 50 = 3.60.
    EXPECT_EQ(card.rowText(17), rowWith({{3, "Total:  180/10"},
                                         {22, " Extras:  8 "},
                                         {45, "Overs:  40.0"},
                                         {65, "Run rate:  3.60"}}));
    EXPECT_EQ(card.rowText(18), kBlankRow);
    // Ten wickets are down, yet this card has no "END OF INNINGS" on row 21 as the five-day one
    // does.
    EXPECT_EQ(card.rowText(21), kBlankRow);
}

TEST(BattingCardTest, FiftyoverChaseShowsTheRequiredRate) {
    Cards c(Program::kFiftyover);
    c.match.oversPerInnings = 50;
    c.match.innings = 2;
    c.match.target = 250;
    c.match.ballsInInnings = 240;
    showBattingCard(c.t.app, c.match);
    // 251 - 123 = 128 runs are needed from 300 - 240 = 60 balls, or 10 overs, hence 12.80.
    EXPECT_EQ(c.shot(0).rowText(18), rowWith({{3, "Target: 251 "}, {61, "Run Rate Req: 12.80"}}));
}

TEST(BowlingCardTest, ListsBowlersInTheOrderTheyCameOn) {
    Cards c;
    auto bowled = [&](int i, int order, int balls, int maidens, int runs, int wickets,
                      int wides = 0, int noBalls = 0) {
        BowlingCard& card = c.match.bowlingCards[static_cast<std::size_t>(i)];
        card.bowlingOrder = order;
        card.balls = balls;
        card.maidens = maidens;
        card.runs = runs;
        card.wickets = wickets;
        card.wides = wides;
        card.noBalls = noBalls;
    };
    // The slots 7, 3, 9, 5 are out of step with the orders 1 to 4, so a list made in slot order
    // would fail the rows below.
    bowled(7, 1, 24, 2, 40, 1, 1, 0);
    bowled(3, 2, 60, 0, 50, 2, 0, 2);
    bowled(9, 3, 0, 0, 0, 0);  // given his place, not yet bowled a ball
    bowled(5, 4, 7, 0, 13, 1);
    showBowlingCard(c.t.app, c.match);
    const Screen& card = c.shot(0);
    EXPECT_EQ(card.rowText(1), rowWith({{26, " AUSTRALIA BOWLING SCORECARD "}}));
    EXPECT_EQ(card.rowText(4), rowWith({{4, "Player"},
                                        {25, "Overs"},
                                        {34, "Mdns"},
                                        {42, "Runs"},
                                        {49, "Wkts"},
                                        {58, " E/R"},
                                        {66, "Wds"},
                                        {73, "NBs"}}));
    // 24 balls are 4 overs, and 40 runs over 4 give 10.00.
    EXPECT_EQ(card.rowText(5), rowWith({{4, "Gus Larch"},
                                        {25, " 4.0"},
                                        {35, " 2"},
                                        {42, " 40"},
                                        {50, " 1"},
                                        {57, "10.00"},
                                        {66, " 1 "},
                                        {73, " 0 "}}));
    // The first 28 columns hold the name and the overs; the other figures are not compared on this
    // row.
    EXPECT_EQ(card.rowText(6).substr(0, 28),
              rowWith({{4, "Carl Cedar"}, {25, "10.0"}}).substr(0, 28));
    // Number 9 has a place in the order but no balls, so he gets no row and number 5 moves up into
    // this one. Seven balls read as 1.1, one over and one ball.
    EXPECT_EQ(card.rowText(7).substr(0, 28), rowWith({{4, "Ed Fir"}, {25, " 1.1"}}).substr(0, 28));
    EXPECT_EQ(card.rowText(8), kBlankRow);
    EXPECT_EQ(card.rowText(10), rowWith({{5, " EXTRAS "},
                                         {18, "Wides: 1 "},
                                         {32, "No Balls: 2 "},
                                         {49, "Leg Byes: 3 "},
                                         {66, "Byes: 2 "}}));
    EXPECT_EQ(card.rowText(12),
              rowWith({{5, " Overs: 37.0"}, {33, "Total: 123/4"}, {59, "Run Rate: 3.32"}}));
}

// The user opened with Gus Larch in place of Bob Birch, the automatic choice, who kept the
// first place in the order without bowling a ball.
TEST(BowlingCardTest, TheUsersOpeningBowlerStandsFirst) {
    Cards c;
    // Slots 2 and 7 both hold order 1. The card tells them apart by the balls: Birch has none and
    // is passed over, Larch takes the first row, and Cedar with order 2 follows directly.
    c.match.bowlingCards[2].bowlingOrder = 1;
    BowlingCard& larch = c.match.bowlingCards[7];
    larch.bowlingOrder = 1;
    larch.balls = 24;
    BowlingCard& cedar = c.match.bowlingCards[3];
    cedar.bowlingOrder = 2;
    cedar.balls = 18;
    showBowlingCard(c.t.app, c.match);
    const Screen& card = c.shot(0);
    EXPECT_EQ(card.rowText(5).substr(0, 28),
              rowWith({{4, "Gus Larch"}, {25, " 4.0"}}).substr(0, 28));
    EXPECT_EQ(card.rowText(6).substr(0, 28),
              rowWith({{4, "Carl Cedar"}, {25, " 3.0"}}).substr(0, 28));
    EXPECT_EQ(card.rowText(7), kBlankRow);
}

// Three conditions must hold together: the innings is not over, fewer than ten wickets are down,
// and a ball has been bowled. Each case that shows nothing breaks just one of them.
TEST(BowlingCardTest, AnnouncesTheNextBowlerOnlyWhilePlayGoesOn) {
    struct Case {
        const char* what;
        int inningsOver;
        int wickets;
        int balls;
        bool shown;
    };
    const Case cases[] = {
        {"over end", -1, 4, 222, true},
        {"innings over", 1, 4, 222, false},
        {"all out", -1, 10, 222, false},
        {"before the first ball", -1, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cards c;
        c.match.inningsOver = k.inningsOver;
        c.match.wickets = k.wickets;
        c.match.ballsInInnings = k.balls;
        showBowlingCard(c.t.app, c.match);
        const Screen& card = c.shot(0);
        EXPECT_EQ(
            card.rowText(21),
            k.shown ? rowWith({{6, "    Next Bowler: " + fixedWidth("Ed Fir", 20)}}) : kBlankRow);
        EXPECT_EQ(
            card.rowText(22),
            k.shown ? rowWith({{6, "    Bowl Type: Right Arm Fast   Average: 30"}}) : kBlankRow);
    }
}

TEST(BowlingCardTest, FiftyoverAnnouncesTheNextBowlerAtFullWidth) {
    Cards c(Program::kFiftyover);
    c.match.oversPerInnings = 50;
    showBowlingCard(c.t.app, c.match);
    // The type keeps its 22 characters here, which moves the average to the right; the five-day
    // card closes up the blanks after the type.
    EXPECT_EQ(
        c.shot(0).rowText(22),
        rowWith({{6, "    Bowl Type: " + fixedWidth("Right Arm Fast", 22) + "    Average:  30"}}));
}

// The step depends on the program. In the five-day game 48 balls, 8 overs, lead on and 36 balls, 6
// overs, do not; in the fifty-over game 30 balls, 5 overs, lead on and 48 do not. The end of the
// innings leads on even within an over, as at 40 balls.
TEST(BowlingCardTest, LeadsToThePartnershipsEveryFourthOverAndAtTheInningsEnd) {
    struct Case {
        Program program;
        int balls;
        int inningsOver;
        bool shown;
    };
    const Case cases[] = {
        {Program::kFivedays, 48, -1, true},   {Program::kFivedays, 36, -1, false},
        {Program::kFivedays, 40, 1, true},    {Program::kFiftyover, 30, -1, true},
        {Program::kFiftyover, 48, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.balls);
        Cards c(k.program);
        c.match.oversPerInnings = 50;
        c.match.ballsInInnings = k.balls;
        c.match.inningsOver = k.inningsOver;
        showBowlingCard(c.t.app, c.match);
        // The bowling card pauses for 2 and the partnerships card for 1, so the list of pauses
        // tells whether the second card came up.
        const std::vector<double> pauses =
            k.shown ? std::vector<double>{2, 1} : std::vector<double>{2};
        EXPECT_EQ(c.t.clock.pauses(), pauses);
        if (k.shown) {
            EXPECT_NE(c.shot(1).rowText(1).find(" ENGLAND Partnerships "), std::string::npos);
        }
    }
}

TEST(BowlingCardTest, UserChoosesTheBowlerWhenHisSideFieldsAtAnOverEnd) {
    Cards c;
    // The user has England, so putting Australia in to bat makes his the fielding side, which is
    // asked for a bowler.
    c.match.battingTeamName = "Australia";
    c.match.battingTeamCode = "AUS";
    c.match.userControl = 1;
    c.t.keys.when("Pick Next Bowler No:").type("4\r");
    // Order 1 is taken, so number 4, brought on for the first time, must be given 2.
    c.match.bowlingCards[7].bowlingOrder = 1;
    showBowlingCard(c.t.app, c.match);
    EXPECT_EQ(c.match.bowler, 4);
    EXPECT_EQ(c.match.bowlingCards[4].bowlingOrder, 2);
}

// A full bar of 35 blocks stands for the largest stand, or for 80 runs if that is more. A stand of
// 40 with a largest of 60 gives 40 * 35 / 80 = 17.5, cut to 17. A single run would come to less
// than one block but still gets one, while 0 gets none.
TEST(PartnershipBarTest, ScalesToTheLargestStandOfAtLeast80) {
    struct Case {
        int runs;
        int largest;
        int blocks;
    };
    const Case cases[] = {
        {40, 60, 17},   {2, 60, 1},     {1, 80, 1},    {0, 60, 0},
        {120, 120, 35}, {100, 100, 35}, {50, 100, 17},
    };
    for (Case k : cases) {
        EXPECT_EQ(partnershipBarBlocks(k.runs, k.largest), k.blocks)
            << k.runs << " of " << k.largest;
    }
}

// Tom Hardwick (1) and Sam Quillford (2) opened; Hardwick fell at 40/1, Jon Pemberthwaite (3)
// joined Quillford, who stayed batsman B, and fell at 57/2; Ray Tolliver (4) came in.
MatchState afterTheSecondWicket() {
    MatchState match = englandBatting();
    match.wickets = 2;
    // Stand n is the one that wicket n ended, given as batsman A, batsman B, runs and balls. The
    // second follows from the falls below: 57 - 40 = 17 runs and 100 - 77 = 23 balls. The third,
    // still in progress, is left for the code under test to fill.
    match.partnerships[1] = {1, 2, 40, 77};
    match.partnerships[2] = {3, 2, 17, 23};
    match.fallOfWicket[1] = "40/1";
    match.fallOfWicket[2] = "57/2";
    match.fallOfWicketBall[1] = 77;
    match.fallOfWicketBall[2] = 100;
    match.striker = 4;
    match.nonStriker = 2;
    return match;
}

TEST(UpdatePartnershipTest, SurvivorOfThePreviousStandKeepsHisColumn) {
    struct Case {
        int striker;
        int nonStriker;
    };
    // Batsman 2 was B in the second stand, so he stays B whichever end he is at, and the newcomer
    // 4 takes A.
    for (Case k : {Case{4, 2}, Case{2, 4}}) {
        SCOPED_TRACE(k.striker);
        MatchState match = afterTheSecondWicket();
        match.striker = k.striker;
        match.nonStriker = k.nonStriker;
        updatePartnership(match);
        EXPECT_EQ(match.partnerships[3].batsmanA, 4);
        EXPECT_EQ(match.partnerships[3].batsmanB, 2);
        // The current stand is what has been added since the last wicket: 66 runs and 122 balls.
        EXPECT_EQ(match.partnerships[3].runs, 123 - 57);
        EXPECT_EQ(match.partnerships[3].balls, 222 - 100);
    }
}

TEST(UpdatePartnershipTest, OpeningStandIsBetweenTheOpeners) {
    MatchState match = englandBatting();
    match.wickets = 0;
    // Batsman 2 has the strike, so taking A from the striker would fail. With no wicket down, the
    // whole total belongs to this stand.
    match.striker = 2;
    match.nonStriker = 1;
    updatePartnership(match);
    EXPECT_EQ(match.partnerships[1].batsmanA, 1);
    EXPECT_EQ(match.partnerships[1].batsmanB, 2);
    EXPECT_EQ(match.partnerships[1].runs, 123);
    EXPECT_EQ(match.partnerships[1].balls, 222);
}

TEST(UpdatePartnershipTest, DoesNothingOnceTenWicketsAreDown) {
    MatchState match = englandBatting();
    match.wickets = 10;
    // The last stand is closed with the tenth wicket. A further update must not replace its 4 runs
    // with figures worked out from the current total.
    match.partnerships[10] = {9, 11, 4, 6};
    updatePartnership(match);
    EXPECT_EQ(match.partnerships[10].runs, 4);
    EXPECT_EQ(match.partnerships[10].batsmanA, 9);
}

TEST(PartnershipsCardTest, ShowsTheStandsTheFallOfWicketsAndTheTotals) {
    struct Case {
        Program program;
        std::string totals;
    };
    const Case cases[] = {
        {Program::kFivedays, rowWith({{3, "Total: 123/2"},
                                      {20, "Lead: 123 "},
                                      {36, "Extras: 8 "},
                                      {50, "Overs: 37.0"},
                                      {65, "Run rate: 3.32"}})},
        {Program::kFiftyover, rowWith({{3, "Total:  123/2"},
                                       {22, " Extras:  8 "},
                                       {45, "Overs:  37.0"},
                                       {65, "Run rate:  3.32"}})},
    };
    for (const Case& k : cases) {
        Cards c(k.program);
        c.match = afterTheSecondWicket();
        c.match.oversPerInnings = 50;
        // The match comes without its third stand and nothing here calls updatePartnership, so the
        // 66 (122) below shows that the card does this itself.
        showPartnerships(c.t.app, c.match);
        const Screen& card = c.shot(0);
        EXPECT_EQ(card.rowText(1), rowWith({{29, " ENGLAND Partnerships "}}));
        EXPECT_EQ(card.rowText(4), rowWith({{2, "Batsmen"}, {68, "Runs (Balls)"}}));
        // A name has ten columns. "T Hardwick" just fits, but "S Quillford" would need eleven and
        // loses its initial. The bar is 40 * 35 / 80, cut to 17 blocks.
        EXPECT_EQ(card.rowText(5), rowWith({{2, "T Hardwick"},
                                            {15, "Quillford"},
                                            {28, std::string(17, kBlock254)},
                                            {69, " 40 (77)"}}));
        // This surname is too long even alone, so its first five letters, an apostrophe and its
        // last four make up the ten.
        EXPECT_EQ(card.rowText(6), rowWith({{2, "Pembe'aite"},
                                            {15, "Quillford"},
                                            {28, std::string(7, kBlock254)},
                                            {69, " 17 (23)"}}));
        EXPECT_EQ(card.rowText(7), rowWith({{2, "R Tolliver"},
                                            {15, "Quillford"},
                                            {28, std::string(28, kBlock254)},
                                            {69, " 66 (122)"}}));
        EXPECT_EQ(card.rowText(8), kBlankRow);
        EXPECT_EQ(card.rowText(11), rowWith({{6, "Fall of Wickets"}, {25, "40/1"}, {35, "57/2"}}));
        EXPECT_EQ(card.rowText(12), kBlankRow);
        EXPECT_EQ(card.rowText(14), k.totals);
        EXPECT_EQ(c.t.clock.pauses(), std::vector<double>{1});
    }
}

}  // namespace
}  // namespace tv
