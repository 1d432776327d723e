#include "shell/batch.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include "commentary/transcript.h"
#include "console/text_forms.h"
#include "engine_oneday/match_setup.h"
#include "engine_test/match_setup.h"
#include "match/setup_steps.h"
#include "platform/interrupt_watch.h"
#include "platform/memory_workspace.h"
#include "platform/random.h"
#include "platform/scripted.h"
#include "platform/system_clock.h"
#include "shell/batch_journal.h"
#include "shell/batch_match.h"
#include "shell/batch_report.h"
#include "shell/headless_match.h"
#include "shell/program.h"
#include "shell/sample_teams.h"
#include "teams/team_file.h"

namespace tv {

namespace {

constexpr int kDefaultDays = 5;
constexpr int kDefaultOvers = 50;
constexpr std::string_view kNeutral = "neutral";

struct PitchKey {
    std::string_view name;
    char key;
};
constexpr PitchKey kPitchKeys[] = {
    {"excellent", '1'}, {"normal", '2'}, {"poor", '3'}, {"random", '4'}};

struct FormatName {
    std::string_view name;
    ReportFormat format;
};
constexpr FormatName kFormats[] = {
    {"text", ReportFormat::kText}, {"csv", ReportFormat::kCsv}, {"json", ReportFormat::kJson}};

std::string programName(Program program) {
    return program == Program::kFivedays ? "fivedays" : "fiftyover";
}

std::optional<char> pitchKeyOf(std::string_view pitch) {
    for (const PitchKey& p : kPitchKeys) {
        if (equalsIgnoringCase(pitch, p.name)) return p.key;
    }
    return std::nullopt;
}

std::optional<ReportFormat> formatOf(std::string_view format) {
    for (const FormatName& f : kFormats) {
        if (equalsIgnoringCase(format, f.name)) return f.format;
    }
    return std::nullopt;
}

bool isCodeText(std::string_view code) {
    if (code.empty() || code.size() > kTeamCodeWidth) return false;
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool isVenueText(std::string_view venue) {
    return venue.size() <= static_cast<std::size_t>(kVenueWidth) &&
           std::all_of(venue.begin(), venue.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

int matchLength(const BatchRequest& request) {
    if (request.program == Program::kFivedays) return request.days.value_or(kDefaultDays);
    return request.overs.value_or(kDefaultOvers);
}

std::string checkNumbers(const BatchRequest& request) {
    if (request.matches < 1)
        return "--auto needs a positive number of matches, not " + std::to_string(request.matches);
    if (request.matches > kMostBatchMatches)
        return "--auto plays at most " + std::to_string(kMostBatchMatches) + " matches";
    if (request.codes.size() < 2) return "--auto needs at least two team codes";
    if (request.playFinal && request.codes.size() < 3)
        return "--final needs a league of three or more sides; a series has no final";
    if (request.jobs && *request.jobs < 1)
        return "--jobs needs at least one thread, not " + std::to_string(*request.jobs);
    if (request.program == Program::kFivedays) {
        if (request.overs) return "--overs is for fiftyover; fivedays takes --days";
        const int days = matchLength(request);
        if (days < kFewestDays || days > kMostDays)
            return "--days must be 3 to 9, not " + std::to_string(days);
    } else {
        if (request.days) return "--days is for fivedays; fiftyover takes --overs";
        if (!request.home.empty())
            return "--home is for fivedays: a one-day match has no home side";
        const int overs = matchLength(request);
        if (overs < kFewestOvers || overs > kMostOvers)
            return "--overs must be 25 to 50, not " + std::to_string(overs);
    }
    return "";
}

std::string checkChoices(const BatchRequest& request) {
    if (!isVenueText(request.venue))
        return "--venue takes at most 15 plain characters, not " + asQuoted(request.venue);
    if (!pitchKeyOf(request.pitch))
        return "--pitch must be excellent, normal, poor or random, not " + asQuoted(request.pitch);
    if (!formatOf(request.format))
        return "--format must be text, csv or json, not " + asQuoted(request.format);
    if (request.seed && !parseSeed(*request.seed))
        return "--seed must be a whole number from 0 to 18446744073709551615, not " +
               asQuoted(*request.seed);
    if (request.home.empty() || equalsIgnoringCase(request.home, kNeutral)) return "";
    if (request.codes.size() != 2)
        return "--home " + request.home +
               " needs a series of two sides; a league takes only "
               "--home neutral";
    if (!equalsIgnoringCase(request.home, request.codes[0]) &&
        !equalsIgnoringCase(request.home, request.codes[1]))
        return "--home must be " + upperCase(request.codes[0]) + ", " +
               upperCase(request.codes[1]) + " or neutral, not " + asQuoted(request.home);
    return "";
}

std::string checkCodes(const BatchRequest& request) {
    for (std::size_t i = 0; i < request.codes.size(); ++i) {
        const std::string& code = request.codes[i];
        if (!isCodeText(code))
            return asQuoted(code) + " is not a team code: one to three letters or digits";
        for (std::size_t j = 0; j < i; ++j) {
            if (equalsIgnoringCase(code, request.codes[j]))
                return upperCase(code) + " is named twice: a side cannot play itself";
        }
    }
    return "";
}

// What the command line says, checked before any file is looked at.
std::string checkWords(const BatchRequest& request) {
    std::string problem = checkNumbers(request);
    if (problem.empty()) problem = checkChoices(request);
    if (problem.empty()) problem = checkCodes(request);
    return problem;
}

std::string checkTeamFilesStand(const BatchRequest& request, const Workspace& workspace) {
    for (const std::string& code : request.codes) {
        const std::string file = teamFileName(request.program, code);
        if (!workspace.exists(file)) return "team " + upperCase(code) + ": " + file + " is missing";
        if (!isValidTeamFile(workspace, request.program, file))
            return "team " + upperCase(code) + ": " + file + " is not a valid team file here";
    }
    return "";
}

std::string checkTeamsDiffer(const BatchRequest& request, const Workspace& workspace) {
    std::vector<PlayerRecord> teams;
    for (const std::string& code : request.codes) {
        PlayerRecord team;
        const std::string file = teamFileName(request.program, code);
        if (!readRecord(workspace, file, kTeamRecord, team).isOk())
            return "team " + upperCase(code) + ": " + file + " cannot be read";
        for (std::size_t j = 0; j < teams.size(); ++j) {
            if (teamName(team) == teamName(teams[j]) || teamCode(team) == teamCode(teams[j]))
                return teamFileName(request.program, request.codes[j]) + " and " + file +
                       " hold the same team name or code";
        }
        teams.push_back(team);
    }
    return "";
}

std::uint64_t freshSeed() {
    std::random_device device;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now;
}

// Matches done, the rate and the time left, redrawn in place at most ten times a second.
class ProgressBar {
  public:
    ProgressBar(std::ostream& err, bool shown, std::size_t total, std::size_t first = 0)
        : err_(err),
          shown_(shown),
          total_(total),
          first_(first),
          start_(Clock::now()),
          lastDrawn_(start_) {}

    void update(std::size_t done) {
        if (!shown_) return;
        const auto now = Clock::now();
        if (drawn_ && done < total_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
        lastDrawn_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? static_cast<double>(done - first_) / seconds : 0;
        const long left =
            rate > 0 ? static_cast<long>(static_cast<double>(total_ - done) / rate) : 0;
        constexpr std::size_t kWidth = 30;
        const std::size_t filled = total_ ? done * kWidth / total_ : kWidth;
        char line[160];
        std::snprintf(line, sizeof line, "\r[%s%s] %zu/%zu  %.1f matches/s  %ld:%02ld left ",
                      std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(),
                      done, total_, rate, left / 60, left % 60);
        err_ << line << std::flush;
        drawn_ = true;
    }

    // Makes room for a line of the report on the same terminal; the next update redraws.
    void clear() {
        if (!drawn_) return;
        err_ << "\r\033[K" << std::flush;
        drawn_ = false;
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    bool shown_;
    std::size_t total_;
    std::size_t first_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
};

// How one match of the batch went.
struct MatchOutcome {
    enum class Kind { kPlayed, kAbandoned, kStopped } kind = Kind::kPlayed;
    PlayedMatch match;
    std::string problem;
};

MatchOutcome stopped(std::string problem) {
    MatchOutcome outcome;
    outcome.kind = MatchOutcome::Kind::kStopped;
    outcome.problem = std::move(problem);
    return outcome;
}

class BatchRun {
  public:
    BatchRun(const BatchRequest& request, Workspace& workspace, std::function<bool()> interrupted)
        : request_(request), workspace_(workspace), interrupted_(std::move(interrupted)) {}

    MatchOutcome play(const Fixture& fixture, long number, std::uint64_t seed);

  private:
    std::string fileOf(const std::string& code) const {
        return teamFileName(request_.program, code);
    }
    std::string checkTeamFiles(const Fixture& fixture, long number) const;
    bool readTeams(const Fixture& fixture, std::array<PlayerRecord, 2>& teams) const;
    MatchSetup setupOf(const Fixture& fixture) const;
    MatchOutcome readPlayedMatch(const Fixture& fixture, long number, std::uint64_t seed,
                                 const MatchEnd& end, const std::array<PlayerRecord, 2>& before,
                                 std::string_view scoreText) const;

    const BatchRequest& request_;
    Workspace& workspace_;
    std::function<bool()> interrupted_;
};

std::string BatchRun::checkTeamFiles(const Fixture& fixture, long number) const {
    for (const std::string& code : {fixture.team1, fixture.team2}) {
        if (!isValidTeamFile(workspace_, request_.program, fileOf(code)))
            return "match " + std::to_string(number) + ": " + fileOf(code) +
                   " is no longer a valid team file; the batch stops";
    }
    return "";
}

bool BatchRun::readTeams(const Fixture& fixture, std::array<PlayerRecord, 2>& teams) const {
    return readRecord(workspace_, fileOf(fixture.team1), kTeamRecord, teams[0]).isOk() &&
           readRecord(workspace_, fileOf(fixture.team2), kTeamRecord, teams[1]).isOk();
}

MatchSetup BatchRun::setupOf(const Fixture& fixture) const {
    return batchMatchSetup(request_, fixture);
}

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

// Keeps what the match in play writes to score.txt, for as long as it lives.
class ScoreCopy {
  public:
    ScoreCopy(Workspace& workspace, std::string& copy) : workspace_(workspace) {
        workspace_.keepCopyOfWrites("score.txt", &copy);
    }
    ~ScoreCopy() { workspace_.keepCopyOfWrites("score.txt", nullptr); }
    ScoreCopy(const ScoreCopy&) = delete;
    ScoreCopy& operator=(const ScoreCopy&) = delete;

  private:
    Workspace& workspace_;
};

MatchOutcome BatchRun::play(const Fixture& fixture, long number, std::uint64_t seed) {
    if (std::string problem = checkTeamFiles(fixture, number); !problem.empty())
        return stopped(problem);
    std::array<PlayerRecord, 2> before;
    if (!readTeams(fixture, before))
        return stopped("match " + std::to_string(number) + ": the team files cannot be read");

    HeadlessMatch headless(workspace_, request_.program, seed, interrupted_);
    // Another program in the directory may replace score.txt before the match is read back.
    std::string score;
    ScoreCopy copy(workspace_, score);
    MatchEnd end;
    try {
        end = headless.play(setupOf(fixture));
    } catch (const std::exception& error) {
        return stopped("match " + std::to_string(number) + ": " + firstLine(error.what()));
    }
    // No one reads the notices of a batch: a transcript that cannot be written stops it.
    if (!headless.transcriptProblem().empty())
        return stopped("match " + std::to_string(number) + ": " + headless.transcriptProblem());
    if (!end.played) {
        MatchOutcome outcome;
        outcome.kind = MatchOutcome::Kind::kAbandoned;
        return outcome;
    }
    return readPlayedMatch(fixture, number, seed, end, before, score);
}

MatchOutcome BatchRun::readPlayedMatch(const Fixture& fixture, long number, std::uint64_t seed,
                                       const MatchEnd& end,
                                       const std::array<PlayerRecord, 2>& before,
                                       std::string_view scoreText) const {
    const std::string where = "match " + std::to_string(number) + ": ";
    std::array<PlayerRecord, 2> after;
    if (!readTeams(fixture, after)) return stopped(where + "the team files cannot be read");
    const std::vector<std::string> score = splitLines(scoreText);

    MatchOutcome outcome;
    PlayedMatch& match = outcome.match;
    match.number = number;
    match.seed = seed;
    match.codes = {upperCase(fixture.team1), upperCase(fixture.team2)};
    match.names = {std::string(teamName(before[0])), std::string(teamName(before[1]))};
    match.homeKey = fixture.homeKey;
    readFinalScreen(rowsOf(end.finalScreen), match);
    settleDecision(before, after, match);
    match.innings = readInningsCards(score, request_.program, match.names);
    return outcome;
}

// Leagues on several cores. Matches of a league that share no side read and write none of each
// other's files, so they are played at once, each on copies of its two team files in a
// workspace in memory of its own; the updates each made are then made again on the batch's own held
// team files, in the order of the schedule, so the files, the journal and the report are those of
// the matches played one after another. A match starts once every earlier match that shares a
// side with it has ended, on the team files that match left.

// An update a match made, to be made again on other files.
struct RecordedUpdate {
    std::vector<std::string> names;
    FilesUpdate update;
    std::size_t most = Workspace::kWholeFile;
};

class RecordingWorkspace final : public MemoryWorkspace {
  public:
    using MemoryWorkspace::MemoryWorkspace;
    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most) override {
        Status status = MemoryWorkspace::updateFiles(names, update, most);
        if (status.isOk())
            updates_.push_back(
                RecordedUpdate{{names.begin(), names.end()}, std::move(update), most});
        return status;
    }
    std::vector<RecordedUpdate> takeUpdates() { return std::move(updates_); }

  private:
    std::vector<RecordedUpdate> updates_;
};

// A team file as a match away from the directory starts on it.
struct TeamCopy {
    std::string stored;
    std::string bytes;
};

// What a match played away hands back: how it went, the updates its team files took, those
// files after it, and its transcripts.
struct AwayMatch {
    MatchOutcome outcome;
    std::vector<RecordedUpdate> updates;
    std::array<std::string, 2> after;
    std::array<std::string, 2> transcripts;
};

constexpr std::array<std::string_view, 2> kTranscriptFiles = {Transcripts::kScoreFile,
                                                              Transcripts::kCommentaryFile};

AwayMatch playAway(const BatchRequest& request, const Fixture& fixture, long number,
                   std::uint64_t seed, const std::array<TeamCopy, 2>& teams,
                   const std::filesystem::path& directory, const std::atomic<bool>& abandon) {
    AwayMatch away;
    RecordingWorkspace workspace(directory);
    std::vector<std::string> names;
    for (const TeamCopy& team : teams) {
        if (Status status = workspace.writeFileAtomic(team.stored, team.bytes); !status.isOk()) {
            away.outcome = stopped("match " + std::to_string(number) + ": " + status.message());
            return away;
        }
        names.push_back(team.stored);
    }
    if (Status status = workspace.holdFiles(names); !status.isOk()) {
        away.outcome = stopped("match " + std::to_string(number) + ": " + status.message());
        return away;
    }
    {
        BatchRun run(request, workspace,
                     [&abandon] { return abandon.load(std::memory_order_relaxed); });
        away.outcome = run.play(fixture, number, seed);
    }
    away.updates = workspace.takeUpdates();
    for (std::size_t k = 0; k < names.size(); ++k)
        static_cast<void>(workspace.readFile(names[k], away.after[k]));
    workspace.dropHeld();
    for (std::size_t k = 0; k < kTranscriptFiles.size(); ++k)
        static_cast<void>(workspace.readFile(kTranscriptFiles[k], away.transcripts[k]));
    return away;
}

class LeagueOnCores {
  public:
    // Plays the league's matches from `first` up to `end` on `jobs` threads, from the team files
    // as `teams` holds them (by code).
    LeagueOnCores(const BatchRequest& request, const std::filesystem::path& directory,
                  const std::vector<Fixture>& fixtures, std::size_t first, std::size_t end,
                  std::uint64_t seed, unsigned jobs, std::map<std::string, TeamCopy> teams)
        : request_(request),
          directory_(directory),
          fixtures_(fixtures),
          end_(end),
          seed_(seed),
          window_(4 * static_cast<std::size_t>(jobs)),
          first_(first),
          applied_(first),
          stopFrom_(end),
          teams_(std::move(teams)) {
        // Each side by its place among the teams, so that a look for the next match to start
        // compares numbers.
        std::map<std::string, std::uint16_t> place;
        for (const auto& [code, team] : teams_)
            place.emplace(code, static_cast<std::uint16_t>(place.size()));
        sideCount_ = place.size();
        for (std::size_t i = first; i < end; ++i)
            sides_.push_back({place.at(fixtures[i].team1), place.at(fixtures[i].team2)});
        // No more threads than matches to play.
        const std::size_t threads = std::min<std::size_t>(jobs, end - first);
        for (std::size_t k = 0; k < threads; ++k)
            workers_.emplace_back([this] { work(); });
    }
    ~LeagueOnCores() {
        halt();
        for (std::thread& worker : workers_)
            worker.join();
    }
    LeagueOnCores(const LeagueOnCores&) = delete;
    LeagueOnCores& operator=(const LeagueOnCores&) = delete;

    // Match i once it has ended, the matches before it taken; nullptr when it will not be
    // played, the league having been halted before it started. `interrupted` is asked while
    // waiting: true halts the league, abandoning the matches in play.
    AwayMatch* next(std::size_t i, const std::function<bool()>& interrupted) {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto at = slots_.find(i);
            if (at != slots_.end() && at->second.done) return &at->second.away;
            if (halted_ && at == slots_.end()) return nullptr;
            changed_.wait_for(lock, std::chrono::milliseconds(20));
            if (!halted_ && interrupted()) haltLocked();
        }
    }
    // Match i was taken: the next may start beyond it.
    void taken(std::size_t i) {
        std::lock_guard lock(mutex_);
        slots_.erase(i);
        applied_ = i + 1;
        changed_.notify_all();
    }
    // No further match starts, and those in play are abandoned.
    void halt() {
        std::lock_guard lock(mutex_);
        haltLocked();
    }

  private:
    struct Slot {
        bool done = false;
        AwayMatch away;
    };

    void haltLocked() {
        halted_ = true;
        abandon_.store(true, std::memory_order_relaxed);
        changed_.notify_all();
    }

    // The first match that may start: no earlier match that is still to end shares a side with it.
    std::optional<std::size_t> startable() const {
        if (halted_) return std::nullopt;
        const std::size_t last = std::min({end_, applied_ + window_, stopFrom_});
        std::vector<bool> waiting(sideCount_, false);
        for (std::size_t j = applied_; j < last; ++j) {
            const auto [one, two] = sides_[j - first_];
            const auto at = slots_.find(j);
            if (at == slots_.end() && !waiting[one] && !waiting[two]) return j;
            if (at == slots_.end() || !at->second.done) waiting[one] = waiting[two] = true;
        }
        return std::nullopt;
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            const std::optional<std::size_t> j = startable();
            if (!j) {
                if (halted_ || applied_ >= std::min(end_, stopFrom_)) return;
                changed_.wait(lock);
                continue;
            }
            slots_[*j];
            const Fixture& fixture = fixtures_[*j];
            const std::array<TeamCopy, 2> teams = {teams_[fixture.team1], teams_[fixture.team2]};
            lock.unlock();
            AwayMatch away;
            try {
                away = playAway(request_, fixture, static_cast<long>(*j) + 1, seed_ + *j, teams,
                                directory_, abandon_);
            } catch (const std::exception& error) {
                away.outcome = stopped("match " + std::to_string(*j + 1) + ": " + error.what());
            }
            lock.lock();
            teams_[fixture.team1].bytes = away.after[0];
            teams_[fixture.team2].bytes = away.after[1];
            // A match that did not end ends the batch there: none after it is needed.
            if (away.outcome.kind != MatchOutcome::Kind::kPlayed)
                stopFrom_ = std::min(stopFrom_, *j + 1);
            Slot& slot = slots_[*j];
            slot.away = std::move(away);
            slot.done = true;
            changed_.notify_all();
        }
    }

    const BatchRequest& request_;
    const std::filesystem::path directory_;
    const std::vector<Fixture>& fixtures_;
    std::size_t end_;
    std::uint64_t seed_;
    std::size_t window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> abandon_{false};
    bool halted_ = false;
    std::size_t first_;
    std::vector<std::array<std::uint16_t, 2>> sides_;
    std::size_t sideCount_ = 0;
    // The matches before `applied_` are taken; none from `stopFrom_` on is started.
    std::size_t applied_;
    std::size_t stopFrom_;
    std::map<std::size_t, Slot> slots_;
    std::map<std::string, TeamCopy> teams_;
    std::vector<std::thread> workers_;
};

unsigned threadsFor(const BatchRequest& request) {
    if (request.jobs) return static_cast<unsigned>(std::min<long>(*request.jobs, 256));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<BatchSide> sidesOf(const BatchRequest& request, const Workspace& workspace) {
    std::vector<BatchSide> sides;
    for (const std::string& code : request.codes) {
        PlayerRecord team;
        readRecord(workspace, teamFileName(request.program, code), kTeamRecord, team);
        sides.push_back(BatchSide{upperCase(code), std::string(teamName(team))});
    }
    return sides;
}

}  // namespace

std::string asQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text)
        out += c >= ' ' && c <= '~' ? c : '?';
    return out + "\"";
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

MatchSetup batchMatchSetup(const BatchRequest& request, const Fixture& fixture) {
    MatchSetup setup;
    setup.teamFile1 = teamFileName(request.program, fixture.team1);
    setup.teamFile2 = teamFileName(request.program, fixture.team2);
    setup.team1Code = upperCase(fixture.team1);
    setup.length = matchLength(request);
    setup.venue = request.venue;
    setup.homeTeam = fixture.homeKey;
    setup.pitchKey = pitchKeyOf(request.pitch).value_or('4');
    return setup;
}

std::optional<ReportFormat> reportFormatNamed(std::string_view name) {
    return formatOf(name);
}

std::vector<Fixture> scheduleFixtures(const BatchRequest& request) {
    std::vector<std::string> codes;
    for (const std::string& code : request.codes)
        codes.push_back(upperCase(code));
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            pairs.emplace_back(i, j);
    }
    std::vector<Fixture> fixtures;
    for (long round = 0; round < request.matches; ++round) {
        for (auto [first, second] : pairs) {
            if (request.home.empty()) {
                if (round % 2 == 1) std::swap(first, second);
                fixtures.push_back(Fixture{codes[first], codes[second], 1});
            } else if (equalsIgnoringCase(request.home, kNeutral)) {
                fixtures.push_back(Fixture{codes[first], codes[second], 3});
            } else {
                const int home = equalsIgnoringCase(request.home, codes[first]) ? 1 : 2;
                fixtures.push_back(Fixture{codes[first], codes[second], home});
            }
        }
    }
    return fixtures;
}

Fixture finalFixture(const BatchRequest& request, const std::string& top,
                     const std::string& second) {
    return Fixture{top, second, equalsIgnoringCase(request.home, kNeutral) ? 3 : 1};
}

std::string validateBatchRequest(const BatchRequest& request, const Workspace& workspace) {
    std::string problem = checkWords(request);
    if (problem.empty()) problem = checkTeamFilesStand(request, workspace);
    if (problem.empty()) problem = checkTeamsDiffer(request, workspace);
    return problem.empty() ? "" : programName(request.program) + ": " + problem;
}

std::string checkSidesCanPlay(const BatchRequest& request, const Workspace& workspace) {
    for (const std::string& code : request.codes) {
        const std::string why = whyTeamCannotPlay(workspace, teamFileName(request.program, code));
        if (!why.empty())
            return programName(request.program) + ": team " + upperCase(code) +
                   " cannot play: " + why;
    }
    return "";
}

// For the length of a batch the transcripts are written in large pieces and their commits skip
// the flushes to the disk, while the team files are held in memory from match to match and reach
// the directory in groups: one change of them all, its temporaries and journal flushed, every
// second or so (BatchCommits) and when the batch ends or stops. The change makes the held
// updates again, under the directory's lock, on what the files hold then, so nothing another
// program committed is lost; between matches the batch makes sure they still could be.
// A kill leaves every file as the last change left it, a whole number of matches, and a power
// cut loses at most the matches since then, which their seeds replay.
class HeadlessFiles {
  public:
    // `journal`, when the batch keeps one, goes in every change with the team files; `settled`
    // matches are in the files already.
    HeadlessFiles(Workspace& workspace, const BatchCommits& commits, BatchJournal& journal,
                  long settled)
        : workspace_(workspace),
          commits_(commits),
          journal_(journal),
          durable_(workspace.durableCommits()),
          buffered_(workspace.bufferedAppends()),
          lastCommit_(Clock::now()),
          ended_(settled),
          written_(settled) {
        workspace_.setDurableCommits(false);
        workspace_.setBufferedAppends(true);
    }
    ~HeadlessFiles() {
        static_cast<void>(commit());
        workspace_.setDurableCommits(durable_);
        workspace_.setBufferedAppends(buffered_);
    }
    HeadlessFiles(const HeadlessFiles&) = delete;
    HeadlessFiles& operator=(const HeadlessFiles&) = delete;

