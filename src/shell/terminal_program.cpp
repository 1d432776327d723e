#include "shell/terminal_program.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/random.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"
#include "platform/workspace.h"
#include "shell/program.h"

namespace tv {
namespace {

std::uint64_t seedFrom(Clock& clock) {
    return static_cast<std::uint64_t>(clock.secondsSinceMidnight() * 1e6);
}

// The session lives inside this call, so the terminal is restored before any caller of it
// reports anything.
int runWithTerminal(Program program, std::string_view commandLine) {
    Screen screen;
    TerminalSession session(screen);
    TerminalKeyboard keyboard(session);
    SystemClock clock(keyboard);
    Workspace workspace(std::filesystem::current_path());
    Random random(seedFrom(clock));
    App app(screen, keyboard, clock, workspace, random, program);
    return runProgram(app, commandLine);
}

}  // namespace

int runInTerminal(Program program, std::string_view commandLine) {
    try {
        return runWithTerminal(program, commandLine);
    } catch (const TerminalInterrupted& interrupted) {
        return 128 + interrupted.signal;
    } catch (const EndOfProgram&) {
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "The program stopped on an unexpected error.\n");
        return 1;
    }
}

}  // namespace tv
