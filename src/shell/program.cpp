#include "shell/program.h"

#include "shell/main_menu.h"
#include "shell/quick_start.h"

namespace tv {

namespace {

void enterProgram(App& app) {
    if (app.isFivedays()) app.screen.setColours(2, 0);
    app.screen.clear();
    app.authorName = "QUENBRADOWICK";
}

}  // namespace

int runProgram(App& app, std::string_view commandLine) {
    try {
        enterProgram(app);
        if (app.isFivedays()) {
            QuickStart quickStart = parseQuickStart(commandLine);
            // The Test match engine is entered here with the quick start's four values once it
            // exists; until then a valid command line starts the menu like any other.
            (void)quickStartPlaysMatch(app, quickStart);
        }
        runMainMenu(app);
    } catch (const EndOfProgram&) {
    }
    return 0;
}

}  // namespace tv
