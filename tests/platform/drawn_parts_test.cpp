#include "platform/drawn_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tv {
namespace {

constexpr std::size_t kPart = 0;
constexpr std::size_t kOtherPart = 1;

// Whether part `part` is to be drawn from the inputs `value` and `text`.
bool changed(DrawnParts& shown, std::size_t part, int value, std::string_view text) {
    shown.beginPart(part);
    shown.addInput(value);
    shown.addInput(text);
    return shown.partChanged();
}

// A board of two parts drawn once on row 2, from 7 and "abc", and 1 and "x", and remembered.
struct Board {
    Board() { draw(7, "abc"); }

    // Takes both parts again; returns whether the first was drawn.
    bool draw(int value, std::string_view text) {
        shown.lookAt(screen);
        const bool drawn = changed(shown, kPart, value, text);
        if (drawn) {
            screen.locate(2, 10);
            screen.write(text);
        }
        if (changed(shown, kOtherPart, 1, "x")) {
            screen.locate(2, 40);
            screen.write("x");
        }
        shown.remember(screen);
        return drawn;
    }

    Screen screen;
    DrawnParts shown;
};

TEST(DrawnPartsTest, APartNeverDrawnIsDrawn) {
    Screen screen;
    DrawnParts shown;
    shown.lookAt(screen);
    EXPECT_TRUE(changed(shown, kPart, 0, ""));
}

TEST(DrawnPartsTest, TheSameInputsOverUntouchedRowsAreNotDrawnAgain) {
    Board b;
    b.screen.locate(7, 1);
    b.screen.write("below the board's rows");
    EXPECT_FALSE(b.draw(7, "abc"));
    EXPECT_FALSE(b.draw(7, "abc"));
}

TEST(DrawnPartsTest, OtherInputsAreDrawnAndOnlyThatPart) {
    Board b;
    EXPECT_TRUE(b.draw(8, "abc"));
    EXPECT_TRUE(b.draw(8, "abd"));
    EXPECT_TRUE(b.draw(8, "ab"));
    // The same bytes split differently between two texts are other inputs.
    b.shown.lookAt(b.screen);
    b.shown.beginPart(kPart);
    b.shown.addInput(8);
    b.shown.addInput("a");
    b.shown.addInput("b");
    EXPECT_TRUE(b.shown.partChanged());
    b.shown.remember(b.screen);
    // The other part's inputs never changed.
    b.shown.lookAt(b.screen);
    EXPECT_FALSE(changed(b.shown, kOtherPart, 1, "x"));
}

// Texts of every length up to past the short ones, with any one character changed.
TEST(DrawnPartsTest, ATextChangedInAnyOneCharacterIsDrawn) {
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::string text(length, 'a');
        for (std::size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(std::to_string(length) + " " + std::to_string(at));
            Board b;
            EXPECT_TRUE(b.draw(7, text));
            std::string changedText = text;
            changedText[at] = 'b';
            EXPECT_TRUE(b.draw(7, changedText));
            EXPECT_FALSE(b.draw(7, changedText));
        }
    }
}

TEST(DrawnPartsTest, ACellOfTheRowsChangedInItsCharacterOrColoursDrawsEveryPart) {
    for (bool coloursOnly : {false, true}) {
        SCOPED_TRACE(coloursOnly);
        Board b;
        b.screen.locate(6, 80);
        if (coloursOnly) b.screen.setColours(7, 1);
        b.screen.writeChar(coloursOnly ? ' ' : '#');
        b.shown.lookAt(b.screen);
        EXPECT_TRUE(changed(b.shown, kPart, 7, "abc"));
        EXPECT_TRUE(changed(b.shown, kOtherPart, 1, "x"));
    }
}

// The parts drawn again are kept with the rows they left, as are the rows of a drawing in which
// nothing was drawn but the cursor moved.
TEST(DrawnPartsTest, TheRowsAreKeptAsEachDrawingLeavesThem) {
    Board b;
    EXPECT_TRUE(b.draw(8, "abcd"));
    b.screen.locate(20, 1);
    EXPECT_FALSE(b.draw(8, "abcd"));
    EXPECT_FALSE(b.draw(8, "abcd"));
}

TEST(DrawnPartsTest, InputsTooManyToKeepAreAlwaysDrawn) {
    const std::string longText(DrawnParts::kPartInputBytes, 'x');
    Board b;
    EXPECT_TRUE(b.draw(7, longText));
    EXPECT_TRUE(b.draw(7, longText));
    EXPECT_TRUE(b.draw(7, "abc"));
    EXPECT_FALSE(b.draw(7, "abc"));
}

// An unchanged screen is taken on its version alone; another screen that happens to stand at
// the same version is looked at cell by cell.
TEST(DrawnPartsTest, AnotherScreenAtTheSameVersionIsComparedByItsCells) {
    Board b;
    Screen other;
    other.locate(2, 10);
    other.write("ABC");
    other.locate(2, 40);
    other.write("x");
    ASSERT_EQ(other.version(), b.screen.version());
    b.shown.lookAt(other);
    EXPECT_TRUE(changed(b.shown, kPart, 7, "abc"));
}

TEST(DrawnPartsTest, AForgottenBoardIsDrawnWhole) {
    Board b;
    b.shown.forget();
    b.shown.lookAt(b.screen);
    EXPECT_TRUE(changed(b.shown, kPart, 7, "abc"));
    EXPECT_TRUE(changed(b.shown, kOtherPart, 1, "x"));
}

TEST(DrawnPartsTest, APartBeyondTheMostIsRefused) {
    DrawnParts shown;
    EXPECT_THROW(shown.beginPart(DrawnParts::kMostParts), std::out_of_range);
}

}  // namespace
}  // namespace tv
