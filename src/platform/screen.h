#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tv {

// The 80x25 text screen as data. Text is code page 437 bytes; rows and columns count from 1.
// Writing follows the DOS console: a row written up to column 80 leaves the cursor waiting at its
// end (the next character starts the next row, and a line break from there moves down one row
// only); a line break on the last row scrolls the screen up; clearing fills with the current
// background. The terminal only mirrors this object.
class Screen {
  public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;

    // Four bytes with its padding, so that a run of text is stored a word a cell.
    struct alignas(4) Cell {
        std::uint8_t ch = ' ';
        std::uint8_t fg = 7;
        std::uint8_t bg = 0;
        bool operator==(const Cell&) const = default;
    };

    // Everything the screen shows and where its writing stands: the cells, the cursor and
    // the current colours.
    struct Saved {
        std::array<Cell, kRows * kColumns> cells;
        int row;
        int column;
        bool waiting;
        bool cursorVisible;
        std::uint8_t fg;
        std::uint8_t bg;
    };

    Screen();

    Saved save() const { return Saved{cells_, row_, column_, waiting_, cursorVisible_, fg_, bg_}; }
    // Puts back what `save` kept. Every row counts as changed, so that a mirror shows it again
    // and a board drawn in parts looks at its rows before it takes them to stand.
    void restore(const Saved& saved) {
        cells_ = saved.cells;
        row_ = saved.row;
        column_ = saved.column;
        waiting_ = saved.waiting;
        cursorVisible_ = saved.cursorVisible;
        fg_ = saved.fg;
        bg_ = saved.bg;
        everyRowChanged();
    }

    void clear();
    void locate(int row, int column) {
        row_ = std::clamp(row, 1, kRows);
        column_ = std::clamp(column, 1, kColumns);
        waiting_ = false;
        ++version_;
    }
    void write(std::string_view text) {
        // A text that fits on the cursor's row, most of what is written, is stored here without
        // the row-by-row loop.
        const std::size_t n = text.size();
        const std::size_t room = roomLeft();
        if (!waiting_ && n <= room) {
            Cell* cell = cursorCell();
            const std::uint32_t colours = colourWord();
            if (n <= kShortText) {
                for (std::size_t i = 0; i < n; ++i)
                    storeCell(cell + i, colours | static_cast<std::uint8_t>(text[i]));
            } else {
                storeText(cell, text.data(), colours, n);
            }
            advance(n, room);
            return;
        }
        writeRuns(text);
    }
    void writeChar(std::uint8_t ch) {
        if (waiting_) roomOnRow();
        storeCell(cursorCell(), colourWord() | ch);
        rowChanged(row_);
        if (column_ == kColumns) {
            waiting_ = true;
        } else {
            ++column_;
        }
    }
    // The character `count` times, as write() would write a text of them.
    void fill(std::uint8_t ch, int count) {
        const std::size_t room = roomLeft();
        if (!waiting_ && count > 0 && static_cast<std::size_t>(count) <= room) {
            const auto n = static_cast<std::size_t>(count);
            storeSame(cursorCell(), colourWord() | ch, n);
            advance(n, room);
            return;
        }
        fillRuns(ch, count);
    }
    // Cells with their own colours from row, column on along the row, cut at its end. The
    // cursor stays where it is.
    void putCells(int row, int column, const Cell* cells, std::size_t count) {
        row = std::clamp(row, 1, kRows);
        column = std::clamp(column, 1, kColumns);
        count = std::min(count, static_cast<std::size_t>(kColumns + 1 - column));
        std::memcpy(static_cast<void*>(&cells_[static_cast<std::size_t>(index(row, column))]),
                    cells, count * sizeof(Cell));
        rowChanged(row);
    }
    void newLine() {
        startNextRow();
        ++version_;
    }
    void setColours(int fg, int bg) {
        fg_ = static_cast<std::uint8_t>(fg & 15);
        bg_ = static_cast<std::uint8_t>(bg & 15);
    }
    void showCursor(bool visible) { cursorVisible_ = visible; }

