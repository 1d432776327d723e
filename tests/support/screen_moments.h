#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "golden.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tv::testing {

// A digest of everything the terminal mirror can show of the screen: every cell's character
// and colours, the cursor's place and visibility, and the current colours.
inline std::uint64_t screenDigest(const Screen& screen) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned>(value) & 0xffu);
        hash *= 1099511628211ull;
    };
    for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= Screen::kColumns; ++c) {
            const Screen::Cell& cell = screen.cell(r, c);
            mix(cell.ch);
            mix(cell.fg);
            mix(cell.bg);
        }
    }
    mix(screen.row());
    mix(screen.column());
    mix(screen.cursorVisible() ? 1 : 0);
    mix(screen.foreground());
    mix(screen.background());
    return hash;
}

// One moment a user could see the screen: what the program was doing and the screen's digest.
inline std::string momentLine(const char* kind, const Screen& screen) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(screenDigest(screen)));
    return std::string(kind) + " " + digits;
}

// The screen in full, colours and cursor included, for a failure message.
inline std::string fullDump(const Screen& screen) {
    std::string out = screen.dump();
    out += "cursor row " + std::to_string(screen.row()) + " column " +
           std::to_string(screen.column()) + (screen.cursorVisible() ? " shown" : " hidden") +
           ", colours " + std::to_string(screen.foreground()) + " on " +
           std::to_string(screen.background()) + "\ncolours by row (fg,bg hex):\n";
    const char* hex = "0123456789abcdef";
    for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= Screen::kColumns; ++c) {
            out += hex[screen.cell(r, c).fg & 15];
            out += hex[screen.cell(r, c).bg & 15];
        }
        out += '\n';
    }
    return out;
}

// Records the screen at every key wait, key poll, wait for a key and pause, and compares the
// moments with a golden list as they come, so that a failure shows the screen that differs.
class ScreenMoments {
  public:
    ScreenMoments(const Screen& screen, const std::string& goldenName)
        : screen_(screen),
          goldenName_(goldenName),
          updating_(std::getenv("UPDATE_GOLDEN") != nullptr) {
        if (updating_) return;
        std::ifstream in(kGoldenDirectory + goldenName_, std::ios::binary);
        golden_ = splitLines(
            std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }

    void record(const char* kind) {
        const std::string line = momentLine(kind, screen_);
        const std::size_t n = lines_.size();
        lines_.push_back(line);
        if (updating_ || !firstDifference_.empty()) return;
        const std::string expected = n < golden_.size() ? golden_[n] : "<end>";
        if (line != expected) {
            firstDifference_ = goldenName_ + " differs from moment " + std::to_string(n + 1) +
                               ":\n  golden: " + expected + "\n  now:    " + line + "\n" +
                               fullDump(screen_);
        }
    }

    // Writes the golden list under UPDATE_GOLDEN, otherwise checks the whole run against it.
    void finish() {
        if (updating_) {
            std::ofstream out(kGoldenDirectory + goldenName_, std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines_)
                out << line << '\n';
            ASSERT_TRUE(out.good()) << goldenName_;
            return;
        }
        ASSERT_FALSE(golden_.empty()) << goldenName_ << " has no golden copy; run `make golden`";
        ASSERT_TRUE(firstDifference_.empty()) << firstDifference_;
        EXPECT_EQ(lines_.size(), golden_.size())
            << goldenName_ << ": the run has a different number of moments";
    }

    std::size_t count() const { return lines_.size(); }

  private:
    const Screen& screen_;
    std::string goldenName_;
    bool updating_;
    std::vector<std::string> golden_;
    std::vector<std::string> lines_;
    std::string firstDifference_;
};

// The program's keyboard, with the screen recorded each time the program asks it anything.
class MomentKeyboard : public Keyboard {
  public:
    MomentKeyboard(Keyboard& keys, ScreenMoments& moments) : keys_(keys), moments_(moments) {}
    std::string waitKey() override {
        moments_.record("wait");
        return keys_.waitKey();
    }
    std::string pollKey() override {
        moments_.record("poll");
        return keys_.pollKey();
    }
    bool waitForKey(double seconds) override {
        moments_.record("peek");
        return keys_.waitForKey(seconds);
    }

  private:
    Keyboard& keys_;
    ScreenMoments& moments_;
};

}  // namespace tv::testing
