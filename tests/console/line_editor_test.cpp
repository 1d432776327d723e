/*
 * Checks the one-line text field and the number field built for the same kind of entry, by
 * scripting keys and looking at the result, the way the edit ended and the screen left behind. A
 * number entry takes digits with blanks around them; anything else brings up a notice on row 24,
 * and after a key the field starts again from its initial value. The ending reported for a number
 * can come from an earlier, refused try.
 */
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

// After every edit the field reads " text " from one column left of it, the rest of the field
// blank, and the cursor is hidden at the start of the next row.
void expectFinishedField(const ScriptedApp& t, const std::string& text, int width) {
    std::string shown = " " + text + " ";
    // The field takes width + 2 columns, one blank on either side. The text must be no longer than
    // the width, since the subtraction is unsigned and would wrap round to a huge count.
    shown += std::string(static_cast<std::size_t>(width + 2) - shown.size(), ' ');
    // String positions count from 0 and screen columns from 1, so kColumn - 2 is the column just
    // left of the field.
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
    EditEnd end;
};

// An extended key is more than one character long, and its scan code goes into the text like a
// typed letter: the left arrow adds "K". In the tab case the "b" is left unread, because the edit
// is over before it.
TEST(LineEditTest, KeysAndHowTheEditEnds) {
    const EditCase cases[] = {
        {"a lone zero opens empty", "0", 3, {"\r"}, "", EditEnd::kEnter},
        {"two zeros stay", "00", 3, {"\r"}, "00", EditEnd::kEnter},
        {"initial text is kept", "ab", 3, {"c", "\r"}, "abc", EditEnd::kEnter},
        {"a full field ignores keys", "", 3, {"a", "b", "c", "d", "\r"}, "abc", EditEnd::kEnter},
        {"backspace removes the last", "", 3, {"a", "b", "c", "\b", "\r"}, "ab", EditEnd::kEnter},
        {"backspace in an empty field", "", 3, {"\b", "\b", "x", "\r"}, "x", EditEnd::kEnter},
        {"escape keeps what was typed", "", 3, {"a", "b", "c", "\x1b"}, "abc", EditEnd::kEscape},
        {"escape in an empty field", "", 3, {"\x1b"}, "", EditEnd::kEscape},
        {"tab ends at once", "", 3, {"a", "\t", "b"}, "a", EditEnd::kTab},
        {"an extended key adds its scan code",
         "",
         3,
         {"a", keys::kLeft, "\r"},
         "aK",
         EditEnd::kEnter},
        {"an initial text longer than the field is cut",
         "abcdef",
         3,
         {"\r"},
         "abc",
         EditEnd::kEnter},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        // Entries are pressed as whole keys, not typed letter by letter, so the code of an
        // extended key can stand in the list.
        for (const std::string& key : c.keys)
            t.keys.press(key);

        const EditedLine edit = lineEdit(t.app, kRow, kColumn, c.width, c.initial);

        EXPECT_EQ(edit.text, c.result);
        EXPECT_EQ(edit.end, c.end);
        EXPECT_EQ(edit.escaped(), c.end == EditEnd::kEscape);
        expectFinishedField(t, c.result, c.width);
    }
}

TEST(LineEditTest, EachEditTellsHowItselfEnded) {
    ScriptedApp t;
    t.keys.type("ab\t");
    // The tab must end this edit and leave nothing over for the next one, which reports its own
    // ending.
    EXPECT_EQ(lineEdit(t.app, kRow, kColumn, 5, "").end, EditEnd::kTab);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    t.keys.type("c\r");
    EXPECT_EQ(lineEdit(t.app, kRow, kColumn, 5, "").end, EditEnd::kEnter);
}

TEST(LineEditTest, FreeRoomShowsAsDots) {
    ScriptedApp t;
    // Keys are tied to what the field shows. The "d" finds it full and leaves " abc " standing,
    // and the backspace then turns the last place back into a dot.
    t.keys.when(" ... ").type("abc");
    t.keys.when(" abc ").type("d");
    t.keys.when(" abc ").press(keys::kBackspace);
    t.keys.when(" ab. ").press(keys::kEnter);
    EXPECT_EQ(lineEdit(t.app, kRow, kColumn, 3, "").text, "ab");
}

struct NumberCase {
    const char* what;
    int initial;
    std::string typed;
    int value;
    EditEnd end;
};

