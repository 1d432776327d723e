/*
 * Plays one fixture many times over, each match with its own seed, and reports the summed figures;
 * it also adds up forecasts written earlier as JSON lines. A forecast is checked and its team
 * files read once into a shared plan, then worker threads play the matches in memory and fold
 * their tallies into one total in match order. Reports go to the output stream, and messages, seed
 * notes and mistakes go to the error stream. The total, coverage and problem of a pool may be read
 * only after its run has returned.
 */
#include "shell/forecast.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/text_forms.h"
#include "platform/interrupt_watch.h"
#include "platform/memory_workspace.h"
#include "shell/batch_match.h"
#include "shell/command_line.h"
#include "shell/forecast_json.h"
#include "shell/forecast_report.h"
#include "shell/headless_match.h"
#include "shell/sample_teams.h"
#include "teams/team_file.h"

namespace tv {

namespace {

constexpr std::string_view kScoreFile = "score.txt";

std::string said(Program program) {
    return std::string(programName(program)) + ": ";
}

// Two draws fill the high and low halves; the first is widened before the shift, since a 32-bit
// value cannot be shifted by 32. The clock is mixed in because the standard lets random_device
// repeat the same sequence on some platforms.
std::uint64_t freshSeed() {
    std::random_device device;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now;
}

// What the command line says of a forecast beyond a batch's words.
std::string checkForecastWords(const BatchRequest& request) {
    if (request.codes.size() > 2)
        return "--forecast plays one fixture between two sides, not a league of " +
               std::to_string(request.codes.size());
    if (request.resume) return "--forecast keeps no journal, so there is nothing to --resume";
    // An absent --jobs passes here and gets its default in runForecast.
    if (request.jobs && (*request.jobs < 1 || *request.jobs > kMostForecastJobs))
        return "--jobs must be 1 to " + std::to_string(kMostForecastJobs) + ", not " +
               std::to_string(*request.jobs);
    return "";
}

// Everything a worker needs to play and count a match of the forecast; read once, shared by
// every thread and changed by none.
struct ForecastPlan {
    std::filesystem::path directory;
    Program program = Program::kFivedays;
    MatchSetup setup;
    // In this and the next three arrays index 0 is the fixture's first side and 1 its second;
    // readPlan fills them from the setup's file names.
    std::array<std::string, 2> files;
    std::array<std::string, 2> bytes;
    std::array<std::string, 2> names;
    std::array<TeamFile, 2> before;
    // The seed of match 0; the match at index i plays with seed + i.
    std::uint64_t seed = 0;
    long matches = 0;
};

// Plays match `index` (from 0) of the forecast on the worker's own workspace, from the team
// files as the plan read them; nothing when an interruption abandoned it. Throws
// std::runtime_error when the match cannot be played.
std::optional<ForecastMatch> playOne(MemoryWorkspace& workspace, const ForecastPlan& plan,
                                     long index, const std::atomic<bool>& stop) {
    const FileContent teams[] = {{plan.files[0], plan.bytes[0]}, {plan.files[1], plan.bytes[1]}};
    if (Status held = workspace.holdFiles(teams); !held.isOk())
        throw std::runtime_error(held.message());
    // Whatever the match did to the careers goes: the next one starts from the same files.
    struct DropHeld {
        // Declared only after the files are held, so a failed hold drops nothing. The destructor
        // runs on every way out, exceptions included, but only after the team files and score have
        // been read back below.
        MemoryWorkspace& workspace;
        ~DropHeld() { workspace.dropHeld(); }
    } dropHeld{workspace};

    // The seed depends on the match's index alone, not on the thread that plays it, so the number
    // of jobs cannot change a result. With seed 500, index 2 plays with 502, the third match. The
    // sum is unsigned and wraps past the top of 64 bits.
    HeadlessMatch headless(workspace, plan.program, plan.seed + static_cast<std::uint64_t>(index),
                           [&stop] { return stop.load(std::memory_order_relaxed); });
    const MatchEnd end = headless.play(plan.setup);
    // Tested before the played flag, so a transcript that failed is reported as a problem even
    // when the match was also abandoned.
    if (!headless.transcriptProblem().empty())
        throw std::runtime_error(headless.transcriptProblem());
    if (!end.played) return std::nullopt;

    PlayedMatch played;
    played.names = plan.names;
    readFinalScreen(rowsOf(end.finalScreen), played);
    std::array<TeamFile, 2> after;
    for (std::size_t side = 0; side < 2; ++side) {
        // Opened again from the workspace to get the records as the match left them; the plan's
        // own copies still show them as they were before.
        if (Status status = TeamFile::open(workspace, plan.files[side], after[side]);
            !status.isOk())
            throw std::runtime_error(status.message());
    }
    settleDecision({plan.before[0].read(kTeamRecord), plan.before[1].read(kTeamRecord)},
                   {after[0].read(kTeamRecord), after[1].read(kTeamRecord)}, played);
    std::string score;
    if (Status status = workspace.readFile(kScoreFile, score); !status.isOk())
        throw std::runtime_error(status.message());

    ForecastMatch match;
    match.decision = played.decision;
    match.winner = played.winner;
    match.margin = played.margin;
    match.marginFigure = played.marginFigure;
    match.resultLine = played.resultLine;
    for (const SideInnings& innings : readInningsCards(splitLines(score), plan.program, plan.names))
        match.inningsTotals.push_back(innings.total);
    // Each player's part is what the match added to his career.
    for (std::size_t side = 0; side < 2; ++side) {
        // Player records count from 1, the arrays from 0, hence the k - 1.
        for (int k = 1; k <= kPlayingEleven; ++k) {
            const PlayerRecord was = plan.before[side].read(k);
            const PlayerRecord now = after[side].read(k);
            const auto at = static_cast<std::size_t>(k - 1);
            // A career of 2150 runs before the match and 2193 after it gives 43 for this match.
            match.runs[side][at] = now.runs - was.runs;
            match.wickets[side][at] = now.wickets - was.wickets;
        }
    }
    return match;
}

// The matches of a forecast spread over threads. They are taken in chunks of consecutive
// matches; each chunk is counted by the thread that played it and handed in under the lock,
// and the chunks are added to the whole in their order, so that an interrupted forecast covers
// exactly the matches before the first chunk not done. The sums are whole numbers, so the
// whole is the same however the chunks fell.
class ForecastPool {
  public:
    // The initialisers build on one another: 1000 matches on 8 jobs give chunks of 1000 / 128 = 7
    // matches, and 1006 / 7 = 143 chunks, the last holding 6. There are never more threads than
    // matches, and the bounds of 1 to 64 keep a chunk from being empty or so long that an
    // interruption loses much work.
    ForecastPool(const ForecastPlan& plan, long jobs)
        : plan_(plan),
          jobs_(std::max(1L, std::min(jobs, plan.matches))),
          chunk_(std::clamp(plan.matches / (jobs_ * 16), 1L, 64L)),
          chunks_((plan.matches + chunk_ - 1) / chunk_),
          total_(plan.program) {}

