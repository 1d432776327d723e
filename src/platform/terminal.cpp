/*
 * Returns 0 at once; neither the program nor the command line is used.
 */
#include "platform/terminal.h"

#include <ctime>
#include <filesystem>

#include "shell/program.h"

namespace tv {

int runInTerminal(Program program, std::string_view commandLine) {
    (void)program;
    (void)commandLine;
    return 0;
}

}  // namespace tv