// An empty field counts as 0, and an initial 0 opens as an empty field, so the digit typed next
// stands alone. Escape does not cancel: it takes the number typed and is reported as enter.
TEST(NumberEntryTest, DigitsWithBlanksAroundThem) {
    const NumberCase cases[] = {
        {"zero and enter at once", 0, "\r", 0, EditEnd::kEnter},
        {"initial value and enter", 12, "\r", 12, EditEnd::kEnter},
        {"a digit", 0, "7\r", 7, EditEnd::kEnter},
        {"a blank before the digit", 0, " 5\r", 5, EditEnd::kEnter},
        {"a digit before a blank", 0, "5 \r", 5, EditEnd::kEnter},
        {"everything removed", 12, "\b\b\r", 0, EditEnd::kEnter},
        {"escape acts as enter", 0, "8\x1b", 8, EditEnd::kEnter},
        {"tab", 0, "9\t", 9, EditEnd::kTab},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        t.keys.type(c.typed);
        const EnteredNumber entered = numberEntry(t.app, kRow, kColumn, 2, c.initial);
        EXPECT_EQ(entered.value, c.value);
        EXPECT_EQ(entered.end, c.end);
        EXPECT_EQ(t.keys.keysLeft(), 0u);
        // Row 24 is where the notice would stand, so a blank row shows that the entry was not
        // refused.
        EXPECT_EQ(t.row(24), std::string(80, ' '));
    }
}

TEST(NumberEntryTest, NonDigitsAreRefusedAndTheFieldStartsAgain) {
    ScriptedApp t;
    // The space after the notice dismisses it, and the field comes back empty, without the 5 typed
    // before.
    t.keys.type("5x\r");
    t.keys.when("Input Numbers Only").type(" ");
    t.keys.when(" .. ").type("7\r");
    EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 2, 0).value, 7);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(t.row(24), std::string(80, ' '));
}

TEST(NumberEntryTest, RefusedEntryStartsAgainFromTheInitialValue) {
    ScriptedApp t;
    // The backspace turns 12 into 1 before the "x" spoils it, so finding 12 again shows that the
    // field was refilled and not just kept.
    t.keys.type("\bx\r");
    t.keys.when("Input Numbers Only").type(" ");
    t.keys.when(" 12 ").press(keys::kEnter);
    EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 2, 12).value, 12);
}

// A form that moves on at TAB moves on after the number retyped, however that try ended.
TEST(NumberEntryTest, TabOnARefusedTryStillCountsWhenTheNumberIsTaken) {
    struct Case {
        const char* what;
        std::string refused;
        std::string taken;
        EditEnd end;
    };
    // A tab in either try gives tab as the ending. Escape is not carried over in this way: with
    // enter after it, the result is enter.
    const Case cases[] = {
        {"tab, then enter", "x\t", "7\r", EditEnd::kTab},
        {"tab, then escape", "x\t", "7\x1b", EditEnd::kTab},
        {"enter, then tab", "x\r", "7\t", EditEnd::kTab},
        {"escape, then enter", "x\x1b", "7\r", EditEnd::kEnter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedApp t;
        t.keys.type(c.refused);
        t.keys.when("Input Numbers Only").type(" ");
        t.keys.when(" .. ").type(c.taken);
        const EnteredNumber entered = numberEntry(t.app, kRow, kColumn, 2, 0);
        EXPECT_EQ(entered.value, 7);
        EXPECT_EQ(entered.end, c.end);
        EXPECT_EQ(t.keys.keysLeft(), 0u);
    }
}

TEST(NumberEntryTest, NoticeIsCentredOnRow24) {
    ScriptedApp t;
    t.keys.type("-\r");
    // 30 blanks, the 18 characters of the notice and 32 more blanks fill the row of 80. The minus
    // sign brought it up, as it is not a digit.
    t.keys.when(std::string(30, ' ') + "Input Numbers Only" + std::string(32, ' ')).type(" ");
    t.keys.type("\r");
    numberEntry(t.app, kRow, kColumn, 2, 0);
}

TEST(NumberEntryTest, TooManyDigitsForAWholeNumberStopAtTheLargest) {
    ScriptedApp t;
    // Fourteen nines fit the field but not an int, so the value is held at INT_MAX instead of
    // overflowing.
    t.keys.type("99999999999999\r");
    EXPECT_EQ(numberEntry(t.app, kRow, kColumn, 14, 0).value, INT_MAX);
}

}  // namespace
}  // namespace tv
