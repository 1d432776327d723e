#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tv {

// Thrown when a scripted session goes off its script: the screen does not show what a key
// expects, or the program waits for a key the script does not have. The message carries the
// screen as it stood.
struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keys given by a test. Keys for prompts are typed in order to whatever waits for a key; each
// may name a text the screen must show when it is typed. Keys pressed during play are taken
// only by polls, from the poll they are pressed at, so they never steal a prompt's key.
class ScriptedKeyboard : public Keyboard {
  public:
    explicit ScriptedKeyboard(const Screen& screen) : screen_(screen) {}

    // The next key typed must find `text` on the screen.
    ScriptedKeyboard& when(std::string text);
    // Each byte of `text` is one key.
    ScriptedKeyboard& type(std::string_view text);
    // One key, which may be an extended key of two bytes.
    ScriptedKeyboard& press(const std::string& key);
    // A key pressed during play, waiting from the `poll`-th poll on (counting from 1).
    ScriptedKeyboard& pressAtPoll(long poll, const std::string& key);

    std::string waitKey() override;
    std::string pollKey() override;
    bool waitForKey(double seconds) override;

    std::size_t keysLeft() const { return promptKeys_.size(); }
    std::size_t playKeysLeft() const { return playKeys_.size(); }
    long polls() const { return polls_; }

  private:
    struct PromptKey {
        std::string key;
        std::string expected;
    };
    struct PlayKey {
        long poll;
        std::string key;
    };

    [[noreturn]] void fail(const std::string& why) const;
    bool playKeyWaiting() const;

    const Screen& screen_;
    std::deque<PromptKey> promptKeys_;
    std::deque<PlayKey> playKeys_;
    std::string pendingExpectation_;
    long polls_ = 0;
};

// Virtual time: a pause returns at once and moves the clock on (less when a key is waiting).
class ScriptedClock : public Clock {
  public:
    explicit ScriptedClock(Keyboard& keyboard, double start = 36000.0,
                           Date date = Date{6, 15, 1996})
        : keyboard_(keyboard), now_(start), date_(date) {}

    double secondsSinceMidnight() override { return now_; }
    Date today() override { return date_; }
    void pause(double seconds) override;

    void advance(double seconds) { now_ += seconds; }
    double pausedSeconds() const { return paused_; }
    const std::vector<double>& pauses() const { return pauses_; }

    // Called at the start of every pause, so a test can look at the screen while it stands.
    std::function<void(double seconds)> onPause;

  private:
    Keyboard& keyboard_;
    double now_;
    Date date_;
    double paused_ = 0;
    std::vector<double> pauses_;
};

}  // namespace tv
