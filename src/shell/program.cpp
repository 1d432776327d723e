#include "shell/program.h"

namespace tv {

int runProgram(App& app, std::string_view commandLine) {
    (void)commandLine;
    try {
        app.screen.clear();
        app.keyboard.waitKey();
    } catch (const EndOfProgram&) {
    }
    return 0;
}

}  // namespace tv