    void run(InterruptWatch& interrupt) {
        std::vector<std::thread> workers;
        {
            // Set before any thread starts: a worker that ended early would otherwise have its
            // decrement overwritten, and the loop below would wait for it for ever.
            std::lock_guard lock(mutex_);
            running_ = jobs_;
        }
        for (long i = 0; i < jobs_; ++i)
            workers.emplace_back([this] { work(); });
        {
            std::unique_lock lock(mutex_);
            while (running_ > 0) {
                // The wait releases the lock, so workers can hand in chunks meanwhile. The 50 ms
                // limit is what gets the interruption looked at while no worker is ending.
                ended_.wait_for(lock, std::chrono::milliseconds(50));
                // Once a problem has stopped the pool, a later signal is not recorded as an
                // interruption.
                if (!stop_ && interrupt.pendingNow()) {
                    interrupted_ = true;
                    stop_ = true;
                }
            }
        }
        for (std::thread& worker : workers)
            worker.join();
    }

    const ForecastTally& total() const { return total_; }
    // The last chunk may be short, so the product can pass the end: 143 chunks of 7 make 1001, cut
    // to 1000.
    long covered() const { return std::min(folded_ * chunk_, plan_.matches); }
    bool interrupted() const { return interrupted_; }
    const std::string& problem() const { return problem_; }

