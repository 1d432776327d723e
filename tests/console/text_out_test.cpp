/*
 * Checks tabs and print zones on two kinds of output that share one interface: LineOut, which
 * gathers text, and ScreenOut, which writes on a Screen. Both run through the table kMoves:
 * written() brings the output to the start column, apply() makes the move, and the test compares
 * the column reached and the blanks left behind.
 */
#include "console/text_out.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"

namespace tv {
namespace {

enum class Move { kColumn10, kColumn5, kNextZone };

struct MoveCase {
    int startColumn;
    Move move;
    int endColumn;
    bool onNewLine;
};

void apply(TextOut& out, Move move) {
    switch (move) {
        case Move::kColumn10:
            tabToColumn(out, 10);
            break;
        case Move::kColumn5:
            tabToColumn(out, 5);
            break;
        case Move::kNextZone:
            nextPrintZone(out);
            break;
    }
}

// Zones start every 14 columns: 1, 15, 29, 43, 57, 71. A move from 60 reaches 71, but from 71
// onwards no zone is left and the next line begins. A tab to a column already passed, as from 13
// to 10, also goes to the next line.
const MoveCase kMoves[] = {
    {4, Move::kColumn10, 10, false},
    {10, Move::kColumn10, 10, false},
    {13, Move::kColumn10, 10, true},
    // A full screen row waits at its end; the new line is the next row.
    {81, Move::kColumn5, 5, true},
    {1, Move::kNextZone, 15, false},
    {15, Move::kNextZone, 29, false},
    {20, Move::kNextZone, 29, false},
    {60, Move::kNextZone, 71, false},
    {71, Move::kNextZone, 1, true},
    {80, Move::kNextZone, 1, true},
    {81, Move::kNextZone, 1, true},
};

std::string written(const MoveCase& c) {
    // One character fewer than the column: start column 81 means a full row of 80.
    return std::string(static_cast<std::size_t>(c.startColumn - 1), 'x');
}

TEST(TextOutTest, ColumnsAndPrintZonesInTranscriptLines) {
    for (const MoveCase& c : kMoves) {
        LineOut out;
        out.write(written(c));
        apply(out, c.move);
        // On a new line the blanks count from column 1, otherwise from the start column; a tab to
        // the column already held writes none.
        std::string blanks = c.onNewLine ? "\r\n" + std::string(c.endColumn - 1, ' ')
                                         : std::string(c.endColumn - c.startColumn, ' ');
        EXPECT_EQ(out.text(), written(c) + blanks) << "from column " << c.startColumn;
        EXPECT_EQ(out.column(), c.endColumn) << "from column " << c.startColumn;
    }
}

TEST(TextOutTest, ColumnsAndPrintZonesOverwriteTheScreenWithBlanks) {
    for (const MoveCase& c : kMoves) {
        Screen screen;
        // Both rows are filled with marks first, so a move that only shifted the cursor without
        // writing blanks would leave them showing.
        for (int row : {5, 6}) {
            screen.locate(row, 1);
            screen.write(std::string(80, '#'));
        }
        screen.locate(5, 1);
        ScreenOut out(screen);
        out.write(written(c));
        apply(out, c.move);
        int row = c.onNewLine ? 6 : 5;
        // After a line change, the blanks to check begin at the left edge of row 6.
        int firstBlank = c.onNewLine ? 1 : c.startColumn;
        EXPECT_EQ(screen.row(), row) << "from column " << c.startColumn;
        EXPECT_EQ(out.column(), c.endColumn) << "from column " << c.startColumn;
        EXPECT_EQ(screen.rowText(row).substr(firstBlank - 1, c.endColumn - firstBlank),
                  std::string(c.endColumn - firstBlank, ' '))
            << "from column " << c.startColumn;
    }
}

TEST(TextOutTest, ATabFarAlongATranscriptLineWritesEveryBlank) {
    for (int column : {2, 128, 129, 130, 300}) {
        SCOPED_TRACE(column);
        LineOut out;
        out.write("x");
        tabToColumn(out, column);
        out.write("y");
        // The x takes column 1 and the y the target column, which leaves column - 2 blanks between
        // them: none for 2, 298 for 300. A transcript line does not wrap at 80.
        EXPECT_EQ(out.text(), "x" + std::string(static_cast<std::size_t>(column - 2), ' ') + "y");
        EXPECT_EQ(out.column(), column + 1);
    }
}

}  // namespace
}  // namespace tv
