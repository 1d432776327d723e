#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"
#include "console/text_forms.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "scripted_app.h"

namespace tv::testing {

// Lets a test look at the screen each time the program waits for a key.
class WatchedKeyboard : public Keyboard {
  public:
    WatchedKeyboard(Keyboard& keys, std::function<void()> onWait)
        : keys_(keys), onWait_(std::move(onWait)) {}
    std::string waitKey() override {
        onWait_();
        return keys_.waitKey();
    }
    std::string pollKey() override { return keys_.pollKey(); }
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

  private:
    Keyboard& keys_;
    std::function<void()> onWait_;
};

// Lets a test look at the screen each time the program polls for a key during play.
class PolledKeyboard : public Keyboard {
  public:
    PolledKeyboard(Keyboard& keys, std::function<void()> onPoll)
        : keys_(keys), onPoll_(std::move(onPoll)) {}
    std::string waitKey() override { return keys_.waitKey(); }
    std::string pollKey() override {
        onPoll_();
        return keys_.pollKey();
    }
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

  private:
    Keyboard& keys_;
    std::function<void()> onPoll_;
};

// The screen as it stood at every key the program waited for.
class ScreenLog {
  public:
    ScreenLog(Keyboard& keys, const Screen& screen)
        : keyboard_(keys, [this, &screen] { shots_.push_back(screen); }) {}

    Keyboard& keyboard() { return keyboard_; }
    const std::vector<Screen>& shots() const { return shots_; }
    // The last screen before a key that showed the text.
    const Screen* lastShowing(std::string_view text) const {
        for (auto it = shots_.rbegin(); it != shots_.rend(); ++it)
            if (it->contains(text)) return &*it;
        return nullptr;
    }

  private:
    std::vector<Screen> shots_;
    WatchedKeyboard keyboard_;
};

// The rows of a screen without their trailing blanks, row 1 first.
using ScreenPicture = std::vector<std::string>;

inline ScreenPicture pictureOf(const Screen& screen) {
    ScreenPicture rows;
    for (int r = 1; r <= Screen::kRows; ++r)
        rows.push_back(trimmed(screen.rowText(r)));
    return rows;
}

// The scripted keys, with the screen kept as it stood at every key a screen waited for.
class RecordingKeyboard : public WatchedKeyboard {
  public:
    RecordingKeyboard(Keyboard& keys, const Screen& screen)
        : WatchedKeyboard(keys, [this, &screen] { pictures.push_back(pictureOf(screen)); }) {}

    std::vector<ScreenPicture> pictures;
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
