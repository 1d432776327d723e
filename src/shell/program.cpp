/*
 * Takes one program from its first cleared screen to its exit status. The hooks are set first,
 * then files are recovered, then a match left unfinished may be played on, and after that comes
 * either a quick-start match or the main menu. A throw of EndOfProgram from any of these steps
 * ends the run in the ordinary way.
 */
#include "shell/program.h"

#include "console/screen_routines.h"
#include "engine_test/test_match.h"
#include "shell/main_menu.h"
#include "shell/match_journal.h"
#include "shell/quick_start.h"
#include "shell/saved_files.h"
#include "stats/statistics_viewer.h"

namespace tv {

namespace {

void enterProgram(App& app) {
    if (app.isFivedays()) app.screen.setColours(2, 0);
    app.screen.clear();
    app.authorName = "QUENBRADOWICK";
}

// What a program killed while writing left behind is put right before anything is read.
void recoverFiles(App& app) {
    Status status = app.workspace.recover();
    if (!status.isOk()) reportFailure(app, status);
}

}  // namespace

void installShellHooks(App& app) {
    app.hooks.showTeamStatistics = statisticsViewer;
    app.hooks.offerToKeepScore = offerToKeepScore;
}

int runProgram(App& app, std::string_view commandLine, MatchJournal* journal) {
    installShellHooks(app);
    try {
        enterProgram(app);
        recoverFiles(app);
        // Comes after recovery, so the journal and team files are read once they have been put
        // right.
        if (journal) journal->offerInterruptedMatch();
        if (app.isFivedays()) {
            QuickStart quickStart = parseQuickStart(commandLine);
            if (quickStartPlaysMatch(app, quickStart)) {
                playTestMatch(app, quickStart.days, quickStart.team1Code, quickStart.team2Code,
                              quickStart.venue);
                return 0;
            }
        }
        // Reached by fiftyover and by a fivedays command line that starts no match.
        runMainMenu(app);
    } catch (const EndOfProgram&) {
    }
    return 0;
}

}  // namespace tv