    // Holds the team files of the next match, once what another program changed in the held
    // ones has been taken in.
    Status hold(std::span<const std::string> teamFiles) {
        if (Status status = takeChanges(); !status.isOk()) return status;
        return workspace_.holdFiles(teamFiles);
    }

    // After a match that ended: commits when a change is due, and takes in what another program
    // changed, so that the batch reports no match its files would refuse.
    Status matchEnded() {
        ++ended_;
        ++matchesHeld_;
        const std::chrono::duration<double> since = Clock::now() - lastCommit_;
        if (matchesHeld_ >= commits_.matches || since.count() >= commits_.seconds) return commit();
        return takeChanges();
    }

    // The held files' updates reach the directory now, as one flushed change.
    Status commit() {
        matchesHeld_ = 0;
        lastCommit_ = Clock::now();
        workspace_.setDurableCommits(durable_);
        Status status = journal_.commit();
        workspace_.setDurableCommits(false);
        if (status.isOk()) written_ = ended_;
        return status;
    }

    // What a commit that failed leaves out of the team files, of the matches up to `last` that
    // the batch reported: empty when it left none out.
    std::string leftOut(long last) const {
        if (written_ >= last) return "";
        const std::string first = std::to_string(written_ + 1);
        return written_ + 1 == last ? "; match " + first + " is not in the team files"
                                    : "; matches " + first + " to " + std::to_string(last) +
                                          " are not in the team files";
    }

