#include <string>

#include "shell/program.h"
#include "shell/terminal_program.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return tv::runInTerminal(tv::Program::kFivedays, commandLine);
}
