#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"
#include "match/match_setup.h"
#include "platform/workspace.h"
#include "shell/batch_report.h"

namespace tv {

// Whole matches with no terminal: `fivedays --auto N AAA BBB ...` plays N computer-against-
// computer matches between two teams (a series), or between every pair of three or more teams
// (a league), through the program's own setup screens, and reports them on standard output.
//
// The options, as the command line takes them. `--auto`, the codes and the values go into a
// BatchRequest field for field; everything else about them is checked by validateBatchRequest,
// so a parser only has to hand the texts over.
struct BatchOption {
    std::string_view name;
    std::string_view value;
    std::string_view help;
};

inline constexpr BatchOption kBatchOptions[] = {
    {"--auto", "N", "play N matches with no terminal; the team codes follow"},
    {"--days", "D", "with --auto: days of each match, 3 to 9 (default 5)"},
    {"--overs", "O", "with --auto: overs a side, 25 to 50 (default 50)"},
    {"--venue", "TEXT", "with --auto: the venue, 15 characters at most"},
    {"--pitch", "excellent|normal|poor|random", "with --auto: the pitch (default random)"},
    {"--home", "AAA|BBB|neutral", "with --auto: the home side (default: in turn)"},
    {"--format", "text|csv|json", "with --auto: the form of the results (default text)"},
    {"--seed", "S", "start the generator from S: the same matches again"},
    {"--resume", "", "with --auto: go on with the batch that was stopped here"},
    {"--final", "", "with --auto, a league: a final of the top two"},
};

// What a batch is asked to play. Each field is one option's text or number as given; an option
// not given leaves its field as it stands here.
struct BatchRequest {
    Program program = Program::kFivedays;
    long matches = 0;                 // --auto N
    std::vector<std::string> codes;   // the team codes after --auto N
    std::optional<int> days;          // --days (fivedays)
    std::optional<int> overs;         // --overs (fiftyover)
    std::string venue;                // --venue
    std::string pitch = "random";     // --pitch
    std::string home;                 // --home; empty: home and away in turn
    std::string format = "text";      // --format
    std::optional<std::string> seed;  // --seed, as typed
    bool resume = false;              // --resume
    bool playFinal = false;           // --final
    // A league's matches that share no side, or a forecast's matches, are played on this many
    // threads (--jobs); the machine's cores when not given.
    std::optional<long> jobs;

    // A forecast: the matches all start from the same team files and write no file
    // (shell/forecast.h).
    bool forecast = false;  // --forecast
};

// The most matches one batch plays.
inline constexpr long kMostBatchMatches = 1000000;

// Exit statuses of a batch beyond 0 (every match played).
inline constexpr int kBatchBadArguments = 2;
inline constexpr int kBatchStopped = 1;  // a side cannot play, a team file turned invalid, a setup
                                         // went astray
inline constexpr int kBatchInterrupted = 130;  // Ctrl+C: 128 + SIGINT

// A text of the command line as a message quotes it: anything but plain characters shows as '?',
// so that no byte of it reaches the terminal as a control.
std::string asQuoted(std::string_view text);

// A seed as --seed takes it: a whole number from 0 to 2^64 - 1, in decimal.
std::optional<std::uint64_t> parseSeed(std::string_view text);

// One match of the batch: team 1, team 2, and the key that answers the home question (1 team
// 1, 2 team 2, 3 neutral; fiftyover asks no such question and ignores it).
struct Fixture {
    std::string team1;
    std::string team2;
    int homeKey = 3;
};

// The matches in the order they are played. A series of two sides plays N matches; a league
// plays N rounds, each round every pair once in the order the codes were given. Without --home
// the two sides of a pair change over from one meeting to the next, and team 1 is at home.
std::vector<Fixture> scheduleFixtures(const BatchRequest& request);

// The final after a league's rounds (--final): the top two of the table, the higher-placed side
// team 1 and at home, or both at a neutral venue with --home neutral.
Fixture finalFixture(const BatchRequest& request, const std::string& top,
                     const std::string& second);
// The setup screens' answers for one match of the batch: nobody controls a side, and play is
// fast.
MatchSetup batchMatchSetup(const BatchRequest& request, const Fixture& fixture);
// The form --format names, in any case; nothing for a name it does not know.
std::optional<ReportFormat> reportFormatNamed(std::string_view name);

// Checks the request against the team files of the workspace, reading only. Empty when the
// batch can run; otherwise one line naming the problem.
std::string validateBatchRequest(const BatchRequest& request, const Workspace& workspace);

// Whether every side can play, as the setup would let it: one line naming the first side that
// cannot and why (the setup's own words, whyTeamCannotPlay), or empty. A batch with such a side
// stops before its first match (kBatchStopped).
std::string checkSidesCanPlay(const BatchRequest& request, const Workspace& workspace);

// How often a batch's matches reach the team files: as one flushed change of them all, once
// `seconds` of wall time have passed since the last one or `matches` matches were played since
// it, and when the batch ends or stops. The matches' updates are kept until then (a few dozen
// kilobytes a match), so the count bounds the memory as the time bounds what a power cut loses.
struct BatchCommits {
    double seconds = 1.0;
    long matches = 250;
};

// How a run reports beyond its two streams.
struct BatchOptions {
    // The sample teams of an installed copy: copied in, as the menu copies them, when the
    // directory holds no team file of the program (copySampleTeamsSaying).
    std::optional<std::filesystem::path> sampleTeams;
    // The progress bar on `err`; the programs show it when standard error is a terminal.
    bool showProgress = false;
    // Called after each match that was played to its end, with the matches done so far.
    std::function<void(long matchesDone)> afterMatch;
    BatchCommits commits;
};

// Checks the command line's words, copies the sample teams in when asked and the directory
// has none, validates against the team files and checks the sides, then plays the batch in the
// workspace: one line per match on `out` and the summary at the end; problems on `err`. Returns 0,
// or one of the statuses above. Ctrl+C stops it after the ball being played: that match is
// abandoned as a quit is, and the summary covers the matches completed.
int runBatch(const BatchRequest& request, Workspace& workspace, std::ostream& out,
             std::ostream& err, const BatchOptions& options);
// The same, with the progress bar shown when `err` is std::cerr and standard error a terminal.
int runBatch(const BatchRequest& request, Workspace& workspace, std::ostream& out,
             std::ostream& err);
// What a program's main calls for --auto, instead of starting the terminal: the batch in the
// current directory, on standard output and standard error, with the sample teams of an
// installed copy. Returns the exit status.
int runBatchInCurrentDirectory(const BatchRequest& request);

}  // namespace tv
