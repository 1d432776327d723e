#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/screen.h"

namespace tv {

// What a board drawn in parts on the top rows of a screen left there, and the inputs each part
// was last drawn from. A part drawn again from the same inputs over rows that still hold what
// the board left would write the cells it wrote then over cells that already hold them, so it
// need not be drawn. That holds while no two parts write the same cell and every part writes
// on the top rows only, which the boards see to.
//
// A drawing looks at the rows first, then takes its parts in turn: it gathers a part's inputs
// and draws the part when they are not those the part was last drawn from. Once every part is
// taken, the rows are remembered as they then stand.
class DrawnParts {
  public:
    static constexpr int kRows = 6;
    static constexpr std::size_t kMostParts = 8;
    static constexpr std::size_t kPartInputBytes = 192;

    // Before a drawing: when the rows no longer hold what the last drawing left, no part is
    // taken to stand, and every part is drawn.
    void lookAt(const Screen& screen) {
        if (!kept_) return;
        // Rows that have not changed at all since then need no look at their cells.
        if (&screen == keptScreen_ && !screen.rowsChangedSince(keptVersion_, 1, kRows)) return;
        if (std::memcmp(screen.rowCells(1), cells_.data(), sizeof cells_) != 0) forgetParts();
    }

    // Starts gathering the inputs of part `part`, below kMostParts.
    void beginPart(std::size_t part) {
        part_ = &parts_.at(part);
        at_ = 0;
        same_ = part_->stands;
    }
    // Numbers, compared together.
    void addInput(std::same_as<int> auto... values) {
        const int numbers[] = {values...};
        take(numbers, sizeof numbers);
    }
    // A text, its length first, so that two texts never read as two others.
    void addInput(std::string_view text) {
        addInput(static_cast<int>(text.size()));
        take(text.data(), text.size());
    }
    // True when the part is to be drawn now: its inputs are not those it was last drawn from,
    // or its drawing no longer stands. The inputs just gathered become the part's.
    bool partChanged() {
        Part& part = *part_;
        const bool keepable = at_ <= part.inputs.size();
        const bool stands = same_ && at_ == part.size && keepable;
        part.size = at_;
        part.stands = keepable;
        return !stands;
    }

    // After the drawing: the rows as they now stand.
    void remember(const Screen& screen) {
        const bool sameScreen = kept_ && &screen == keptScreen_;
        for (int row = 1; row <= kRows; ++row) {
            // A row that has not changed since it was kept is kept still.
            if (sameScreen && !screen.rowsChangedSince(keptVersion_, row, row)) continue;
            std::memcpy(&cells_[static_cast<std::size_t>((row - 1) * Screen::kColumns)],
                        screen.rowCells(row), Screen::kColumns * sizeof(Screen::Cell));
        }
        kept_ = true;
        keptScreen_ = &screen;
        keptVersion_ = screen.version();
    }
    // After a board drawn otherwise: nothing on the rows is taken to be what a drawing left.
    void forget() {
        kept_ = false;
        forgetParts();
    }

  private:
    struct Part {
        std::array<char, kPartInputBytes> inputs{};
        std::size_t size = 0;
        // Drawn from `inputs` and, as far as is known, still on the rows.
        bool stands = false;
    };

    void forgetParts() {
        for (Part& part : parts_)
            part.stands = false;
    }
    template <typename Word>
    static Word wordAt(const void* bytes) {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // The short runs, most inputs, compared a word or two at a time, the words overlapping.
    static bool sameBytes(const char* a, const char* b, std::size_t count) {
        if (count >= 8 && count <= 16) {
            const std::size_t last = count - 8;
            return wordAt<std::uint64_t>(a) == wordAt<std::uint64_t>(b) &&
                   wordAt<std::uint64_t>(a + last) == wordAt<std::uint64_t>(b + last);
        }
        if (count >= 4 && count < 8) {
            const std::size_t last = count - 4;
            return wordAt<std::uint32_t>(a) == wordAt<std::uint32_t>(b) &&
                   wordAt<std::uint32_t>(a + last) == wordAt<std::uint32_t>(b + last);
        }
        if (count < 4) {
            for (std::size_t i = 0; i < count; ++i) {
                if (a[i] != b[i]) return false;
            }
            return true;
        }
        return std::memcmp(a, b, count) == 0;
    }
    // The inputs are compared with the part's as they come, and written over them from the
    // first that differs; inputs past the room are counted, so that they are never kept.
    void take(const void* input, std::size_t count) {
        const char* bytes = static_cast<const char*>(input);
        Part& part = *part_;
        if (at_ + count <= part.inputs.size()) {
            char* kept = part.inputs.data() + at_;
            if (same_ && (at_ + count > part.size || !sameBytes(kept, bytes, count))) {
                same_ = false;
            }
            if (!same_) std::memcpy(kept, bytes, count);
        }
        at_ += count;
    }

    std::array<Part, kMostParts> parts_{};
    Part* part_ = &parts_[0];
    std::size_t at_ = 0;
    bool same_ = false;

    std::array<Screen::Cell, kRows * Screen::kColumns> cells_{};
    bool kept_ = false;
    // The screen and its version when the cells were kept.
    const Screen* keptScreen_ = nullptr;
    std::uint64_t keptVersion_ = 0;
};

}  // namespace tv
