#pragma once

#include <array>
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
        drew_ = false;
        if (!kept_) return;
        // A screen that has not changed at all since then needs no look at its cells.
        if (&screen == keptScreen_ && screen.version() == keptVersion_) return;
        if (std::memcmp(screen.rowCells(1), cells_.data(), sizeof cells_) != 0) forgetParts();
    }

    // Starts gathering the inputs of part `part`, below kMostParts.
    void beginPart(std::size_t part) {
        part_ = &parts_.at(part);
        at_ = 0;
        same_ = part_->stands;
    }
    void addInput(int value) { take(&value, sizeof value); }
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
        drew_ = drew_ || !stands;
        return !stands;
    }

    // After the drawing: the rows as they now stand.
    void remember(const Screen& screen) {
        // When no part was drawn over rows that stood, the cells kept are still theirs.
        if (drew_ || !kept_) std::memcpy(cells_.data(), screen.rowCells(1), sizeof cells_);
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
    // The inputs are compared with the part's as they come, and written over them from the
    // first that differs; inputs past the room are counted, so that they are never kept.
    void take(const void* bytes, std::size_t count) {
        Part& part = *part_;
        if (at_ + count <= part.inputs.size()) {
            char* kept = part.inputs.data() + at_;
            if (same_ && (at_ + count > part.size || std::memcmp(kept, bytes, count) != 0)) {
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
    bool drew_ = false;

    std::array<Screen::Cell, kRows * Screen::kColumns> cells_{};
    bool kept_ = false;
    // The screen and its version when the cells were kept.
    const Screen* keptScreen_ = nullptr;
    std::uint64_t keptVersion_ = 0;
};

}  // namespace tv
