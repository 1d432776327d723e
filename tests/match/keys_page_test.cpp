/*
 * Checks the page that lists the keys of play, first as text and then as shown in the middle of a
 * match. The text tests look for the keys each program takes and for the absence of those that
 * belong to the other. The play tests draw a screen, open the page through showKeysPageDuringPlay
 * or the "?" key, end it with a scripted key, and check that the screen and the match are as they
 * were.
 */
#include "match/keys_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/ball_play.h"
#include "program_case_name.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

// A key stands on the page when a line opens with it or names it between blanks.
bool listsKey(const TextPage& page, const std::string& key) {
    for (const std::string& line : page.lines) {
        // The blanks keep a one-letter key such as "d" from matching inside a word. A key that
        // ends a line with nothing after it is not found.
        if (line.starts_with(key + " ") || line.find(" " + key + " ") != std::string::npos)
            return true;
    }
    return false;
}

struct KeysCase {
    Program program;
    std::vector<std::string> taken;
    std::vector<std::string> notTaken;
};

class KeysPageTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeysPageTest, NamesTheKeysItsProgramTakesAndNoOthers) {
    const TextPage page = keysPage(GetParam().program);
    ASSERT_FALSE(page.lines.empty());
    EXPECT_EQ(page.lines[0], "THE TOLLERVANEWICKERY v 5.3");
    // The prompt stands below the last line, so the page never scrolls.
    EXPECT_LT(static_cast<int>(page.lines.size()), page.promptRow);
    for (const std::string& key : GetParam().taken)
        EXPECT_TRUE(listsKey(page, key)) << key;
    for (const std::string& key : GetParam().notTaken)
        EXPECT_FALSE(listsKey(page, key)) << key;
}

const std::vector<std::string> kKeysOfBoth = {
    "F", "L", "S", "O", "?", "ESC", "Ctrl+W", "Ctrl+^", "Ctrl+_", "BACKSPACE", "ENTER", "TAB"};

// Takes the first list by value, so the shared list is not changed by the keys added to the copy.
std::vector<std::string> withKeys(std::vector<std::string> keys,
                                  const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The extra keys of one program are the forbidden keys of the other, so a key added for one
// program alone belongs in both cases.
INSTANTIATE_TEST_SUITE_P(BothPrograms, KeysPageTest,
                         ::testing::Values(KeysCase{Program::kFivedays,
                                                    withKeys(kKeysOfBoth,
                                                             {"d", "Ctrl+E", "Ctrl+R", "q"}),
                                                    {"P", "G"}},
                                           KeysCase{Program::kFiftyover,
                                                    withKeys(kKeysOfBoth, {"P", "G"}),
                                                    {"d", "Ctrl+E", "Ctrl+R", "q"}}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) {
                             return testing::programCaseName(info.param.program);
                         });

// The screen as it stood at the last key wait.
struct ScreenAtWait : Keyboard {
    explicit ScreenAtWait(ScriptedApp& t) : t(t) {}
    std::string waitKey() override {
        // The copy has to be made before the key is fetched, because the page is taken down once
        // the wait returns. The other two calls pass straight through and leave the copy alone.
        shown = t.screen;
        return t.keys.waitKey();
    }
    std::string pollKey() override { return t.keys.pollKey(); }
    bool waitForKey(double seconds) override { return t.keys.waitForKey(seconds); }
    // Held by reference, so the ScriptedApp must outlive this keyboard.
    ScriptedApp& t;
    Screen shown;
};

// A match screen with cards in their own colours, the cursor hidden and waiting at the end of
// a full row, and colours of a notice current.
void drawSomethingOfAMatch(Screen& screen) {
    screen.setColours(14, 9);
    screen.locate(5, 3);
    screen.write("Batting card");
    screen.setColours(7, 0);
    screen.locate(12, 1);
    screen.write(std::string(80, '='));
    screen.showCursor(false);
    // Set after the last write, so no cell shows these colours; a restore that copied cells alone
    // would lose them.
    screen.setColours(4, 8);
}

class KeysPageDuringPlayTest : public ::testing::TestWithParam<Program> {};

TEST_P(KeysPageDuringPlayTest, HoldsPlayUntilAKeyAndPutsTheScreenBackAsItStood) {
    ScriptedApp t(GetParam());
    ScreenAtWait keyboard(t);
    // A second App shares the screen, clock and workspace of the scripted one but reads its keys
    // through the wrapper, which is how the page can be looked at after it has gone.
    App app(t.screen, keyboard, t.clock, t.workspace, t.random, GetParam());
    drawSomethingOfAMatch(t.screen);
    Screen before = t.screen;
    t.keys.when("THE KEYS").type("x");

    showKeysPageDuringPlay(app);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    // These checks read the copy taken at the wait, since the live screen already shows the match
    // again.
    EXPECT_TRUE(keyboard.shown.contains("Ctrl+W  the next ball takes a wicket"));
    EXPECT_EQ(keyboard.shown.cell(1, 1).fg, 7) << "the page stands in the normal colours";
    EXPECT_EQ(keyboard.shown.cell(1, 1).bg, 0);
    // Compares cell by cell, colours included, and stops at the first difference so that a failed
    // restore does not report the whole screen.
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column)
            ASSERT_EQ(t.screen.cell(row, column), before.cell(row, column)) << row << "," << column;
    }
    EXPECT_EQ(t.screen.row(), before.row());
    EXPECT_EQ(t.screen.column(), before.column());
    EXPECT_EQ(t.screen.cursorVisible(), before.cursorVisible());
    EXPECT_EQ(t.screen.foreground(), 4);
    EXPECT_EQ(t.screen.background(), 8);
    // What is written next goes where it would have gone.
    t.screen.write("next");
    // The same text goes to the untouched copy, so a cursor restored in the wrong place after the
    // full row makes the two screens differ.
    before.write("next");
    EXPECT_EQ(t.screen.dump(), before.dump());
}

TEST_P(KeysPageDuringPlayTest, QuestionMarkIsAKeyOfPlayThatLeavesTheBallAsDrawn) {
    ScriptedApp t(GetParam());
    MatchState match;
    match.outcome = "2";
    match.fastMode = 1;
    // "F" is chosen because it switches fast mode during play: if the page let it through,
    // fastMode would not stay at 1.
    t.keys.when("THE KEYS").type("F");
    EXPECT_TRUE(actOnSharedKey(t.app, match, '?'));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    // The outcome stands for a ball already drawn, and looking at the keys must not change it.
    EXPECT_EQ(match.outcome, "2");
    EXPECT_EQ(match.fastMode, 1) << "the key that ends the page is not a key of play";
    EXPECT_EQ(match.quitRequested, 0);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, KeysPageDuringPlayTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
