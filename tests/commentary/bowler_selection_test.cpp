/*
 * Checks the two ways the next bowler is found: the automatic search, steered by scripted random
 * draws, and the picker screen, steered by scripted keys. Both start from the same fielding side,
 * which each test alters only where its rule needs it. The search tests feed an exact list of
 * draws and fail when some are left over, so they pin how many draws a candidate costs as well as
 * who is chosen. The picker tests keep a picture of the screen at each wait for a key and compare
 * rows, colours and the bowler stored in the match. The last ones cover a choice made while a ball
 * is in play, which is held back until the over ends.
 */
#include "commentary/bowler_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_forms.h"
#include "scripted_app.h"

namespace tv {
namespace {

// Entry 0 is empty because players are numbered from 1, so a player's number is also his index
// here and in the bowling cards.
const char* const kNames[] = {"",          "Alan Ash", "Bob Birch",  "Carl Cedar",
                              "Dan Elm",   "Ed Fir",   "Fred Hazel", "Gus Larch",
                              "Hal Maple", "Ian Oak",  "Jim Pine",   "Ken Yew"};

// England bat; Australia field with eleven pace bowlers averaging 30 and Ken Yew keeping wicket.
// Alan Ash bowled the over just finished, the tenth of the innings.
MatchState fieldingSide() {
    MatchState match;
    match.team1Name = "England";
    match.team2Name = "Australia";
    match.team1Code = "ENG";
    match.team2Code = "AUS";
    match.battingTeamName = "England";
    match.battingTeamCode = "ENG";
    match.fieldingTeamName = "Australia";
    match.fieldingTeamCode = "AUS";
    for (int i = 1; i <= 11; ++i) {
        BowlingCard& card = match.bowlingCards[static_cast<std::size_t>(i)];
        card.name = fixedWidth(kNames[i], 20);
        card.bowlType = fixedWidth("Right Arm Fast", 22);
        card.average = 30;
    }
    // The keeper is marked twice, by his number here and by the style on his card. Tests that move
    // the gloves have to change both, since either one alone is enough to keep a player out of the
    // search.
    match.keeper = 11;
    match.bowlingCards[11].bowlType = fixedWidth("Keeper", 22);
    match.bowlingCards[11].average = 99;
    // Slot 0 is unused: player 1 is the first opener and player 2 the second.
    match.openingBowler = {0, 1, 2};
    match.bowler = 1;
    match.bowlingCards[1].balls = 30;
    match.bowlingCards[1].bowlingOrder = 1;
    match.bowlingCards[2].balls = 30;
    match.bowlingCards[2].bowlingOrder = 2;
    // Agrees with the cards above: two bowlers with 30 balls each make 60 balls, ten overs. Sixty
    // is also past the fiftieth ball, so spinners are not held back unless a test lowers it.
    match.ballsInInnings = 60;
    return match;
}

void setStyle(MatchState& match, int player, const char* style, int average) {
    match.bowlingCards[static_cast<std::size_t>(player)].bowlType = fixedWidth(style, 22);
    match.bowlingCards[static_cast<std::size_t>(player)].average = average;
}

// The draw that makes pick(11) + 1 (12 read as 1) come out as the player.
float drawFor(int player) {
    // The half keeps the draw in the middle of its slot, away from float rounding at the edges.
    // For player 4 the draw is 2.5 / 11, so pick(11) gives 3 and the added 1 makes 4; for player
    // 1, 10.5 / 11 gives 11, then 12, which is read as 1.
    return player == 1 ? 10.5f / 11 : (static_cast<float>(player) - 1.5f) / 11;
}

// Draws that make each of the eight acceptance tests hit: spin, break, wicket taker, below 31,
// below 40, below 80, below 65, below 50. A draw of 0 misses every one of them.
const float kHits[] = {0.5f, 0.5f, 0.25f, 1 / 3.0f, 0.25f, 11 / 90.0f, 1 / 30.0f, 0.1f};
// Index into kHits of the test for an average below 31. The side's usual average of 30 passes it,
// so it serves wherever a test just needs somebody accepted.
constexpr int kBelow31 = 3;
// Matches no index from 0 to 7, so all eight draws stay 0 and the candidate is refused.
constexpr int kNoHit = -1;

using Draws = std::vector<float>;

// A candidate who may be considered: his draw, then the eight test draws.
Draws considered(int player, int hitTest) {
    // Nine draws in all. The eight tests are drawn for even when an early one already accepts the
    // man, so a hit on test 0 still needs the seven draws after it.
    Draws draws{drawFor(player)};
    for (int test = 0; test < 8; ++test)
        draws.push_back(test == hitTest ? kHits[test] : 0.0f);
    return draws;
}

Draws operator+(Draws a, const Draws& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Used for candidates who are turned away before the tests and so cost one draw a try.
Draws repeated(int times, float draw) {
    return Draws(static_cast<std::size_t>(times), draw);
}

// One automatic choice on a fresh side. The match stays open to changes before choose, and choose
// can be called again to carry its state into a second over.
struct Chooser {
    testing::ScriptedApp t;
    MatchState match = fieldingSide();

    void choose(Draws draws) {
        t.random = Random::scripted(std::move(draws));
        chooseNextBowler(t.app, match);
        // Without this check a candidate who was skipped instead of tested could go unnoticed,
        // because the right bowler might still come out with draws left over.
        EXPECT_EQ(t.random.drawsLeft(), 0u) << "draws not taken";
    }
};

// Several rows stand in pairs on either side of a limit: with the spin draw hitting, an average of
// 35 is accepted and 36 refused. Only one draw hits in a row, so no other test can accept the man
// by accident.
TEST(AutomaticBowlerChoiceTest, EachTestAcceptsOnlyWhenItsConditionHolds) {
    struct Case {
        const char* what;
        const char* style;
        int average;
        int wickets;
        int hitTest;
        bool accepted;
    };
    const Case cases[] = {
        {"spinner below 36", "Leg Spin", 35, 0, 0, true},
        {"spinner of 36", "Leg Spin", 36, 0, 0, false},
        {"leg break below 36", "Leg Break", 35, 0, 1, true},
        {"pace bowler on the spin draw", "Right Arm Fast", 35, 0, 0, false},
        {"wicket taker", "Right Arm Fast", 60, 1, 2, true},
        {"no wicket yet", "Right Arm Fast", 60, 0, 2, false},
        {"below 31", "Right Arm Fast", 30, 0, 3, true},
        {"31", "Right Arm Fast", 31, 0, 3, false},
        {"below 40", "Right Arm Fast", 39, 0, 4, true},
        {"40", "Right Arm Fast", 40, 0, 4, false},
        {"below 80, one in 90", "Right Arm Fast", 70, 0, 5, true},
        {"below 65", "Right Arm Fast", 64, 0, 6, true},
        {"65", "Right Arm Fast", 65, 0, 6, false},
        {"below 50", "Right Arm Fast", 49, 0, 7, true},
        {"50", "Right Arm Fast", 50, 0, 7, false},
        {"no test hits", "Right Arm Fast", 20, 0, kNoHit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chooser s;
        setStyle(s.match, 5, c.style, c.average);
        s.match.bowlingCards[5].wickets = c.wickets;
        // A refused candidate is followed by Fred Hazel, who passes the test of below 31.
        Draws draws = considered(5, c.hitTest);
        // The refused man has used his nine draws, so the next candidate needs nine more. They are
        // added only then, since an accepted man would leave them untaken.
        if (!c.accepted) draws = draws + considered(6, kBelow31);
        s.choose(draws);
        EXPECT_EQ(s.match.bowler, c.accepted ? 5 : 6);
        // The choice also moves the man who bowled the finished over, Alan Ash, into
        // lastOverBowler before his place is taken.
        EXPECT_EQ(s.match.lastOverBowler, 1);
    }
}

TEST(AutomaticBowlerChoiceTest, NeverTheBowlerOfTheOverNorAKeeper) {
    Chooser s;
    setStyle(s.match, 4, "Wicket Keeper", 20);
    // Alan Ash bowled the over, Ken Yew keeps, Dan Elm is styled a keeper: none of them is even
    // tested, so each takes his one draw only.
    s.choose(Draws{drawFor(1), drawFor(11), drawFor(4)} + considered(3, kBelow31));
    EXPECT_EQ(s.match.bowler, 3);
}

// Innings stand at whole overs when a bowler is chosen, so 48 and 54 balls are the nearest cases
// on either side of the fiftieth. At 48 the spinner still takes his nine draws but is refused, and
// Fred Hazel follows.
TEST(AutomaticBowlerChoiceTest, SpinnersWaitForTheFiftiethBall) {
    struct Case {
        int balls;
        int chosen;
    };
    for (Case c : {Case{48, 6}, Case{54, 5}}) {
        SCOPED_TRACE(c.balls);
        Chooser s;
        s.match.ballsInInnings = c.balls;
        setStyle(s.match, 5, "Right Arm Off Spin", 20);
        Draws draws = considered(5, 0);
        if (c.chosen != 5) draws = draws + considered(6, kBelow31);
        s.choose(draws);
        EXPECT_EQ(s.match.bowler, c.chosen);
    }
}

// After six balls the second opener comes on whatever the search says. Gus Larch takes nine draws
// and is either refused or accepted, yet player 2 bowls both times and no second candidate is
// drawn.
TEST(AutomaticBowlerChoiceTest, SecondOpenerBowlsTheSecondOver) {
    for (int hitTest : {kNoHit, kBelow31}) {
        Chooser s;
        s.match.ballsInInnings = 6;
        s.match.bowlingCards[1].balls = 6;
        // The second opener must not have bowled yet: with no balls and no place in the order he
        // is given place 2, behind the first opener.
        s.match.bowlingCards[2].balls = 0;
        s.match.bowlingCards[2].bowlingOrder = 0;
        s.choose(considered(7, hitTest));
        EXPECT_EQ(s.match.bowler, 2);
        EXPECT_EQ(s.match.lastOverBowler, 1);
        EXPECT_EQ(s.match.bowlingCards[2].bowlingOrder, 2);
    }
}

// Here the second opener has just bowled the only over. Sending him on again would give him two in
// a row, so the accepted candidate, player 7, stands.
TEST(AutomaticBowlerChoiceTest, SecondOpenerWhoBowledTheFirstOverIsNotRepeated) {
    Chooser s;
    s.match.ballsInInnings = 6;
    s.match.bowler = 2;
    s.choose(considered(7, kBelow31));
    EXPECT_EQ(s.match.bowler, 7);
}

// The first choice sets the flag and makes Dan Elm the current bowler. His average then drops to
// 0, which would stop the testing if the flag were unset, but it is still set and player 5 is
// tested and accepted.
TEST(AutomaticBowlerChoiceTest, AcceptanceFlagOnceSetOutlastsABowlerWithNoAverage) {
    Chooser s;
    s.choose(considered(4, kBelow31));
    EXPECT_TRUE(s.match.automaticChoiceAccepted);
    s.match.bowlingCards[4].average = 0;
    s.choose(considered(5, kBelow31));
    EXPECT_EQ(s.match.bowler, 5);
}

// Player 5 may bowl, yet each try costs him one draw, because the flag is unset and the current
// bowler's average is 0. After 10000 tries the search gives up and the lowest average among those
// allowed decides: Fred Hazel's 25 against the others' 30. Alan Ash's 0 does not count, as he
// bowled the over.
TEST(AutomaticBowlerChoiceTest, WithoutTheFlagNoCandidateIsTestedAndTheBoundEndsTheSearch) {
    Chooser s;
    s.match.bowlingCards[1].average = 0;
    setStyle(s.match, 6, "Right Arm Fast", 25);
    s.choose(repeated(10000, drawFor(5)));
    EXPECT_FALSE(s.match.automaticChoiceAccepted);
    EXPECT_EQ(s.match.bowler, 6);
}

TEST(AutomaticBowlerChoiceTest, ThousandthTryTurnsToTheLastMan) {
    Chooser s;
    s.match.automaticChoiceAccepted = true;
    for (int i = 1; i <= 10; ++i)
        s.match.bowlingCards[static_cast<std::size_t>(i)].average = 99;
    // The gloves go to player 10 so that player 11, the last man, is free to bowl.
    s.match.keeper = 10;
    setStyle(s.match, 10, "Keeper", 99);
    setStyle(s.match, 11, "Right Arm Fast", 30);
    // Player 3 averages 99 and is passed over 999 times at one draw each. The thousandth try draws
    // him again, but the last man is tested in his place, so the remaining eight draws are used
    // and the average of 30 passes.
    s.choose(repeated(999, drawFor(3)) + considered(3, kBelow31));
    EXPECT_EQ(s.match.bowler, 11);
}

// The three lowest averages belong to men who may not bowl: 80 to the keeper, 85 to the man styled
// a keeper and 90 to the bowler of the over. The 95 of player 4 is the lowest left.
TEST(AutomaticBowlerChoiceTest, SideAllAveraging99FallsBackToTheLowestAverage) {
    Chooser s;
    s.match.automaticChoiceAccepted = true;
    for (int i = 1; i <= 11; ++i)
        s.match.bowlingCards[static_cast<std::size_t>(i)].average = 99;
    s.match.bowlingCards[1].average = 90;        // bowled the over
    setStyle(s.match, 10, "Wicket Keeper", 85);  // styled a keeper
    s.match.bowlingCards[11].average = 80;       // the keeper
    s.match.bowlingCards[4].average = 95;
    s.choose(repeated(10000, drawFor(3)));
    EXPECT_EQ(s.match.bowler, 4);
    EXPECT_EQ(s.match.lastOverBowler, 1);
    // Places 1 and 2 are taken by the openers, so a fallback bowler who is new to the attack gets
    // the next one, just like a man accepted by the tests.
    EXPECT_EQ(s.match.bowlingCards[4].bowlingOrder, 3);
}

// A keeper's style normally rules a player out, but here that would leave nobody. The averages run
// from 97 for player 2 down to 88 for player 11; the 88 is the actual keeper's, so the 89 of
// player 10 wins. Alan Ash's 30 is out because he bowled the over.
TEST(AutomaticBowlerChoiceTest, FallbackFindsABowlerWhenEveryOtherPlayerIsStyledAKeeper) {
    MatchState match = fieldingSide();
    for (int i = 2; i <= 11; ++i)
        setStyle(match, i, "Keeper", 99 - i);
    // The keeper himself has the lowest average; the next lowest who may bowl is Jim Pine.
    EXPECT_EQ(fallbackBowler(match), 10);
}

// A man with no balls takes the place after the highest one given, 3 after 1 and 2. One who has
// already bowled 12 balls keeps his place 2.
TEST(AutomaticBowlerChoiceTest, NewBowlerTakesTheNextPlaceInTheOrder) {
    struct Case {
        int balls;
        int order;
        int expectedOrder;
    };
    for (Case c : {Case{0, 0, 3}, Case{12, 2, 2}}) {
        SCOPED_TRACE(c.balls);
        Chooser s;
        s.match.bowlingCards[3].balls = c.balls;
        s.match.bowlingCards[3].bowlingOrder = c.order;
        s.match.bowlingCards[2].bowlingOrder = c.balls > 0 ? 1 : 2;
        s.choose(considered(3, kBelow31));
        EXPECT_EQ(s.match.bowlingCards[3].bowlingOrder, c.expectedOrder);
    }
}

// Scripted keys that also keep a picture of the screen at every key the program waits for.
class WatchedKeyboard : public ScriptedKeyboard {
  public:
    explicit WatchedKeyboard(const Screen& screen) : ScriptedKeyboard(screen), screen_(screen) {}
    std::string waitKey() override {
        // The copy is taken before the key is handed over, so seen[k] shows the screen that key k
        // answers, not what the key changed.
        seen.push_back(screen_);
        return ScriptedKeyboard::waitKey();
    }
    std::vector<Screen> seen;

  private:
    // Held by reference so that each picture shows the screen as it is at that moment; the screen
    // has to outlive the keyboard.
    const Screen& screen_;
};

// An 80-column row holding the texts at their columns.
std::string pickerRowWith(std::initializer_list<std::pair<int, std::string>> items) {
    std::string row(80, ' ');
    // Columns count from 1 as on the screen. Each text replaces as many spaces as it is long, so
    // the row stays 80 wide as long as the text ends by column 80.
    for (const auto& [column, text] : items)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

// The screen as the user sees it: Australia, team 1 and the user's side, field while England
// bat; Alan Ash bowled the last over and the automatic choice is Carl Cedar.
struct Picker {
    explicit Picker(Program program = Program::kFivedays)
        : app(t.screen, keys, t.clock, t.workspace, t.random, program) {
        match.team1Name = "Australia";
        match.team2Name = "England";
        match.team1Code = "AUS";
        match.team2Code = "ENG";
        match.userControl = 1;
        // Runs off the bat and byes add up to the 123 that the heading shows and that the chase
        // tests set their targets around.
        match.runsOffBat = 120;
        match.byeExtras = 3;
        match.wickets = 2;
        // The lead is counted from the batting side, so -45 for England is shown as Australia
        // leading by 45.
        match.lead = -45;
        match.lastOverBowler = 1;
        match.bowler = 3;
    }
    void pick() { pickBowler(app, match, 0); }

    // The order of these members matters, because they are built in this order: the keyboard needs
    // the screen of t, and app needs both t and the keyboard.
    testing::ScriptedApp t;
    WatchedKeyboard keys{t.screen};
    App app;
    MatchState match = fieldingSide();
};

TEST(PickBowlerTest, ShowsTheFieldingSidesFigures) {
    Picker p;
    BowlingCard& birch = p.match.bowlingCards[2];
    // Thirteen balls are two overs and one ball, shown as 2.1. The rate counts balls rather than
    // that decimal: 20 * 6 / 13 = 9.23.
    birch.balls = 13;
    birch.maidens = 1;
    birch.runs = 20;
    birch.wickets = 2;
    p.keys.type("\r");
    p.pick();
    const Screen& seen = p.keys.seen.at(0);
    EXPECT_EQ(seen.rowText(1), pickerRowWith({{27, " ENGLAND 123/2 (10 OVERS) "}}));
    EXPECT_EQ(seen.rowText(2), pickerRowWith({{26, " Australia lead by 45 runs "}}));
    EXPECT_EQ(seen.rowText(4), pickerRowWith({{30, " AUSTRALIA BOWLERS "}}));
    EXPECT_EQ(seen.rowText(6), pickerRowWith({{1, "No"},
                                              {5, "Name"},
                                              {27, "Bowl Kind"},
                                              {50, "Avge"},
                                              {55, "Overs"},
                                              {61, "Mdns"},
                                              {66, "Runs"},
                                              {71, "Wkts"},
                                              {76, "E/R"}}));
    EXPECT_EQ(seen.rowText(8), pickerRowWith({{1, " 2"},
                                              {5, "Bob Birch"},
                                              {27, "Right Arm Fast"},
                                              {50, " 30 "},
                                              {55, " 2.1"},
                                              {62, " 1"},
                                              {66, " 20"},
                                              {72, " 2"},
                                              {75, " 9.23"}}));
    // Player n stands on row n + 6, so this is Carl Cedar. He has bowled no ball and gets dashes,
    // as there is no rate to work out.
    EXPECT_EQ(seen.rowText(9).substr(74, 5), " -.--");
    EXPECT_EQ(seen.rowText(20).substr(0, 21), "Pick Next Bowler No: ");
    EXPECT_EQ(seen.rowText(21), pickerRowWith({{1, "Press ENTER to auto select 3 "}}));

    // The bowler of the last over and the keeper are greyed; the others stand in yellow.
    EXPECT_EQ(seen.cell(7, 5).fg, 8);
    EXPECT_EQ(seen.cell(17, 5).fg, 8);
    EXPECT_EQ(seen.cell(8, 5).fg, 14);
    EXPECT_EQ(seen.cell(8, 5).bg, 9);
}

TEST(PickBowlerTest, EnterKeepsTheAutomaticChoiceAndANumberReplacesIt) {
    struct Case {
        const char* typed;
        int bowler;
    };
    for (Case c : {Case{"\r", 3}, Case{"4\r", 4}}) {
        Picker p;
        p.keys.type(c.typed);
        p.pick();
        EXPECT_EQ(p.match.bowler, c.bowler);
        // Shows that the choice ends the screen at once, with no further key asked for and none
        // left unread.
        EXPECT_EQ(p.keys.keysLeft(), 0u);
    }
}

// Each answer is tied to the message before it, so the test also proves that both refusals are
// shown and that the question comes back after them.
TEST(PickBowlerTest, RefusesTheLastOversBowlerAndTheKeeper) {
    Picker p;
    p.keys.type("1\r")
        .when("Alan Ash just bowled the last over")
        .type("11\r")
        .when("Ken Yew is the keeper, he can not bowl")
        .type("5\r");
    p.pick();
    EXPECT_EQ(p.match.bowler, 5);
}

TEST(PickBowlerTest, FivedaysAsksAgainSilentlyForANumberBeyondTheSide) {
    Picker p;
    p.keys.type("12\r99\r4\r");
    p.pick();
    EXPECT_EQ(p.match.bowler, 4);
    // One wait for each key typed: three for 12, three for 99 and two for 4. The check must stop
    // the test here, since the loop below indexes the pictures directly.
    ASSERT_EQ(p.keys.seen.size(), 8u);
    // Waits 3 and 6 are the first ones after 12 and 99 were entered. The message row is blank and
    // the proposal still stands, so nothing was said.
    for (std::size_t wait : {3u, 6u}) {
        EXPECT_EQ(p.keys.seen[wait].rowText(22), std::string(80, ' ')) << wait;
        EXPECT_NE(p.keys.seen[wait].rowText(21).find("auto select 3"), std::string::npos);
    }
}

TEST(PickBowlerTest, FiftyoverRefusesABowlerWhoHasBowledHisQuota) {
    Picker p(Program::kFiftyover);
    p.match.oversPerInnings = 50;
    // The quota is held in balls and told to the user in overs: 60 balls are the 10 overs of the
    // message.
    p.match.bowlerQuota = 60;
    p.match.bowlingCards[4].balls = 60;
    p.keys.when("Press ENTER to auto-select 3 ")
        .type("4\r")
        .when("Dan Elm has already bowled the quota of 10 overs")
        .type("12\r\r");
    p.pick();
    EXPECT_EQ(p.match.bowler, 3);
}

TEST(PickBowlerTest, ReturnsAtOnceWhenNoChoiceIsNeeded) {
    struct Case {
        const char* what;
        Program program;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(MatchState&);
    };
    const Case cases[] = {
        {"quit", Program::kFivedays, [](MatchState& m) { m.quitRequested = 1; }},
        {"innings over", Program::kFivedays, [](MatchState& m) { m.inningsOver = 1; }},
        {"all out", Program::kFivedays, [](MatchState& m) { m.wickets = 10; }},
        {"computer plays both", Program::kFiftyover, [](MatchState& m) { m.userControl = -1; }},
        {"overs bowled", Program::kFiftyover, [](MatchState& m) { m.ballsInInnings = 300; }},
        // The over just ended has closed the innings: no bowler comes on after it.
        {"one-day chase won", Program::kFiftyover,
         [](MatchState& m) {
             m.innings = 2;
             m.target = 122;
         }},
        {"Test chase won", Program::kFivedays,
         [](MatchState& m) {
             m.innings = 4;
             m.target = 122;
         }},
        {"declared", Program::kFivedays, [](MatchState& m) { m.declared = 1; }},
        {"time up", Program::kFivedays, [](MatchState& m) { m.timeExpired = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picker p(c.program);
        // With 50 overs an innings ends at 300 balls, which is what the row for overs bowled sets.
        p.match.oversPerInnings = 50;
        c.set(p.match);
        p.pick();
        EXPECT_EQ(p.match.bowler, 3);
        // An unchanged bowler alone would not prove much, as ENTER keeps him too; no picture means
        // that no key was waited for.
        EXPECT_TRUE(p.keys.seen.empty());
    }
}

// A chase level with its target goes on: the next over needs its bowler.
TEST(PickBowlerTest, OfferedWhileTheChaseGoesOn) {
    struct Case {
        Program program;
        int innings;
    };
    for (const Case& c : {Case{Program::kFiftyover, 2}, Case{Program::kFivedays, 4}}) {
        SCOPED_TRACE(c.innings);
        Picker p(c.program);
        p.match.oversPerInnings = 50;
        p.match.innings = c.innings;
        // The side has 120 + 3 = 123 runs, so this target is reached but not passed. The 122 of
        // the test above is passed and closes the innings.
        p.match.target = 123;
        p.keys.type("4\r");
        p.pick();
        EXPECT_EQ(p.match.bowler, 4);
    }
}

// The cards asked for during an over's sixth ball: Carl Cedar is bowling it, so he may not
// bowl the next over, while Alan Ash, who bowled the one before, may. The choice waits for the
// over's end, and ENTER leaves it to the automatic choice made there.
TEST(PickBowlerTest, DuringAnOversLastBallChoosesTheBowlerOfTheNextOver) {
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        SCOPED_TRACE(program == Program::kFivedays ? "fivedays" : "fiftyover");
        Picker p(program);
        p.match.oversPerInnings = 50;
        p.match.ballInPlay = true;
        p.keys.type("3\r").when("Carl Cedar just bowled the last over").type("1\r");
        p.pick();
        EXPECT_EQ(p.match.bowler, 3);
        EXPECT_EQ(p.match.nextOverBowler, 1);
        // Used only before the second pick: its waits add pictures to the vector, which may move
        // them and leave this reference dangling.
        const Screen& seen = p.keys.seen.at(0);
        EXPECT_EQ(trimRight(seen.rowText(21)), program == Program::kFivedays
                                                   ? "Press ENTER to auto select"
                                                   : "Press ENTER to auto-select");
        EXPECT_EQ(seen.cell(7, 5).fg, 14);
        EXPECT_EQ(seen.cell(9, 5).fg, 8);

        // Asked again in the same ball, the screen proposes the choice and ENTER keeps it.
        p.keys.when(program == Program::kFivedays ? "auto select 1 " : "auto-select 1 ").type("\r");
        p.pick();
        EXPECT_EQ(p.match.nextOverBowler, 1);

        // The over ends: he comes on instead of the automatic choice, once.
        EXPECT_EQ(bowlerForNextOver(p.match, 5), 1);
        // Zero stands for no choice. Using the choice clears it, so the next call returns the
        // automatic bowler it was given.
        EXPECT_EQ(p.match.nextOverBowler, 0);
        EXPECT_EQ(bowlerForNextOver(p.match, 5), 5);
    }
}

TEST(PickBowlerTest, EnterDuringAnOversLastBallLeavesTheNextOverToTheAutomaticChoice) {
    Picker p;
    p.match.ballInPlay = true;
    p.keys.type("\r");
    p.pick();
    EXPECT_EQ(p.match.bowler, 3);
    // ENTER has no earlier choice to keep here, so nothing is stored, and the bowler of the ball
    // in play is left as he was.
    EXPECT_EQ(p.match.nextOverBowler, 0);
}

}  // namespace
}  // namespace tv
