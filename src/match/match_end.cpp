/*
 * Holds the closing steps that both programs share: the test for the most points, the final
 * screen, and the way out of the program, which runs the hooks, clears the screen and leaves by an
 * exception.
 */
#include "match/match_end.h"

#include "console/screen_routines.h"
#include "teams/player_record.h"

namespace tv {

bool hasMostPoints(int points, const MatchState& match) {
    for (const TeamSheet* sheet : {&match.teamSheet1, &match.teamSheet2}) {
        for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
            // Only a strictly higher figure rules a candidate out: his own entry is among those
            // compared, and players level on points all pass.
            if (sheet->players[i].matchPoints > points) return false;
        }
    }
    return true;
}

void drawFinalScreen(App& app, const MatchEnd& end) {
    app.screen.clear();
    drawTitleBox(app);
    for (const ScreenText& text : end.finalScreen)
        writeAt(app, text.row, text.column, text.text);
    showCreditLine(app);
}

void endProgramAfterMatch(App& app, std::string_view scoreFile, bool offerToKeep) {
    // Runs for an abandoned match too, while the offer below also needs offerToKeep; a hook that
    // is not set is skipped.
    if (app.hooks.matchEnded) app.hooks.matchEnded(app);
    if (offerToKeep && app.hooks.offerToKeepScore) app.hooks.offerToKeepScore(app, scoreFile);
    app.screen.clear();
    throw EndOfProgram{};
}

}  // namespace tv
