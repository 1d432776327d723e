/*
 * Hands the command line to the five-day program and returns its result.
 */
#include "shell/terminal_program.h"

int main(int argc, char** argv) {
    return tv::runFromCommandLine(tv::Program::kFivedays, argc, argv);
}
