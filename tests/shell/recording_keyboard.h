#pragma once

#include <string>
#include <vector>

#include "console/text_forms.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "scripted_app.h"

namespace tv::testing {

// The rows of a screen without their trailing blanks, row 1 first.
using ScreenPicture = std::vector<std::string>;

inline ScreenPicture pictureOf(const Screen& screen) {
    ScreenPicture rows;
    for (int r = 1; r <= Screen::kRows; ++r)
        rows.push_back(trimmed(screen.rowText(r)));
    return rows;
}

// The scripted keys, with the screen kept as it stood at every key a screen waited for.
class RecordingKeyboard : public Keyboard {
  public:
    RecordingKeyboard(ScriptedKeyboard& keys, const Screen& screen)
        : keys_(keys), screen_(screen) {}

    std::string waitKey() override {
        pictures.push_back(pictureOf(screen_));
        return keys_.waitKey();
    }
    std::string pollKey() override { return keys_.pollKey(); }
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

    std::vector<ScreenPicture> pictures;

  private:
    ScriptedKeyboard& keys_;
    const Screen& screen_;
};

// A scripted App whose key waits are recorded.
struct RecordedApp {
    explicit RecordedApp(Program program) : t(program) {}

    const std::vector<ScreenPicture>& pictures() const { return recorder.pictures; }
    // Row r (from 1) of the screen at the n-th key wait (from 0).
    const std::string& row(std::size_t n, int r) const {
        return recorder.pictures.at(n).at(static_cast<std::size_t>(r - 1));
    }

    // The screen at the first key wait that showed `text`; a blank screen when none did.
    ScreenPicture showing(const std::string& text) const {
        for (const ScreenPicture& picture : recorder.pictures) {
            for (const std::string& row : picture) {
                if (row.find(text) != std::string::npos) return picture;
            }
        }
        return ScreenPicture(Screen::kRows);
    }

    ScriptedApp t;
    RecordingKeyboard recorder{t.keys, t.screen};
    App app{t.screen, recorder, t.clock, t.workspace, t.random, t.app.program};
};

}  // namespace tv::testing
