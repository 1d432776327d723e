#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/app.h"
#include "platform/scripted.h"

namespace tv {

// The answers a user would give to set up one computer-against-computer match in fast mode.
struct AutopilotSetup {
    std::string team1;
    std::string team2;
    int length = 0;  // fivedays: the days; fiftyover: the overs
    std::string venue;
    char homeKey = '3';   // fivedays only
    char pitchKey = '4';  // 1 excellent, 2 normal, 3 poor, 4 random
};

// The question at the end of a match played to its result.
inline constexpr const char* kKeepScoreQuestion =
    "Do you want to make a save a copy of the scores ";
// The question the quit key asks during play.
inline constexpr const char* kQuitQuestion = "Do you really want to quit";

// Types a match from the main menu: the setup's answers, each when the screen shows the prompt
// it answers, then the key that leaves the final screen and the refusal to keep the score.
void scriptAutopilotMatch(ScriptedKeyboard& keys, Program program, const AutopilotSetup& setup);

// The keyboard of a match with no one at it. Prompts get the scripted keys, each only when the
// screen shows the text it answers, so a setup that goes another way stops with a ScriptFailure
// instead of waiting. Play polls find no key, unless `interrupted` says to stop: then the next
// poll presses ESC and the quit question is answered "y", and the engine abandons the match
// through its own quit path. The final screen is kept as it stood when its key was asked for.
class AutopilotKeyboard : public Keyboard {
  public:
    AutopilotKeyboard(const Screen& screen, std::function<bool()> interrupted)
        : screen_(screen), keys_(screen), interrupted_(std::move(interrupted)) {}

    ScriptedKeyboard& script() { return keys_; }

    std::string waitKey() override;
    std::string pollKey() override;
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

    // True once the quit question has been answered for an interruption.
    bool abandonedMatch() const { return quitAnswered_; }
    // The rows 1-25 of the final screen; empty until it was shown.
    const std::vector<std::string>& finalScreen() const { return finalScreen_; }

  private:
    void keepFinalScreen();

    const Screen& screen_;
    ScriptedKeyboard keys_;
    std::function<bool()> interrupted_;
    bool escapePressed_ = false;
    bool quitAnswered_ = false;
    std::vector<std::string> finalScreen_;
};

}  // namespace tv