  private:
    void work() {
        MemoryWorkspace workspace(plan_.directory);
        prepare(workspace);
        for (;;) {
            // The atomic step gives each chunk to exactly one worker. A chunk taken after the stop
            // is left unplayed, which leaves a gap that folding does not cross.
            const long chunk = next_.fetch_add(1);
            if (chunk >= chunks_ || stop_.load()) break;
            ForecastTally tally(plan_.program);
            // The tally of an unfinished chunk is thrown away whole, since covered() counts in
            // chunks.
            if (!playChunk(workspace, chunk, tally)) break;
            handIn(chunk, std::move(tally));
        }
        // The count falls under the lock that run() holds while testing it, so the wake-up cannot
        // slip in between its test and its wait.
        std::lock_guard lock(mutex_);
        --running_;
        ended_.notify_all();
    }

    // Each thread has the team files in its own memory, from the bytes read once, and gathers
    // the transcripts as a batch does.
    void prepare(MemoryWorkspace& workspace) {
        workspace.setBufferedAppends(true);
        workspace.setDurableCommits(false);
        for (std::size_t side = 0; side < 2; ++side)
            static_cast<void>(workspace.writeFileAtomic(plan_.files[side], plan_.bytes[side]));
    }

    bool playChunk(MemoryWorkspace& workspace, long chunk, ForecastTally& tally) {
        const long first = chunk * chunk_;
        const long last = std::min(first + chunk_, plan_.matches);
        for (long index = first; index < last; ++index) {
            if (stop_.load(std::memory_order_relaxed)) return false;
            try {
                // The stop flag goes along by reference, so a match under way can be abandoned
                // too, not just the ones after it.
                std::optional<ForecastMatch> match = playOne(workspace, plan_, index, stop_);
                if (!match) return false;
                tally.add(*match);
            } catch (const std::exception& error) {
                std::string what = error.what();
                // Numbered from 1, to agree with the "match k" of the seed message. Only the first
                // line of the error is kept; with no line break, substr takes it all.
                stopOn("match " + std::to_string(index + 1) + ": " +
                       what.substr(0, what.find('\n')));
                return false;
            }
        }
        return true;
    }

    void stopOn(std::string problem) {
        std::lock_guard lock(mutex_);
        // The first problem reported in time is kept, which need not be that of the lowest match.
        if (problem_.empty()) problem_ = std::move(problem);
        stop_ = true;
    }

    void handIn(long chunk, ForecastTally tally) {
        std::lock_guard lock(mutex_);
        waiting_.emplace(chunk, std::move(tally));
        // Adds every chunk that now follows without a gap. If folded_ is 2 and chunk 3 comes
        // first, it waits; when chunk 2 arrives both are added and folded_ becomes 4. Chunks still
        // waiting behind a gap at the end are not in the total.
        for (auto next = waiting_.find(folded_); next != waiting_.end();
             next = waiting_.find(folded_)) {
            total_.add(next->second);
            waiting_.erase(next);
            ++folded_;
        }
    }

    // A reference, so the plan must outlive the pool. The order of these members matters as well:
    // chunk_ is computed from jobs_, and chunks_ from chunk_.
    const ForecastPlan& plan_;
    const long jobs_;
    const long chunk_;
    const long chunks_;
    std::atomic<long> next_{0};
    std::atomic<bool> stop_{false};

