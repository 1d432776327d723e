#pragma once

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

    Screen();

    void clear();
    void locate(int row, int column);
    void write(std::string_view text) {
        // Short texts that end before the row's last column, most of what is written, are
        // stored here without a call.
        const std::size_t n = text.size();
        if (n <= kShortText && !waiting_ && static_cast<int>(n) <= kColumns - column_) {
            Cell* cell = cursorCell();
            const std::uint32_t colours = colourWord();
            for (std::size_t i = 0; i < n; ++i)
                storeCell(cell + i, colours | static_cast<std::uint8_t>(text[i]));
            column_ += static_cast<int>(n);
            version_ += n;
            return;
        }
        writeRuns(text);
    }
    void writeChar(std::uint8_t ch);
    // The character `count` times, as write() would write a text of them.
    void fill(std::uint8_t ch, int count);
    void newLine();
    void setColours(int fg, int bg);
    void showCursor(bool visible) { cursorVisible_ = visible; }

    int row() const { return row_; }
    // The column the next character goes to: 81 while the cursor waits at the end of a full row.
    int column() const { return waiting_ ? kColumns + 1 : column_; }
    bool cursorVisible() const { return cursorVisible_; }
    int foreground() const { return fg_; }
    int background() const { return bg_; }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // The row's 80 bytes, trailing blanks included.
    std::string rowText(int row) const;
    // Every row with its trailing blanks removed, joined by line breaks: for test failures.
    std::string dump() const;
    bool contains(std::string_view text) const;

    // Counts every change, so a mirror can tell whether it has anything new to show.
    std::uint64_t version() const { return version_; }

  private:
    static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    void scrollUp();
    static constexpr std::size_t kShortText = 8;

    // Room on the cursor's row, starting the next row first when a full one waits.
    std::size_t roomOnRow();
    Cell* cursorCell() { return &cells_[static_cast<std::size_t>(index(row_, column_))]; }
    // The current colours in a cell's word, its character byte clear.
    std::uint32_t colourWord() const {
        return static_cast<std::uint32_t>(fg_) << 8 | static_cast<std::uint32_t>(bg_) << 16;
    }
    static void storeCell(Cell* cell, std::uint32_t word) {
        std::memcpy(static_cast<void*>(cell), &word, sizeof word);
    }
    void writeRuns(std::string_view text);
    // Moves the cursor on past `run` cells just written of the `room` left on its row,
    // leaving it waiting when the row is full.
    void advance(std::size_t run, std::size_t room);

    std::array<Cell, kRows * kColumns> cells_{};
    int row_ = 1;
    int column_ = 1;
    bool waiting_ = false;
    bool cursorVisible_ = true;
    std::uint8_t fg_ = 7;
    std::uint8_t bg_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace tv
