/*
 * Checks a text screen of 25 rows and 80 columns, counted from 1, with a cursor, current colours
 * and a version that marks changes. write, writeChar and fill put characters at the cursor, which
 * waits at column 81 after a full row; the next character then starts the row below, scrolling if
 * there is none. putCells and restore set cells without that flow. Several tests bring two screens
 * to the same state by different routes and compare them cell by cell.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tv {
namespace {

TEST(ScreenTest, FullRowLeavesCursorWaitingAtItsEnd) {
    Screen screen;
    screen.locate(3, 1);
    screen.write(std::string(80, 'x'));
    EXPECT_EQ(screen.row(), 3);
    // Column 81 is one past the last cell: the move to the next row is put off until another
    // character comes.
    EXPECT_EQ(screen.column(), 81);
    screen.write("y");
    EXPECT_EQ(screen.row(), 4);
    EXPECT_EQ(screen.column(), 2);
    EXPECT_EQ(screen.cell(4, 1).ch, 'y');
}

TEST(ScreenTest, LineBreakFromWaitingCursorMovesDownOneRowOnly) {
    Screen screen;
    screen.locate(3, 71);
    // Ten characters from column 71 fill the row to column 80 and leave the cursor waiting. If the
    // line break first carried out the pending move and then its own, the cursor would end on row
    // 5.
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
    // The scroll moves each row up by one: "bottom" goes from row 25 to 24, "top" is lost, and the
    // fresh last row takes background 1.
    EXPECT_EQ(screen.rowText(24).substr(0, 6), "bottom");
    EXPECT_EQ(screen.rowText(1).substr(0, 3), "   ");
    EXPECT_EQ(screen.cell(25, 1).bg, 1);
}

TEST(ScreenTest, CharacterAfterFullLastRowScrolls) {
    Screen screen;
    screen.locate(25, 1);
    screen.write(std::string(80, 'a'));
    // Filling the last row does not scroll by itself, so the bottom right cell can be used without
    // losing the top row.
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
    // A cell lists its character, then foreground, then background.
    EXPECT_EQ(screen.cell(25, 80), (Screen::Cell{' ', 2, 4}));
}

TEST(ScreenTest, WrittenCellsTakeCurrentColours) {
    Screen screen;
    screen.setColours(0, 7);
    screen.locate(5, 10);
    // 0xDB is above 127 and would be negative as a signed char; the cell has to hold it as the
    // unsigned value 219.
    screen.write("\xDB");
    EXPECT_EQ(screen.cell(5, 10), (Screen::Cell{0xDB, 0, 7}));
}

// fill() is the write of a text of one repeated character, wherever it starts and ends.
struct FillCase {
    const char* name;
    int row;
    int column;
    int count;
};

class ScreenFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ScreenFillTest, LeavesTheScreenAsWritingTheCharactersWould) {
    const FillCase& c = GetParam();
    Screen written;
    Screen filled;
    for (Screen* screen : {&written, &filled}) {
        screen->locate(25, 1);
        // Text on the last row, written before the colours change, gives the case that scrolls
        // something to move, with colours that differ from the run's.
        screen->write("last row");
        screen->setColours(3, 5);
        screen->locate(c.row, c.column);
    }
    written.write(std::string(static_cast<std::size_t>(c.count), '#'));
    filled.fill('#', c.count);
    EXPECT_EQ(filled.dump(), written.dump());
    EXPECT_EQ(filled.row(), written.row());
    EXPECT_EQ(filled.column(), written.column());
    // fill must also count its changes as write does, not just leave the same cells.
    EXPECT_EQ(filled.version(), written.version());
    for (int r = 1; r <= Screen::kRows; ++r) {
        for (int col = 1; col <= Screen::kColumns; ++col)
            ASSERT_EQ(filled.cell(r, col), written.cell(r, col)) << r << "," << col;
    }
}

// The runs cover each way of meeting a row's end. From column 70, 30 characters put 11 on row 4
// and 19 on row 5; from column 5, 250 split into 76, 80, 80 and 14. The last run puts 21 on row
// 25, scrolls, and puts 29 on the new row.
INSTANTIATE_TEST_SUITE_P(Runs, ScreenFillTest,
                         ::testing::Values(FillCase{"Nothing", 4, 10, 0},
                                           FillCase{"WithinTheRow", 4, 10, 16},
                                           FillCase{"ToTheEndOfTheRow", 4, 1, 80},
                                           FillCase{"OnIntoTheNextRow", 4, 70, 30},
                                           FillCase{"OverSeveralRows", 2, 5, 250},
                                           FillCase{"PastTheLastRow", 25, 60, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Long texts are stored many cells at a time; every byte value must land as writeChar puts it.
TEST(ScreenTest, LongTextLeavesTheCellsWritingEachCharacterWould) {
    std::string text;
    // 37 shares no factor with 256, so any 256 steps in a row give each byte value once, and 700
    // steps go through all of them more than twice.
    for (int i = 0; i < 700; ++i)
        text += static_cast<char>((i * 37 + 11) % 256);
    // These starts leave 80, 76, 18 and 1 cells in the first row, so a block of cells meets the
    // row's end at different points.
    for (int start : {1, 5, 63, 80}) {
        SCOPED_TRACE(start);
        Screen whole;
        Screen byChar;
        for (Screen* screen : {&whole, &byChar}) {
            screen->setColours(14, 9);
            screen->locate(3, start);
        }
        whole.write(text);
        for (char c : text)
            byChar.writeChar(static_cast<std::uint8_t>(c));
        EXPECT_EQ(whole.row(), byChar.row());
        EXPECT_EQ(whole.column(), byChar.column());
        for (int r = 1; r <= Screen::kRows; ++r) {
            for (int col = 1; col <= Screen::kColumns; ++col)
                ASSERT_EQ(whole.cell(r, col), byChar.cell(r, col)) << r << "," << col;
        }
    }
}

TEST(ScreenTest, WriteAfterAFillWaitingAtTheRowEndStartsTheNextRow) {
    Screen screen;
    screen.locate(7, 61);
    // Twenty blanks from column 61 end exactly at column 80, so fill must leave the cursor waiting
    // just as write does.
    screen.fill(' ', 20);
    EXPECT_EQ(screen.column(), 81);
    screen.write("x");
    EXPECT_EQ(screen.row(), 8);
    EXPECT_EQ(screen.cell(8, 1).ch, 'x');
}

TEST(ScreenTest, PutCellsKeepTheirColoursAreCutAtTheRowsEndAndLeaveTheCursor) {
    Screen screen;
    screen.locate(10, 5);
    const Screen::Cell cells[] = {{'a', 14, 9}, {'b', 1, 2}, {'c', 3, 4}};
    const std::uint64_t before = screen.version();
    // Only columns 79 and 80 are left for three cells. The third is dropped rather than carried on
    // to row 5, where the cell keeps its blank and default colours.
    screen.putCells(4, 79, cells, 3);
    EXPECT_EQ(screen.cell(4, 79), (Screen::Cell{'a', 14, 9}));
    EXPECT_EQ(screen.cell(4, 80), (Screen::Cell{'b', 1, 2}));
    EXPECT_EQ(screen.cell(5, 1), (Screen::Cell{' ', 7, 0}));
    EXPECT_EQ(screen.row(), 10);
    EXPECT_EQ(screen.column(), 5);
    EXPECT_NE(screen.version(), before);
}

// Which rows each way of changing the screen counts as changed; moving the cursor and setting
// the colours change no row.
TEST(ScreenTest, EachChangeCountsTheRowsItChanges) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so a change can work
        // only on the screen it is given.
        void (*change)(Screen&);
        int firstChanged;  // 0: none
        int lastChanged;
    };
    // A row counts as changed by being set, not by looking different: blanks filled over blanks,
    // and a restore of what is already there, both count.
    const Case cases[] = {
        {"Locate", [](Screen& s) { s.locate(5, 5); }, 0, 0},
        {"Colours", [](Screen& s) { s.setColours(1, 2); }, 0, 0},
        {"Write", [](Screen& s) { s.write("abc"); }, 3, 3},
        {"WriteNothing", [](Screen& s) { s.write(""); }, 0, 0},
        {"WriteOnOverTheRowBelow", [](Screen& s) { s.write(std::string(100, 'x')); }, 3, 4},
        {"WriteChar", [](Screen& s) { s.writeChar('x'); }, 3, 3},
        {"Fill", [](Screen& s) { s.fill(' ', 10); }, 3, 3},
        {"FillOnOverTheRowBelow", [](Screen& s) { s.fill('-', 81); }, 3, 4},
        {"PutCells",
         [](Screen& s) {
             const Screen::Cell cell{'a', 1, 2};
             s.putCells(8, 1, &cell, 1);
         },
         8, 8},
        {"LineBreak", [](Screen& s) { s.newLine(); }, 0, 0},
        {"RestoreWhatWasSaved", [](Screen& s) { s.restore(s.save()); }, 1, Screen::kRows},
        {"Clear", [](Screen& s) { s.clear(); }, 1, Screen::kRows},
        {"Scroll",
         [](Screen& s) {
             // With the cursor on the last row the line break has to scroll, which moves all the
             // rows; the plain LineBreak case only moves the cursor.
             s.locate(Screen::kRows, 1);
             s.newLine();
         },
         1, Screen::kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        // The expected rows depend on this start. 21 cells are left on row 3, so 100 characters
        // put 79 on row 4, and 81 put 60 there.
        screen.locate(3, 60);
        const std::uint64_t before = screen.version();
        c.change(screen);
        // Each row is asked about alone, so a change reported for a neighbouring row would show
        // up.
        for (int row = 1; row <= Screen::kRows; ++row) {
            const bool changed =
                c.firstChanged != 0 && row >= c.firstChanged && row <= c.lastChanged;
            EXPECT_EQ(screen.rowsChangedSince(before, row, row), changed) << row;
        }
        EXPECT_EQ(screen.rowsChangedSince(before, 1, Screen::kRows), c.firstChanged != 0);
    }
}

TEST(ScreenTest, RestorePutsBackTheCellsTheCursorAndTheColoursThatWereSaved) {
    Screen screen;
    screen.setColours(14, 9);
    screen.locate(7, 1);
    // A full row leaves the cursor waiting at column 81, a position that restore has to bring back
    // as it was.
    screen.write(std::string(80, '*'));
    screen.showCursor(false);
    // The current colours now differ from those of the cells just written, so they cannot be
    // restored by reading them off the cells.
    screen.setColours(4, 8);
    // A second record, made by copying the screen instead of calling save, to compare the restored
    // cells with.
    const Screen kept = screen;
    const Screen::Saved saved = screen.save();

    screen.setColours(7, 0);
    screen.clear();
    screen.write("a page over it all");
    screen.showCursor(true);
    screen.restore(saved);

    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column)
            ASSERT_EQ(screen.cell(row, column), kept.cell(row, column)) << row << "," << column;
    }
    EXPECT_EQ(screen.row(), 7);
    EXPECT_EQ(screen.column(), Screen::kColumns + 1) << "still waiting at the end of the row";
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(screen.foreground(), 4);
    EXPECT_EQ(screen.background(), 8);
}

}  // namespace
}  // namespace tv
