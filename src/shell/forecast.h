#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "shell/batch.h"

namespace tv {

// A forecast: `fivedays --auto N AAA BBB --forecast` plays N matches of one fixture, every one
// from the team files as they stand, and reports how they went: the shares of the results with
// their intervals, the innings' totals, the most common margins and the players' means. The
// team files are read once and nothing in the directory is written, not even a transcript:
// the matches write to memory (MemoryWorkspace). Match k is played from seed S + k - 1, as the
// batch's match 1 of the same arguments would be with that seed, so `--auto 1 AAA BBB --seed`
// S + k - 1 replays it. The matches are spread over --jobs threads; the report is the same
// whatever their number.
//
// The options beyond the batch's, as the command line takes them.
inline constexpr BatchOption kForecastOptions[] = {
    {"--forecast", "", "with --auto: all from the same team files, none written"},
    {"--jobs", "J", "threads for a forecast or a league (default: the cores)"},
    {"--merge", "FILE...", "add up forecasts written with --format json"},
};

// The most threads a forecast takes.
inline constexpr long kMostForecastJobs = 1024;

// The threads of a forecast when --jobs is not given: the machine's cores, at least one.
long defaultForecastJobs();

// Plays the forecast the request asks for in the workspace's directory, writing nothing there:
// the figures on `out` at the end, problems on `err`. Returns 0, or a batch's status: bad
// arguments (a league, --resume, --jobs out of range, as well as a batch's), a side that
// cannot play, or Ctrl+C, which stops the matches in play and reports those before them.
int runForecast(const BatchRequest& request, Workspace& workspace, std::ostream& out,
                std::ostream& err, const BatchOptions& options = {});
// The same in the current directory, with the sample teams of an installed copy read (not
// copied in) when the directory holds no team of the program.
int runForecastInCurrentDirectory(const BatchRequest& request);

// `--merge FILE...`: the JSON lines of forecasts of one fixture over seeds that do not overlap
// (the parts of one forecast played on several machines, say), added up into the figures of one
// forecast of them all, in the form asked for.
struct MergeRequest {
    Program program = Program::kFivedays;
    std::vector<std::string> files;
    std::string format = "text";
};

// Returns 0, or kBatchBadArguments with one line on `err` when a file cannot be read, holds a
// line that is not a forecast of this program, or holds another fixture's forecast or seeds that
// another part holds too.
int runMerge(const MergeRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tv
