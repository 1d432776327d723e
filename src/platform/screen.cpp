#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tv {

Screen::Screen() {
    clear();
}

void Screen::clear() {
    cells_.fill(Cell{' ', fg_, bg_});
    row_ = 1;
    column_ = 1;
    waiting_ = false;
    ++version_;
}

void Screen::locate(int row, int column) {
    row_ = std::clamp(row, 1, kRows);
    column_ = std::clamp(column, 1, kColumns);
    waiting_ = false;
    ++version_;
}

namespace {

static_assert(sizeof(Screen::Cell) == 4 && std::endian::native == std::endian::little,
              "a cell is stored as one little-endian word, the character in its low byte");

// The cell's colours in a word, its character byte clear.
std::uint32_t colourWord(std::uint8_t fg, std::uint8_t bg) {
    return static_cast<std::uint32_t>(fg) << 8 | static_cast<std::uint32_t>(bg) << 16;
}

void storeCell(Screen::Cell* cell, std::uint32_t word) {
    std::memcpy(static_cast<void*>(cell), &word, sizeof word);
}

}  // namespace

std::size_t Screen::roomOnRow() {
    if (waiting_) {
        waiting_ = false;
        column_ = 1;
        if (row_ == kRows) {
            scrollUp();
        } else {
            ++row_;
        }
    }
    return static_cast<std::size_t>(kColumns - column_ + 1);
}

template <typename CharAt>
void Screen::writeRun(std::size_t run, CharAt at) {
    const std::size_t room = static_cast<std::size_t>(kColumns - column_ + 1);
    Cell* cell = &cells_[static_cast<std::size_t>(index(row_, column_))];
    const std::uint32_t colours = colourWord(fg_, bg_);
    for (std::size_t i = 0; i < run; ++i)
        storeCell(cell + i, colours | at(i));
    // The last cell of a row leaves the cursor waiting, as a single character would.
    if (run == room) {
        column_ = kColumns;
        waiting_ = true;
    } else {
        column_ += static_cast<int>(run);
    }
    version_ += run;
}

void Screen::write(std::string_view text) {
    while (!text.empty()) {
        // The part that fits on the cursor's row goes in one run.
        const std::size_t run = std::min(roomOnRow(), text.size());
        const char* chars = text.data();
        writeRun(run, [chars](std::size_t i) { return static_cast<std::uint8_t>(chars[i]); });
        text.remove_prefix(run);
    }
}

void Screen::fill(std::uint8_t ch, int count) {
    auto left = static_cast<std::size_t>(std::max(count, 0));
    while (left > 0) {
        const std::size_t run = std::min(roomOnRow(), left);
        writeRun(run, [ch](std::size_t) { return ch; });
        left -= run;
    }
}

void Screen::writeChar(std::uint8_t ch) {
    if (waiting_) {
        waiting_ = false;
        column_ = 1;
        if (row_ == kRows) {
            scrollUp();
        } else {
            ++row_;
        }
    }
    cells_[index(row_, column_)] = Cell{ch, fg_, bg_};
    if (column_ == kColumns) {
        waiting_ = true;
    } else {
        ++column_;
    }
    ++version_;
}

void Screen::newLine() {
    waiting_ = false;
    column_ = 1;
    if (row_ == kRows) {
        scrollUp();
    } else {
        ++row_;
    }
    ++version_;
}

void Screen::setColours(int fg, int bg) {
    fg_ = static_cast<std::uint8_t>(fg & 15);
    bg_ = static_cast<std::uint8_t>(bg & 15);
}

void Screen::scrollUp() {
    std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', fg_, bg_});
}

std::string Screen::rowText(int row) const {
    std::string text(kColumns, ' ');
    for (int c = 1; c <= kColumns; ++c)
        text[c - 1] = static_cast<char>(cell(row, c).ch);
    return text;
}

std::string Screen::dump() const {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
        std::string text = rowText(r);
        text.erase(text.find_last_not_of(' ') + 1);
        out += text;
        out += '\n';
    }
    return out;
}

bool Screen::contains(std::string_view text) const {
    for (int r = 1; r <= kRows; ++r) {
        if (rowText(r).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tv