    int row() const { return row_; }
    // The column the next character goes to: 81 while the cursor waits at the end of a full row.
    int column() const { return waiting_ ? kColumns + 1 : column_; }
    bool cursorVisible() const { return cursorVisible_; }
    int foreground() const { return fg_; }
    int background() const { return bg_; }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // The row's 80 cells, column 1 first.
    const Cell* rowCells(int row) const { return &cells_[static_cast<std::size_t>(index(row, 1))]; }
    // The row's 80 bytes, trailing blanks included.
    std::string rowText(int row) const;
    // Every row with its trailing blanks removed, joined by line breaks: for test failures.
    std::string dump() const;
    bool contains(std::string_view text) const;

    // Counts every change, so a mirror can tell whether it has anything new to show.
    std::uint64_t version() const { return version_; }
    // True when a cell of the rows from `firstRow` to `lastRow` may have changed since the
    // screen stood at `version`.
    bool rowsChangedSince(std::uint64_t version, int firstRow, int lastRow) const {
        for (int row = firstRow; row <= lastRow; ++row) {
            if (rowChangedAt_[static_cast<std::size_t>(row - 1)] > version) return true;
        }
        return false;
    }

  private:
    static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    // Counts a change of the row's cells.
    void rowChanged(int row) { rowChangedAt_[static_cast<std::size_t>(row - 1)] = ++version_; }
    // Counts a change of every row.
    void everyRowChanged() { rowChangedAt_.fill(++version_); }
    void scrollUp();
    static constexpr std::size_t kShortText = 8;

    // The cells from the cursor to the end of its row.
    std::size_t roomLeft() const { return static_cast<std::size_t>(kColumns + 1 - column_); }
    // Room on the cursor's row, starting the next row first when a full one waits.
    std::size_t roomOnRow();
    // Column 1 of the row below, scrolling the screen up from the last row.
    void startNextRow() {
        waiting_ = false;
        column_ = 1;
        if (row_ == kRows) {
            scrollUp();
        } else {
            ++row_;
        }
    }
    Cell* cursorCell() { return &cells_[static_cast<std::size_t>(index(row_, column_))]; }
    // The current colours in a cell's word, its character byte clear.
    std::uint32_t colourWord() const {
        return static_cast<std::uint32_t>(fg_) << 8 | static_cast<std::uint32_t>(bg_) << 16;
    }
    static void storeCell(Cell* cell, std::uint32_t word) {
        std::memcpy(static_cast<void*>(cell), &word, sizeof word);
    }
    // `count` cells of one word.
    static void storeSame(Cell* cell, std::uint32_t word, std::size_t count);
    // The characters of `text` in `count` cells of the given colours.
    static void storeText(Cell* cell, const char* text, std::uint32_t colours, std::size_t count);
    // The general cases, a row at a time: a text or a fill that runs past the cursor's row or
    // starts where a full row waits.
    void writeRuns(std::string_view text);
    void fillRuns(std::uint8_t ch, int count);
    // Moves the cursor on past `run` cells just written of the `room` left on its row,
    // leaving it waiting when the row is full.
    void advance(std::size_t run, std::size_t room) {
        // The last cell of a row leaves the cursor waiting, as a single character would.
        if (run == room) {
            column_ = kColumns;
            waiting_ = true;
        } else {
            column_ += static_cast<int>(run);
        }
        version_ += run;
        rowChangedAt_[static_cast<std::size_t>(row_ - 1)] = version_;
    }

    std::array<Cell, kRows * kColumns> cells_{};
    int row_ = 1;
    int column_ = 1;
    bool waiting_ = false;
    bool cursorVisible_ = true;
    std::uint8_t fg_ = 7;
    std::uint8_t bg_ = 0;
    std::uint64_t version_ = 0;
    // The version each row's cells last changed at.
    std::array<std::uint64_t, kRows> rowChangedAt_{};
};

}  // namespace tv
