/*
 * Turns a parsed command line into one run: a merge, a forecast, a batch or a game in the real
 * terminal. For a game, runInTerminal checks the terminal, offers the sample teams and calls
 * runAndRestore, which turns whatever leaves runWithTerminal, a value or an exception, into an
 * exit status. runWithTerminal builds the screen, keyboard, clock, workspace and App as locals
 * that refer to one another, so their order of declaration matters.
 */
#include "shell/terminal_program.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/input_journal.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"
#include "platform/workspace.h"
#include "shell/batch.h"
#include "shell/command_line.h"
#include "shell/forecast.h"
#include "shell/match_journal.h"
#include "shell/program.h"
#include "shell/sample_teams.h"

namespace tv {
namespace {

// Microseconds since midnight: 1.5 seconds past gives 1500000. The same time on another day gives
// the same seed.
std::uint64_t seedFrom(Clock& clock) {
    return static_cast<std::uint64_t>(clock.secondsSinceMidnight() * 1e6);
}

// A long wait for another program's commit is told on the notice row, and the row given back
// as it stood once the wait is over; the cursor and colours of the screen stay as they are.
void tellLongLockWaits(Workspace& workspace, Screen& screen, TerminalSession& session) {
    constexpr int kNoticeRow = 24;
    using Row = std::array<Screen::Cell, Screen::kColumns>;
    // Shared, because the stored callback outlives this function and its call with true must leave
    // the row for the later call with false. The screen and session are held by reference and must
    // outlive the use of the callback.
    auto kept = std::make_shared<Row>();
    workspace.setLockWaitNotice([kept, &screen, &session](bool waiting) {
        if (waiting) {
            const Screen::Cell* row = screen.rowCells(kNoticeRow);
            std::copy(row, row + Screen::kColumns, kept->begin());
            Row notice{};
            const std::string_view text = Workspace::kLockWaitText;
            // Centres the text: 40 characters in a row of 80 would start at index 20. The min
            // keeps the unsigned subtraction from wrapping when the text is longer than the row;
            // it then starts at 0 and is cut at the edge.
            const std::size_t from = (notice.size() - std::min(text.size(), notice.size())) / 2;
            for (std::size_t i = 0; i < text.size() && from + i < notice.size(); ++i)
                notice[from + i].ch = static_cast<std::uint8_t>(text[i]);
            screen.putCells(kNoticeRow, 1, notice.data(), notice.size());
        } else {
            screen.putCells(kNoticeRow, 1, kept->data(), kept->size());
        }
        session.show();
    });
}

// The session lives inside this call, so the terminal is restored before any caller of it
// reports anything.
int runWithTerminal(Program program, const GameOptions& options, bool& drewAsciiGlyphs) {
    Screen screen;
    TerminalSession session(screen);
    // Set through the reference as soon as the session exists, so the caller has the answer even
    // when the game ends by an exception and no value is returned.
    drewAsciiGlyphs = session.drawsAsciiGlyphs();
    TerminalKeyboard keyboard(session);
    SystemClock clock(keyboard);
    InputJournal inputs(keyboard, clock);
    JournalledWorkspace workspace(std::filesystem::current_path());
    tellLongLockWaits(workspace, screen, session);
    // Without a seed from the options, the clock is read directly here, not through the input
    // journal.
    Random random = options.seed ? Random::replayable(*options.seed) : Random(seedFrom(clock));
    App app(screen, inputs, inputs, workspace, random, program);
    MatchJournal journal(app, inputs, workspace);
    return runProgram(app, options.quickStart, &journal);
}

int runAndRestore(Program program, const GameOptions& options, bool& drewAsciiGlyphs) {
    std::string_view name = programName(program);
    try {
        return runWithTerminal(program, options, drewAsciiGlyphs);
    } catch (const TerminalInterrupted& interrupted) {
        // The shell convention for a death by signal: an interrupt, signal 2, gives 130.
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
    // This workspace is closed again before runWithTerminal opens its own on the same directory.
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
    if (options.merge) return runMerge(*options.merge, std::cout, std::cerr);
    // A forecast is a kind of batch, so it must be tested before the plain batch, which would
    // otherwise take it.
    if (options.batch && options.batch->forecast)
        return runForecastInCurrentDirectory(*options.batch);
    if (options.batch) return runBatchInCurrentDirectory(*options.batch);
    return runInTerminal(program, options);
}

int runInTerminal(Program program, const GameOptions& options) {
    std::string_view name = programName(program);
    if (std::optional<std::string> reason = TerminalSession::whyUnusable()) {
        std::cerr << name << ": cannot start: " << *reason << '\n';
        return kExitFailure;
    }
    // Comes after the terminal check, so a refused start copies no teams, and before the session,
    // so its messages reach the ordinary terminal.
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
