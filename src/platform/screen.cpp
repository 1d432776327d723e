#include "platform/screen.h"

#include <algorithm>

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

void Screen::write(std::string_view text) {
    while (!text.empty()) {
        if (waiting_) {
            writeChar(static_cast<std::uint8_t>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        // The part that fits on the cursor's row goes in one run; the last cell of a row leaves
        // the cursor waiting, as a single character would.
        const std::size_t room = static_cast<std::size_t>(kColumns - column_ + 1);
        const std::size_t run = std::min(room, text.size());
        Cell* cell = &cells_[static_cast<std::size_t>(index(row_, column_))];
        for (std::size_t i = 0; i < run; ++i)
            cell[i] = Cell{static_cast<std::uint8_t>(text[i]), fg_, bg_};
        if (run == room) {
            column_ = kColumns;
            waiting_ = true;
        } else {
            column_ += static_cast<int>(run);
        }
        version_ += run;
        text.remove_prefix(run);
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
