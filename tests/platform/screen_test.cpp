#include "platform/screen.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(ScreenTest, FullRowLeavesCursorWaitingAtItsEnd) {
    Screen screen;
    screen.locate(3, 1);
    screen.write(std::string(80, 'x'));
    EXPECT_EQ(screen.row(), 3);
    EXPECT_EQ(screen.column(), 81);
    screen.write("y");
    EXPECT_EQ(screen.row(), 4);
    EXPECT_EQ(screen.column(), 2);
    EXPECT_EQ(screen.cell(4, 1).ch, 'y');
}

TEST(ScreenTest, LineBreakFromWaitingCursorMovesDownOneRowOnly) {
    Screen screen;
    screen.locate(3, 71);
    screen.write("0123456789");
    screen.newLine();
    EXPECT_EQ(screen.row(), 4);
    EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenTest, LineBreakOnLastRowScrollsWithCurrentBackground) {
    Screen screen;
    screen.locate(1, 1);
    screen.write("top");
    screen.locate(25, 1);
    screen.write("bottom");
    screen.setColours(7, 1);
    screen.newLine();
    EXPECT_EQ(screen.row(), 25);
    EXPECT_EQ(screen.rowText(24).substr(0, 6), "bottom");
    EXPECT_EQ(screen.rowText(1).substr(0, 3), "   ");
    EXPECT_EQ(screen.cell(25, 1).bg, 1);
}

TEST(ScreenTest, CharacterAfterFullLastRowScrolls) {
    Screen screen;
    screen.locate(25, 1);
    screen.write(std::string(80, 'a'));
    EXPECT_EQ(screen.row(), 25);
    screen.write("b");
    EXPECT_EQ(screen.rowText(24), std::string(80, 'a'));
    EXPECT_EQ(screen.rowText(25).substr(0, 2), "b ");
}

TEST(ScreenTest, ClearFillsWithCurrentColoursAndHomesCursor) {
    Screen screen;
    screen.setColours(2, 4);
    screen.locate(10, 10);
    screen.clear();
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.cell(25, 80), (Screen::Cell{' ', 2, 4}));
}

TEST(ScreenTest, WrittenCellsTakeCurrentColours) {
    Screen screen;
    screen.setColours(0, 7);
    screen.locate(5, 10);
    screen.write("\xDB");
    EXPECT_EQ(screen.cell(5, 10), (Screen::Cell{0xDB, 0, 7}));
}

}  // namespace
}  // namespace tv
