#include "shell/batch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "console/text_forms.h"
#include "engine_oneday/match_setup.h"
#include "engine_test/match_setup.h"
#include "match/setup_steps.h"
#include "platform/interrupt_watch.h"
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
    BatchRun(const BatchRequest& request, Workspace& workspace, InterruptWatch& interrupt)
        : request_(request), workspace_(workspace), interrupt_(interrupt) {}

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
    InterruptWatch& interrupt_;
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

    HeadlessMatch headless(workspace_, request_.program, seed,
                           [this] { return interrupt_.pending(); });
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
            << journal.settled() << " of " << fixtures.size() << '\n';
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
    journal.replayPlayed([&report](const PlayedMatch& played) { report.add(played); });

    InterruptWatch interrupt;
    BatchRun run(request, workspace, interrupt);
    ProgressBar progress(err, options.showProgress, fixtures.size(), first);
    bool interrupted = false;
    std::string problem;
    // The number of the last match reported.
    long reported = journal.settled();
    for (std::size_t i = first; i < fixtures.size() && !interrupted && problem.empty(); ++i) {
        if (interrupt.pendingNow()) {
            interrupted = true;
            break;
        }
        const long number = static_cast<long>(i) + 1;
        const std::string teamFiles[] = {teamFileName(request.program, fixtures[i].team1),
                                         teamFileName(request.program, fixtures[i].team2)};
        Status held = headless.hold(teamFiles);
        MatchOutcome outcome = held.isOk() ? run.play(fixtures[i], number, seed + i)
                                           : stopped("match " + std::to_string(number) + ": " +
                                                     held.message() + headless.leftOut(number - 1));
        // The journal takes the match in the same change as the team files.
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
        } else if (outcome.kind == MatchOutcome::Kind::kStopped) {
            problem = outcome.problem;
        } else {
            progress.clear();
            report.add(outcome.match);
            reported = number;
            progress.update(i + 1);
            if (options.afterMatch) options.afterMatch(number);
        }
    }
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
