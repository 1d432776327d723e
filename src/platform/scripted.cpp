/*
 * Plays a test's keys and virtual time without a terminal. Prompt keys go to waitKey alone; play
 * keys go to whichever read comes first once their poll number is reached. The clock asks the
 * keyboard during each pause, so a due play key keeps time from moving.
 */
#include "platform/scripted.h"

namespace tv {

ScriptedKeyboard& ScriptedKeyboard::when(std::string text) {
    pendingExpectation_ = std::move(text);
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view text) {
    for (char c : text)
        press(std::string(1, c));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::press(const std::string& key) {
    promptKeys_.push_back(PromptKey{key, std::move(pendingExpectation_)});
    // A moved-from string has no guaranteed value; clearing it makes when() bind to one key, so of
    // type("ab") only 'a' is checked.
    pendingExpectation_.clear();
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::pressAtPoll(long poll, const std::string& key) {
    playKeys_.push_back(PlayKey{poll, key});
    return *this;
}

void ScriptedKeyboard::fail(const std::string& why) const {
    throw ScriptFailure(why + "\n--- screen ---\n" + screen_.dump() + "--------------");
}

std::string ScriptedKeyboard::waitKey() {
    // A key pressed during play and not yet taken is read by the next wait, as from the buffer.
    if (playKeyWaiting()) {
        std::string key = playKeys_.front().key;
        playKeys_.pop_front();
        return key;
    }
    if (promptKeys_.empty()) fail("The program waits for a key the script does not have.");
    PromptKey next = promptKeys_.front();
    promptKeys_.pop_front();
    if (!next.expected.empty() && !screen_.contains(next.expected)) {
        fail("The screen does not show \"" + next.expected + "\" before the next key.");
    }
    return next.key;
}

std::string ScriptedKeyboard::pollKey() {
    ++polls_;
    if (!playKeyWaiting()) return "";
    std::string key = playKeys_.front().key;
    playKeys_.pop_front();
    return key;
}

bool ScriptedKeyboard::waitForKey(double) {
    return playKeyWaiting();
}

bool ScriptedKeyboard::playKeyWaiting() const {
    // Only the front key is looked at: one added for poll 5 holds back a later one for poll 2.
    return !playKeys_.empty() && playKeys_.front().poll <= polls_;
}

void ScriptedClock::pause(double seconds) {
    pauses_.push_back(seconds);
    if (onPause) onPause(seconds);
    if (keyboard_.waitForKey(0)) return;
    now_ += seconds;
    paused_ += seconds;
    // Wraps past midnight: 86390 plus a pause of 20 gives 10.
    if (now_ >= 86400.0) now_ -= 86400.0;
}

}  // namespace tv