  private:
    using Clock = std::chrono::steady_clock;

    // Another program's change of a held file stays on the disk, and the held updates are made on
    // it at the next commit, as long as they can be: if not (the file is no longer a team file,
    // say), that commit is made at once, and refuses them.
    Status takeChanges() {
        if (!workspace_.holdsFiles() || !workspace_.heldFilesChangedOnDisk()) return Status::ok();
        return workspace_.checkHeldOnDisk().isOk() ? Status::ok() : commit();
    }

    Workspace& workspace_;
    BatchCommits commits_;
    BatchJournal& journal_;
    bool durable_;
    bool buffered_;
    Clock::time_point lastCommit_;
    long matchesHeld_ = 0;
    // The matches played to their end, and how many of them the team files hold.
    long ended_;
    long written_;
};

int runBatch(const BatchRequest& request, Workspace& workspace, std::ostream& out,
             std::ostream& err, const BatchOptions& options) {
    if (std::string problem = checkWords(request); !problem.empty()) {
        err << programName(request.program) << ": " << problem << '\n';
        return kBatchBadArguments;
    }
    // A commit that a kill cut short is finished before anything is read, as every start does.
    if (Status recovered = workspace.recover(); !recovered.isOk()) {
        err << programName(request.program) << ": " << recovered.message() << '\n';
        return kBatchStopped;
    }
    // A batch to resume is the one its journal names, on the team files it left.
    BatchJournal journal(workspace, request);
    if (std::string problem = request.resume ? journal.resume() : ""; !problem.empty()) {
        err << problem << '\n';
        return kBatchBadArguments;
    }
    // A command line that is understood, in a directory without teams, gets the sample teams as
    // the menu would. What the copy says follows the seed line of a batch that plays.
    std::ostringstream copied;
    if (options.sampleTeams && !request.resume)
        copySampleTeamsSaying(*options.sampleTeams, workspace, request.program, copied);
    if (std::string problem = validateBatchRequest(request, workspace); !problem.empty()) {
        err << copied.str() << problem << '\n';
        return kBatchBadArguments;
    }
    if (std::string problem = checkSidesCanPlay(request, workspace); !problem.empty()) {
        err << copied.str() << problem << '\n';
        return kBatchStopped;
    }
    const bool drawn = request.resume ? journal.seedDrawn() : !request.seed;
    const std::uint64_t seed = request.resume ? journal.seed()
                               : request.seed ? *parseSeed(*request.seed)
                                              : freshSeed();
    // The team files take the matches a group at a time, and a power cut can lose the last
    // group: a seed the user did not give is said first, so that any match can be replayed even
    // from a batch that never got to its summary.
    if (drawn) {
        err << programName(request.program) << ": seed " << seed << " (match k replays with --seed "
            << seed << " + k - 1)\n";
    }
    err << copied.str() << std::flush;
    const std::vector<BatchSide> sides =
        request.resume ? journal.sides() : sidesOf(request, workspace);
    const std::vector<Fixture> fixtures = scheduleFixtures(request);
    if (request.resume) {
        err << programName(request.program) << ": resuming the batch after match "
            << journal.settled() << " of " << fixtures.size() + (request.playFinal ? 1 : 0) << '\n';
    } else {
        // A batch that cannot keep a journal (another batch here keeps its own) plays all the
        // same; it only cannot be resumed.
        static_cast<void>(journal.start(seed, drawn, sides));
    }
    const auto first = static_cast<std::size_t>(journal.settled());
    HeadlessFiles headless(workspace, options.commits, journal, journal.settled());
    workspace.setLockWaitNotice([&err, &request](bool waiting) {
        if (waiting)
            err << programName(request.program) << ": " << Workspace::kLockWaitText << '\n';
    });
    BatchReport report(*formatOf(request.format), request.program, sides, out);
    report.begin();
    // The final, when there is one, is the match after the league's.
    const std::size_t league = fixtures.size();
    const std::size_t total = league + (request.playFinal ? 1 : 0);
    bool finalReplayed = false;
    journal.replayPlayed([&](const PlayedMatch& played) {
        if (static_cast<std::size_t>(played.number) > league) {
            report.addFinal(played);
            finalReplayed = true;
        } else {
            report.add(played);
        }
    });
    auto finalOfTable = [&] {
        const std::vector<Standing> table = report.table();
        return finalFixture(request, table[0].code, table[1].code);
    };
    // A final settled with no line was abandoned by Ctrl+C, and stays so.
    if (request.playFinal && first == total && !finalReplayed) {
        const Fixture theFinal = finalOfTable();
        report.finalAbandoned(theFinal.team1, theFinal.team2);
    }

    InterruptWatch interrupt;
    BatchRun run(request, workspace, [&interrupt] { return interrupt.pending(); });
    ProgressBar progress(err, options.showProgress, total, first);
    bool interrupted = false;
    std::string problem;
    // The number of the last match reported.
    long reported = journal.settled();
    // What a match that was played, abandoned or stopped leaves: the journal takes it in the
    // same change as the team files, and the report its line.
    auto settle = [&](std::size_t i, const Fixture& fixture, MatchOutcome outcome) {
        const long number = static_cast<long>(i) + 1;
        if (outcome.kind == MatchOutcome::Kind::kPlayed) journal.matchPlayed(outcome.match);
        if (outcome.kind == MatchOutcome::Kind::kAbandoned) journal.matchAbandoned(number);
        if (outcome.kind == MatchOutcome::Kind::kStopped) journal.stopped();
        // A match that did not end, ends the batch: what it counted goes in at once.
        Status written =
            outcome.kind == MatchOutcome::Kind::kPlayed ? headless.matchEnded() : headless.commit();
        if (!written.isOk() && outcome.kind != MatchOutcome::Kind::kStopped) {
            outcome = stopped("match " + std::to_string(number) + ": " + written.message() +
                              headless.leftOut(number - 1));
        }
        if (outcome.kind == MatchOutcome::Kind::kAbandoned) {
            interrupted = true;
            problem = "match " + std::to_string(number) + " abandoned";
            if (i >= league) report.finalAbandoned(fixture.team1, fixture.team2);
        } else if (outcome.kind == MatchOutcome::Kind::kStopped) {
            problem = outcome.problem;
        } else {
            progress.clear();
            if (i >= league) {
                report.addFinal(outcome.match);
            } else {
                report.add(outcome.match);
            }
            reported = number;
            progress.update(i + 1);
            if (options.afterMatch) options.afterMatch(number);
        }
    };
    auto teamFilesOf = [&](const Fixture& fixture) {
        return std::array<std::string, 2>{teamFileName(request.program, fixture.team1),
                                          teamFileName(request.program, fixture.team2)};
    };

    // A league on several cores; a series, and the final, are played one match after another.
    std::unique_ptr<LeagueOnCores> cores;
    const unsigned threads = threadsFor(request);
    if (threads > 1 && request.codes.size() > 2 && first < league) {
        std::vector<std::string> allFiles;
        for (const BatchSide& side : sides)
            allFiles.push_back(teamFileName(request.program, side.code));
        std::map<std::string, TeamCopy> teams;
        Status held = headless.hold(allFiles);
        for (std::size_t k = 0; k < sides.size() && held.isOk(); ++k) {
            TeamCopy& team = teams[sides[k].code];
            team.stored = workspace.find(allFiles[k]).value_or(allFiles[k]);
            held = workspace.readFile(team.stored, team.bytes);
        }
        try {
            if (held.isOk())
                cores =
                    std::make_unique<LeagueOnCores>(request, workspace.directory(), fixtures, first,
                                                    league, seed, threads, std::move(teams));
        } catch (const std::exception&) {
            cores.reset();
        }
    }
    // A match played away leaves its transcripts in the directory when it is taken, as the match
    // played here would have left them.
    auto writeTranscripts = [&](const std::array<std::string, 2>& texts) {
        for (std::size_t k = 0; k < kTranscriptFiles.size(); ++k) {
            if (Status written = workspace.writeFileAtomic(kTranscriptFiles[k], texts[k]);
                !written.isOk())
                return written;
        }
        return Status::ok();
    };

    for (std::size_t i = first; i < total && !interrupted && problem.empty(); ++i) {
        const long number = static_cast<long>(i) + 1;
        if (cores && i < league) {
            if (interrupt.pendingNow()) cores->halt();
            AwayMatch* away = cores->next(i, [&interrupt] { return interrupt.pendingNow(); });
            if (away == nullptr) {
                interrupted = true;
                break;
            }
            const auto teamFiles = teamFilesOf(fixtures[i]);
            Status held = headless.hold(teamFiles);
            for (std::size_t k = 0; k < away->updates.size() && held.isOk(); ++k) {
                const RecordedUpdate& kept = away->updates[k];
                held = workspace.updateFiles(kept.names, kept.update, kept.most);
            }
            if (held.isOk() && away->outcome.kind != MatchOutcome::Kind::kStopped)
                held = writeTranscripts(away->transcripts);
            MatchOutcome outcome = held.isOk()
                                       ? std::move(away->outcome)
                                       : stopped("match " + std::to_string(number) + ": " +
                                                 held.message() + headless.leftOut(number - 1));
            cores->taken(i);
            settle(i, fixtures[i], std::move(outcome));
            continue;
        }
        cores.reset();
        if (interrupt.pendingNow()) {
            interrupted = true;
            break;
        }
        const Fixture fixture = i < league ? fixtures[i] : finalOfTable();
        const auto teamFiles = teamFilesOf(fixture);
        Status held = headless.hold(teamFiles);
        MatchOutcome outcome = held.isOk() ? run.play(fixture, number, seed + i)
                                           : stopped("match " + std::to_string(number) + ": " +
                                                     held.message() + headless.leftOut(number - 1));
        settle(i, fixture, std::move(outcome));
    }
    cores.reset();
    progress.clear();
    if (Status written = headless.commit(); !written.isOk() && problem.empty())
        problem = written.message() + headless.leftOut(reported);
    report.finish(seed, interrupted);
    // Ctrl+C leaves the batch to be resumed; one that ended, or stopped on a problem, is over.
    if (!interrupted) journal.remove();
    if (interrupted) {
        err << programName(request.program) << ": interrupted"
            << (problem.empty() ? "" : ": " + problem) << "; the summary covers the "
            << report.matches() << (report.matches() == 1 ? " match" : " matches")
            << " completed\n";
        return kBatchInterrupted;
    }
    if (!problem.empty()) {
        err << programName(request.program) << ": " << problem << '\n';
        return kBatchStopped;
    }
    return 0;
}

int runBatch(const BatchRequest& request, Workspace& workspace, std::ostream& out,
             std::ostream& err) {
    BatchOptions options;
    options.showProgress = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
    return runBatch(request, workspace, out, err, options);
}

int runBatchInCurrentDirectory(const BatchRequest& request) {
    Workspace workspace(std::filesystem::current_path());
    BatchOptions options;
    options.showProgress = isatty(STDERR_FILENO) == 1;
    options.sampleTeams = installedSampleTeams();
    return runBatch(request, workspace, std::cout, std::cerr, options);
}

}  // namespace tv