    // Guards the members below it while workers run; next_ and stop_ are atomic because workers
    // read them without the lock.
    std::mutex mutex_;
    std::condition_variable ended_;
    long running_ = 0;
    std::map<long, ForecastTally> waiting_;
    long folded_ = 0;
    ForecastTally total_;
    bool interrupted_ = false;
    std::string problem_;
};

std::string homeOf(const BatchRequest& request, const Fixture& fixture) {
    if (request.program != Program::kFivedays) return "";
    if (fixture.homeKey == 1) return fixture.team1;
    if (fixture.homeKey == 2) return fixture.team2;
    return "neutral";
}

ForecastFixture fixtureOf(const BatchRequest& request, const Fixture& fixture,
                          const ForecastPlan& plan) {
    ForecastFixture f;
    f.program = request.program;
    f.codes = {fixture.team1, fixture.team2};
    f.names = plan.names;
    f.home = homeOf(request, fixture);
    f.length = plan.setup.length;
    f.venue = request.venue;
    // Lowered so that the same pitch typed in another case gives the same text in the fixture,
    // which runMerge compares.
    f.pitch = lowerCase(request.pitch);
    f.teamFilesDigest = teamFilesDigest(plan.bytes[0], plan.bytes[1]);
    for (std::size_t side = 0; side < 2; ++side) {
        for (int k = 1; k <= kPlayingEleven; ++k)
            f.players[side][static_cast<std::size_t>(k - 1)] =
                std::string(trimRight(plan.before[side].read(k).name));
    }
    return f;
}

// Reads the two team files of the fixture, once.
std::string readPlan(const Workspace& workspace, ForecastPlan& plan) {
    plan.files = {plan.setup.teamFile1, plan.setup.teamFile2};
    for (std::size_t side = 0; side < 2; ++side) {
        if (Status status = workspace.readFile(plan.files[side], plan.bytes[side]); !status.isOk())
            return status.message();
        plan.before[side] = TeamFile::fromBytes(plan.files[side], plan.bytes[side]);
        plan.names[side] = std::string(teamName(plan.before[side].read(kTeamRecord)));
    }
    return "";
}

}  // namespace

long defaultForecastJobs() {
    // hardware_concurrency may return 0 when the count is unknown, and a forecast needs at least
    // one thread.
    return std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
}

int runForecast(const BatchRequest& request, Workspace& workspace, std::ostream& out,
                std::ostream& err, const BatchOptions& options) {
    const std::string name = said(request.program);
    if (std::string problem = checkForecastWords(request); !problem.empty()) {
        err << name << problem << '\n';
        return kBatchBadArguments;
    }
    // The directory as the forecast sees it: the sample teams, where it has none of its own,
    // are read into memory, never copied in.
    MemoryWorkspace reader(workspace.directory());
    // Held back until there is something to print with it: a mistake, or the seed line before play
    // begins.
    std::string note;
    if (options.sampleTeams &&
        reader.list(request.program == Program::kFivedays ? ".stc" : ".src").empty()) {
        const int read = copySampleTeams(*options.sampleTeams, reader, request.program);
        if (read > 0)
            note = name + "no teams here, so the forecast plays the " + std::to_string(read) +
                   " sample teams of " + options.sampleTeams->string() + "\n";
    }
    if (std::string problem = validateBatchRequest(request, reader); !problem.empty()) {
        err << note << problem << '\n';
        return kBatchBadArguments;
    }
    if (std::string problem = checkSidesCanPlay(request, reader); !problem.empty()) {
        err << note << problem << '\n';
        return kBatchStopped;
    }
    // The parsed seed is dereferenced untested, so a text that does not parse must have been
    // turned away before this point.
    const std::uint64_t seed = request.seed ? *parseSeed(*request.seed) : freshSeed();
    if (!request.seed)
        err << name << "seed " << seed << " (match k replays with --seed " << seed << " + k - 1)\n";
    // Flushed so that the seed and note are visible while the matches are being played.
    err << note << std::flush;

    BatchRequest one = request;
    // Every match of a forecast is the same fixture, so a schedule of one match is enough; the
    // real number goes into the plan.
    one.matches = 1;
    const Fixture fixture = scheduleFixtures(one).front();
    ForecastPlan plan;
    plan.directory = workspace.directory();
    plan.program = request.program;
    plan.setup = batchMatchSetup(request, fixture);
    plan.seed = seed;
    plan.matches = request.matches;
    if (std::string problem = readPlan(reader, plan); !problem.empty()) {
        err << name << problem << '\n';
        return kBatchStopped;
    }

    InterruptWatch interrupt;
    ForecastPool pool(plan, request.jobs.value_or(defaultForecastJobs()));
    pool.run(interrupt);
    // A problem outranks an interruption and no figures are written, even if some chunks were
    // counted.
    if (!pool.problem().empty()) {
        err << name << pool.problem() << '\n';
        return kBatchStopped;
    }
    ForecastFigures figures;
    figures.fixture = fixtureOf(request, fixture, plan);
    // Only the seeds of the matches counted are claimed. With seed 500 and 994 matches covered, a
    // merge can still add a forecast that starts at 1494.
    figures.seeds = {SeedRange{seed, static_cast<std::uint64_t>(pool.covered())}};
    figures.interrupted = pool.interrupted();
    figures.tally = pool.total();
    writeForecast(*reportFormatNamed(request.format), figures, out);
    if (pool.interrupted()) {
        err << name << "interrupted; the figures cover the first " << pool.covered()
            << (pool.covered() == 1 ? " match" : " matches") << '\n';
        return kBatchInterrupted;
    }
    return 0;
}

int runForecastInCurrentDirectory(const BatchRequest& request) {
    Workspace workspace(std::filesystem::current_path());
    BatchOptions options;
    options.sampleTeams = installedSampleTeams();
    return runForecast(request, workspace, std::cout, std::cerr, options);
}

int runMerge(const MergeRequest& request, std::ostream& out, std::ostream& err) {
    const std::string name = said(request.program);
    // Settled before any file is opened, so a wrong format costs no reading.
    const std::optional<ReportFormat> format = reportFormatNamed(request.format);
    if (!format) {
        err << name << "--format must be text, csv or json, not " << asQuoted(request.format)
            << '\n';
        return kBatchBadArguments;
    }
    std::optional<ForecastFigures> whole;
    std::string firstFile;
    // Each range seen so far with the file and line it came from, for the message when a later one
    // overlaps it.
    std::vector<std::pair<SeedRange, std::string>> ranges;
    for (const std::string& file : request.files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << name << asQuoted(file) << " cannot be read\n";
            return kBatchBadArguments;
        }
        std::string line;
        long lineNumber = 0;
        while (std::getline(in, line)) {
            // Counted before blank lines are skipped, so that the number matches the line in an
            // editor.
            ++lineNumber;
            if (line.empty()) continue;
            const std::string where = asQuoted(file) + " line " + std::to_string(lineNumber);
            ForecastFigures part;
            if (std::string why = readForecastLine(line, part); !why.empty()) {
                err << name << where << " is not a forecast's JSON line: " << why << '\n';
                return kBatchBadArguments;
            }
            if (part.fixture.program != request.program) {
                err << name << where << " is a forecast of " << programName(part.fixture.program)
                    << '\n';
                return kBatchBadArguments;
            }
            if (whole && !(part.fixture == whole->fixture)) {
                err << name << where << " is of another forecast than " << firstFile
                    << " (other teams, team files or match options)\n";
                return kBatchBadArguments;
            }
            for (const SeedRange& range : part.seeds) {
                for (const auto& [other, from] : ranges) {
                    // Equal seeds replay equal matches, so seeds 1 to 100 merged with 51 to 150
                    // would count fifty matches twice. Giving the same file twice is refused for
                    // the same reason.
                    if (overlap(range, other)) {
                        err << name << "the seeds of " << where << " overlap those of " << from
                            << '\n';
                        return kBatchBadArguments;
                    }
                }
                ranges.emplace_back(range, where);
            }
            if (!whole) {
                // The first forecast becomes the sum the others are added to. It is moved from
                // only here, after its seeds have been checked and noted.
                whole = std::move(part);
                firstFile = where;
                continue;
            }
            whole->tally.add(part.tally);
            whole->seeds.insert(whole->seeds.end(), part.seeds.begin(), part.seeds.end());
            // One interrupted part marks the whole as interrupted.
            whole->interrupted = whole->interrupted || part.interrupted;
        }
    }
    if (!whole) {
        err << name << "--merge found no forecast in the files given\n";
        return kBatchBadArguments;
    }
    whole->seeds = joined(whole->seeds);
    // Reached only when every line of every file has been accepted, so a mistake leaves no partial
    // report on the output.
    writeForecast(*format, *whole, out);
    return 0;
}

}  // namespace tv
