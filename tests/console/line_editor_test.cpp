#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../support/scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

constexpr int kRow = 10;
constexpr int kColumn = 20;

// Callers that read endedByTab and endedByEnter set them to -1 before the edit.
void prepareFlags(App& app) {
    app.endedByTab = -1;
    app.endedByEnter = -1;
}

// After every edit the field reads " text " from one column left of it, the rest of the field
// blank, and the cursor is hidden at the start of the next row.
void expectFinishedField(const ScriptedApp& t, const std::string& text, int width) {
    std::string shown = " " + text + " ";
    shown += std::string(static_cast<std::size_t>(width + 2) - shown.size(), ' ');
    EXPECT_EQ(t.row(kRow).substr(kColumn - 2, shown.size()), shown);
    EXPECT_FALSE(t.screen.cursorVisible());
    EXPECT_EQ(t.screen.row(), kRow + 1);
    EXPECT_EQ(t.screen.column(), 1);
}

struct EditCase {
    const char* what;
    std::string initial;
    int width;
    std::vector<std::string> keys;
    std::string result;
    int escapePressed;
    int endedByTab;
    int endedByEnter;
};

TEST(LineEditTest, KeysAndHowTheEditEnds) {
    const EditCase cases[] = {
        {"a lone zero opens empty", "0", 3, {"\r"}, "", -1, -1, 1},
        {"two zeros stay", "00", 3, {"\r"}, "00", -1, -1, 1},
        {"initial text is kept", "ab", 3, {"c", "\r"}, "abc", -1, -1, 1},
        {"a full field ignores keys", "", 3, {"a", "b", "c", "d", "\r"}, "abc", -1, -1, 1},
        {"backspace removes the last", "", 3, {"a", "b", "c", "\b", "\r"}, "ab", -1, -1, 1},
        {"backspace in an empty field", "", 3, {"\b", "\b", "x", "\r"}, "x", -1, -1, 1},
        {"escape keeps what was typed", "", 3, {"a", "b", "c", "\x1b"}, "abc", 1, -1, 1},
        {"tab ends at once", "", 3, {"a", "\t", "b"}, "a", -1, 1, -1},
        {"an extended key adds its scan code", "", 3, {"a", keys::kLeft, "\r"}, "aK", -1, -1, 1},
        {"an initial text longer than the field is cut", "abcdef", 3, {"\r"}, "abc", -1, -1, 1},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        prepareFlags(t.app);
        for (const std::string& key : c.keys)
            t.keys.press(key);

        EXPECT_EQ(lineEdit(t.app, kRow, kColumn, c.width, c.initial), c.result);

        EXPECT_EQ(t.app.escapePressed, c.escapePressed);
        EXPECT_EQ(t.app.endedByTab, c.endedByTab);
        EXPECT_EQ(t.app.endedByEnter, c.endedByEnter);
        expectFinishedField(t, c.result, c.width);
    }
}

TEST(LineEditTest, EndFlagsAreNeverClearedByTheEditor) {
    ScriptedApp t;
    t.keys.type("ab\t");
    lineEdit(t.app, kRow, kColumn, 5, "");
    EXPECT_EQ(t.app.endedByTab, 1);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    t.keys.type("c\r");
    lineEdit(t.app, kRow, kColumn, 5, "");
    EXPECT_EQ(t.app.endedByTab, 1);
    EXPECT_EQ(t.app.endedByEnter, 1);
}

TEST(LineEditTest, FreeRoomShowsAsDots) {
    ScriptedApp t;
    t.keys.when(" ... ").type("abc");
    t.keys.when(" abc ").type("d");
    t.keys.when(" abc ").press(keys::kBackspace);
    t.keys.when(" ab. ").press(keys::kEnter);
    EXPECT_EQ(lineEdit(t.app, kRow, kColumn, 3, ""), "ab");
}

struct NumberCase {
    const char* what;
    int initial;
    std::string typed;
    int value;
};

TEST(NumberEntryTest, DigitsWithBlanksAroundThem) {
    const NumberCase cases[] = {
        {"zero and enter at once", 0, "\r", 0},
        {"initial value and enter", 12, "\r", 12},
        {"a digit", 0, "7\r", 7},
        {"a blank before the digit", 0, " 5\r", 5},
        {"a digit before a blank", 0, "5 \r", 5},
        {"everything removed", 12, "\b\b\r", 0},
        {"escape acts as enter", 0, "8\x1b", 8},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        t.keys.type(c.typed);
        EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 2, c.initial), c.value);
        EXPECT_EQ(t.app.escapePressed, -1);
        EXPECT_EQ(t.keys.keysLeft(), 0u);
        EXPECT_EQ(t.row(24), std::string(80, ' '));
    }
}

TEST(NumberEntryTest, NonDigitsAreRefusedAndTheFieldStartsAgain) {
    ScriptedApp t;
    t.keys.type("5x\r");
    t.keys.when("Input Numbers Only").type(" ");
    t.keys.when(" .. ").type("7\r");
    EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 2, 0), 7);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(t.row(24), std::string(80, ' '));
}

TEST(NumberEntryTest, RefusedEntryStartsAgainFromTheInitialValue) {
    ScriptedApp t;
    t.keys.type("\bx\r");
    t.keys.when("Input Numbers Only").type(" ");
    t.keys.when(" 12 ").press(keys::kEnter);
    EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 2, 12), 12);
}

TEST(NumberEntryTest, NoticeIsCentredOnRow24) {
    ScriptedApp t;
    t.keys.type("-\r");
    t.keys.when(std::string(30, ' ') + "Input Numbers Only" + std::string(32, ' ')).type(" ");
    t.keys.type("\r");
    numberEntry(t.app, kRow, kColumn, 2, 0);
}

TEST(NumberEntryTest, TooManyDigitsForAWholeNumberStopAtTheLargest) {
    ScriptedApp t;
    t.keys.type("99999999999999\r");
    EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 14, 0), INT_MAX);
}

}  // namespace
}  // namespace tv
