#include "shell/terminal_program.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/random.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"
#include "platform/workspace.h"
#include "shell/batch.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/sample_teams.h"

namespace tv {
namespace {

std::uint64_t seedFrom(Clock& clock) {
    return static_cast<std::uint64_t>(clock.secondsSinceMidnight() * 1e6);
}

// The session lives inside this call, so the terminal is restored before any caller of it
// reports anything.
int runWithTerminal(Program program, const GameOptions& options, bool& drewAsciiGlyphs) {
    Screen screen;
    TerminalSession session(screen);
    drewAsciiGlyphs = session.drawsAsciiGlyphs();
    TerminalKeyboard keyboard(session);
    SystemClock clock(keyboard);
    Workspace workspace(std::filesystem::current_path());
    Random random = options.seed ? Random::replayable(*options.seed) : Random(seedFrom(clock));
    App app(screen, keyboard, clock, workspace, random, program);
    return runProgram(app, options.quickStart);
}

int runAndRestore(Program program, const GameOptions& options, bool& drewAsciiGlyphs) {
    std::string_view name = programName(program);
    try {
        return runWithTerminal(program, options, drewAsciiGlyphs);
    } catch (const TerminalInterrupted& interrupted) {
        return 128 + interrupted.signal;
    } catch (const EndOfProgram&) {
        return kExitSuccess;
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << '\n';
        return kExitFailure;
    } catch (...) {
        std::cerr << name << ": the program stopped on an unexpected error\n";
        return kExitFailure;
    }
}

// A first run of an installed program in a directory without teams of its own.
void copySampleTeamsOnFirstRun(Program program) {
    std::optional<std::filesystem::path> samples = installedSampleTeams();
    if (!samples) return;
    Workspace workspace(std::filesystem::current_path());
    copySampleTeamsSaying(*samples, workspace, program, std::cerr);
}

}  // namespace

int runFromCommandLine(Program program, int argc, const char* const* argv) {
    GameOptions options;
    GameCommandLine commandLine(program, options);
    if (std::optional<int> ended = commandLine.parse(argc, argv, std::cout, std::cerr)) {
        return *ended;
    }
    if (options.batch) return runBatchInCurrentDirectory(*options.batch);
    return runInTerminal(program, options);
}

int runInTerminal(Program program, const GameOptions& options) {
    std::string_view name = programName(program);
    if (std::optional<std::string> reason = TerminalSession::whyUnusable()) {
        std::cerr << name << ": cannot start: " << *reason << '\n';
        return kExitFailure;
    }
    copySampleTeamsOnFirstRun(program);
    bool drewAsciiGlyphs = false;
    int status = runAndRestore(program, options, drewAsciiGlyphs);
    // Said once the terminal is back to normal, where it stays to be read.
    if (drewAsciiGlyphs) {
        std::cerr << name
                  << ": the locale's character set has no box drawing, so ASCII look-alikes "
                     "were drawn; a UTF-8 locale (LANG=C.UTF-8) shows the real glyphs\n";
    }
    return status;
}

}  // namespace tv
