#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"
#include "shell/batch.h"
#include "shell/forecast.h"

namespace tv {

// The exit statuses of every program of the project. A signal ends a program with 128 + its
// number, as the shells report it.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The version of the project, one for all its programs.
std::string_view projectVersion();

// "fivedays" or "fiftyover".
std::string_view programName(Program program);

// The command-line parser of one program: CLI11 with -h/--help and --version, the help laid out
// in the usual order (synopsis, what the program is, options, then the program's own sections:
// its files and exit statuses), and every mistake reported on one line that points to --help.
class CommandLine {
  public:
    // `synopsis` is the usage lines without the leading "Usage: ", one form a line.
    CommandLine(std::string_view programName, std::string_view synopsis,
                std::string_view description);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Where the program declares its options, positionals and subcommands.
    CLI::App& parser() { return parser_; }
    // A titled block of text after the options; its lines are indented by two blanks.
    void addSection(std::string_view title, std::string_view text);

    // Parses the arguments (argv[0] is the program's path). Nothing when the program is to run;
    // otherwise the exit status it is to end with at once: the help or the version printed on
    // `out` (0), or a mistake on `err` (2).
    std::optional<int> parse(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

    std::string help() const;
    // Every option the parser accepts, each in all its spellings ("-h", "--help").
    std::vector<std::string> optionSpellings() const;

    // One line on `err` naming the mistake and pointing to --help; the status to end with.
    int reportMistake(std::string_view message, std::ostream& err) const;

  private:
    // The first word the parser did not take, reported as a mistake.
    std::optional<int> reportExtra(std::ostream& err) const;

    std::string name_;
    CLI::App parser_;
};

// What the command line of fivedays or fiftyover asks for. A new option is a field here and one
// declaration in declareGameOptions.
struct GameOptions {
    // fivedays: the quick start, the words after the options joined with single spaces (a quoted
    // word keeps its blanks); empty when none were given.
    std::string quickStart;
    // --auto N: the matches to play with no terminal; the words after the options are then the
    // team codes.
    std::optional<BatchRequest> batch;
    // --seed S for a match played on the screen: the generator starts from S and replays.
    std::optional<std::uint64_t> seed;
    // --merge FILE...: forecasts to add up.
    std::optional<MergeRequest> merge;
};

// The parser of fivedays or fiftyover, filling `options` when it parses.
class GameCommandLine {
  public:
    GameCommandLine(Program program, GameOptions& options);

    std::optional<int> parse(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);
    const CommandLine& commandLine() const { return commandLine_; }

  private:
    void declareGameOptions(Program program);
    void declareBatchOption(std::string_view name);
    void declareForecastOptions();
    // What --forecast, --jobs and --merge ask for, or a mistake's exit status.
    std::optional<int> settleForecast(std::ostream& err);
    // Turns what the parser took into the options; a mistake's exit status when they do not fit
    // together.
    std::optional<int> settle(std::ostream& err);

    Program program_;
    CommandLine commandLine_;
    GameOptions& options_;
    std::vector<std::string> words_;
    BatchRequest request_;
    std::string seedText_;
    std::vector<std::string> mergeFiles_;
};

}  // namespace tv
