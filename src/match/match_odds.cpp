/*
 * Estimates the chances of each result by playing the current position to its end many times over.
 * showOddsDuringPlay reads the team files, has forecastResults run the continuations, then draws
 * the card and waits for a key. Worker threads share a counter that hands out continuation
 * numbers, and each result goes into the slot of its number. A continuation gets its own
 * workspace, screen, clock, generator and copy of the match, so none touches the match in play.
 * The tally is made after the threads have been joined.
 */
#include "match/match_odds.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "match/clock_text.h"
#include "platform/memory_workspace.h"
#include "platform/random.h"
#include "platform/scripted.h"

namespace tv {

namespace {

// Where the continuations' generators start: the i-th from this and i, the same every time,
// so that the odds of a position never change from one look to the next.
constexpr std::uint64_t kOddsSeed = 0x6f646473u;

constexpr int kTitleRow = 1;
constexpr int kSituationRow = 4;
constexpr int kFirstResultRow = 7;
constexpr int kCountRow = 13;
constexpr int kLastCardRow = 15;
constexpr int kPromptRow = 24;
constexpr int kResultColumn = 22;
constexpr int kPercentColumn = 50;

// The keyboard of a continuation: nobody plays it, so no key ever comes.
class NoKeys : public Keyboard {
  public:
    // An engine that asks for a key here would wait for ever, so it fails instead; forecastResults
    // passes the exception on to its caller.
    std::string waitKey() override {
        throw std::logic_error("a match played on for its odds waited for a key");
    }
    std::string pollKey() override { return {}; }
    bool waitForKey(double) override { return false; }
};

// The position as the computer plays it on for both sides, fast, with nothing pending.
MatchState handedToTheComputer(const MatchState& position) {
    MatchState match = position;
    // Flags are 1 for yes and -1 for no. A key left pending would otherwise act in every
    // continuation.
    match.userControl = -1;
    match.fastMode = 1;
    match.slowMode = -1;
    match.pendingKey.clear();
    return match;
}

MatchResult playOneContinuation(Program program, const MatchState& position, Continuation playOn,
                                const std::filesystem::path& directory,
                                std::span<const FileContent> files, int index) {
    // The team files stand in memory as the match read them; nothing reaches the directory.
    MemoryWorkspace workspace(directory);
    // The outcome of the write is deliberately dropped, so a failure here does not stop the
    // continuation by itself.
    for (const FileContent& file : files)
        static_cast<void>(workspace.writeFileAtomic(file.name, file.bytes));
    // App is built last because it is handed all the others; they are locals of this call and must
    // outlive it.
    Screen screen;
    NoKeys keys;
    ScriptedClock clock(keys);
    // splitMix scatters neighbouring numbers, so continuations 0 and 1 start from seeds that are
    // far from alike.
    Random random = Random::replayable(Random::splitMix(kOddsSeed + static_cast<unsigned>(index)));
    App app(screen, keys, clock, workspace, random, program, Display::kHeadless);
    return playOn(app, handedToTheComputer(position));
}

void tally(ResultOdds& odds, MatchResult result) {
    switch (result) {
        case MatchResult::kTeamOneWon:
            ++odds.teamOneWins;
            break;
        case MatchResult::kTeamTwoWon:
            ++odds.teamTwoWins;
            break;
        case MatchResult::kDrawn:
            ++odds.draws;
            break;
        case MatchResult::kTied:
            ++odds.ties;
            break;
    }
}

// The team files as the match in play reads them (held in memory, or on the disk).
struct TeamFiles {
    std::vector<std::string> names;
    std::vector<std::string> bytes;
    std::vector<FileContent> contents;
};

// Fills names and bytes in step, so one index serves both. A file with no name or one that cannot
// be read is left out of both.
void readTeamFiles(const App& app, const MatchState& match, TeamFiles& files) {
    for (const std::string& name : {match.teamFileName1, match.teamFileName2}) {
        std::string bytes;
        if (name.empty() || !app.workspace.readFile(name, bytes).isOk()) continue;
        files.names.push_back(name);
        files.bytes.push_back(std::move(bytes));
    }
    // Made in a second pass, when names and bytes have stopped growing and their strings no longer
    // move; files must therefore stay alive and unchanged while contents is used.
    for (std::size_t i = 0; i < files.names.size(); ++i)
        files.contents.push_back(FileContent{files.names[i], files.bytes[i]});
}

std::string situationLine(const App& app, const MatchState& match) {
    std::string line = match.battingTeamName + " " + bare(long{match.total()}) + "/" +
                       bare(long{match.wickets}) + " after " +
                       std::string(oversForm(match.ballsInInnings).view()) + " overs";
    if (app.isFivedays()) {
        // With 540 units to a day, a clock of 1100 gives 1100 / 540 + 1 = 3. At the very end of a
        // five-day match 2700 would give 6, which the minimum holds at 5.
        const int day = std::min(match.matchClock / kUnitsPerDay + 1, match.matchDays);
        line += ", day" + listed(long{day}) + "of" + listed(long{match.matchDays});
    } else if (match.innings == 2) {
        // The runs needed to win are one more than target: 249 is shown as 250.
        line += ", chasing" + listed(long{match.target + 1});
    }
    return line;
}

void writeResultLine(App& app, int row, const std::string& result, int times, int played) {
    writeAt(app, row, kResultColumn, result);
    // 100.0 comes first so that the division is not a whole-number one: 1234 of 3000 gives 41.1.
    // With nothing played the figure is 0 rather than a division by zero.
    const double percent = played > 0 ? 100.0 * times / played : 0;
    writeAt(app, row, kPercentColumn, picture(percent, "###.#") + " %");
}

void drawOddsCard(App& app, const MatchState& match, const ResultOdds& odds) {
    setNormalColours(app);
    app.screen.clear();
    app.screen.setColours(kYellow, kBlue);
    printCentred(app, " THE ODDS FROM HERE ", kTitleRow);
    for (int row = kTitleRow + 2; row <= kLastCardRow; ++row)
        clearRow(app, row);
    printCentred(app, situationLine(app, match), kSituationRow);
    const int played = odds.played();
    // The row moves on only for lines written, so the tie stands on row 10 in a Test and on row 9
    // in a one-day match, with no gap for the draw.
    int row = kFirstResultRow;
    writeResultLine(app, row++, upperCase(match.team1Name) + " WIN", odds.teamOneWins, played);
    writeResultLine(app, row++, upperCase(match.team2Name) + " WIN", odds.teamTwoWins, played);
    if (app.isFivedays()) writeResultLine(app, row++, "DRAW", odds.draws, played);
    writeResultLine(app, row, "TIE", odds.ties, played);
    printCentred(app, "From" + listed(long{played}) + "matches played on from this ball",
                 kCountRow);
    setNormalColours(app);
    printCentred(app, "Press any key to return", kPromptRow);
}

}  // namespace

ResultOdds forecastResults(Program program, const MatchState& position, Continuation playOn,
                           const std::filesystem::path& directory,
                           std::span<const FileContent> files, int count, unsigned threads) {
    std::vector<MatchResult> results(static_cast<std::size_t>(std::max(count, 0)));
    // At least one worker, even when the hardware reports 0 threads, and no more than there are
    // matches: 8 threads for 3 continuations make 3 workers.
    const unsigned workers =
        std::clamp<unsigned>(threads, 1, std::max<unsigned>(1, static_cast<unsigned>(count)));
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failures(workers);
    auto work = [&](unsigned worker) {
        try {
            // The atomic increment gives each number to one worker only, so no two write the same
            // slot and results needs no lock.
            for (int i = next++; i < count; i = next++) {
                results[static_cast<std::size_t>(i)] =
                    playOneContinuation(program, position, playOn, directory, files, i);
            }
        } catch (...) {
            // An exception that left a thread's function would end the whole program, so it is
            // kept in the worker's own slot. Moving next to count stops the others from taking new
            // numbers; matches already under way are finished.
            failures[worker] = std::current_exception();
            next = count;
        }
    };
    std::vector<std::thread> pool;
    // The calling thread is worker 0, so one thread fewer than workers is started.
    for (unsigned worker = 1; worker < workers; ++worker)
        pool.emplace_back(work, worker);
    work(0);
    for (std::thread& thread : pool)
        thread.join();
    // Must come before the tally: slots never filled still hold the zero value, kTeamOneWon, and
    // would count as wins. If several workers failed, the lowest-numbered one's exception is
    // thrown.
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    ResultOdds odds;
    for (MatchResult result : results)
        tally(odds, result);
    return odds;
}

void showOddsDuringPlay(App& app, const MatchState& match, Continuation playOn) {
    if (!app.showsScreen()) return;
    TeamFiles files;
    readTeamFiles(app, match, files);
    // Worked out before the screen is saved or drawn on, so the match stays in view meanwhile and
    // a failure leaves it untouched.
    const ResultOdds odds =
        forecastResults(app.program, match, playOn, app.workspace.directory(), files.contents,
                        kOddsContinuations, std::thread::hardware_concurrency());
    const Screen::Saved shown = app.screen.save();
    drawOddsCard(app, match, odds);
    app.keyboard.waitKey();
    app.screen.restore(shown);
}

}  // namespace tv
