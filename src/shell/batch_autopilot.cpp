/*
 * Plays the part of a user who sets up one match and then leaves it alone, by pairing prompts on
 * the screen with the keys that answer them. scriptAutopilotMatch queues the answers beforehand;
 * AutopilotKeyboard serves them and steps in itself only to copy the final screen and to pass on
 * an interruption. An interruption takes two calls: pollKey hands out ESC once, then waitKey
 * answers the quit question once.
 */
#include "shell/batch_autopilot.h"

namespace tv {

namespace {

constexpr const char* kFinalScreenMark = "Man of the match: ";
constexpr int kFinalScreenMarkRow = 18;

void scriptTestMatchSetup(ScriptedKeyboard& keys, const AutopilotSetup& setup) {
    keys.when("Days:").type(std::to_string(setup.length) + "\r");
    keys.when("Do you want to control a team").type("n");
    keys.when("SELECT TEAM 1").type(setup.team1 + "\r");
    keys.when("SELECT TEAM 2").type(setup.team2 + "\r");
    keys.when("Venue:").type(setup.venue + "\r");
    keys.when("HOME TEAM").type(std::string(1, setup.homeKey));
    keys.when("PITCH CONDITION").type(std::string(1, setup.pitchKey));
    keys.when("Pitch Condition:").type(" ");
    keys.when("Do you want to play in FAST mode").type("y");
}

void scriptOneDayMatchSetup(ScriptedKeyboard& keys, const AutopilotSetup& setup) {
    keys.when("Overs:").type(std::to_string(setup.length) + "\r");
    keys.when("Do you want to control a team").type("n");
    keys.when("SELECT TEAM 1").type(setup.team1 + "\r");
    keys.when("SELECT TEAM 2").type(setup.team2 + "\r");
    keys.when("Do you want to play in FAST mode").type("y");
    keys.when("Venue:").type(setup.venue + "\r");
    keys.when("PITCH CONDITION").type(std::string(1, setup.pitchKey));
}

}  // namespace

void scriptAutopilotMatch(ScriptedKeyboard& keys, Program program, const AutopilotSetup& setup) {
    keys.when("MAIN OPTIONS MENU").type("1\r");
    if (program == Program::kFivedays) {
        scriptTestMatchSetup(keys, setup);
    } else {
        scriptOneDayMatchSetup(keys, setup);
    }
    keys.when(kFinalScreenMark).type(" ");
    keys.when(kKeepScoreQuestion).type("n");
}

std::string AutopilotKeyboard::waitKey() {
    // Only a quit question that follows pollKey's ESC is answered here; any other wait goes on to
    // the script.
    if (escapePressed_ && !quitAnswered_ && screen_.contains(kQuitQuestion)) {
        quitAnswered_ = true;
        return "y";
    }
    // The copy has to come before the scripted key is handed over, because that key leaves the
    // screen.
    keepFinalScreen();
    return keys_.waitKey();
}

std::string AutopilotKeyboard::pollKey() {
    if (!escapePressed_ && interrupted_ && interrupted_()) {
        escapePressed_ = true;
        return keys::kEscape;
    }
    return keys_.pollKey();
}

void AutopilotKeyboard::keepFinalScreen() {
    if (!finalScreen_.empty()) return;
    // The mark counts on row 18 alone, so the same words on another row do not trigger the copy.
    if (screen_.rowText(kFinalScreenMarkRow).find(kFinalScreenMark) == std::string::npos) return;
    for (int row = 1; row <= Screen::kRows; ++row)
        finalScreen_.push_back(screen_.rowText(row));
}

}  // namespace tv
