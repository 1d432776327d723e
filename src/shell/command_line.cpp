/*
 * Declares the options of the two game programs to a CLI11 parser, composes their help and works
 * out what a command line asks for: a batch, a merge of forecasts, or the game on the screen.
 * GameCommandLine builds on CommandLine, which wraps the parser and words the mistakes. Parsing
 * fills the members bound to the options, and settle() then checks how they go together and puts
 * the outcome into the caller's GameOptions. Both parse() methods return an exit status when the
 * program has to end and an empty optional when it may go on.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace tv {
namespace {

constexpr std::size_t kOptionColumn = 24;

// Text indented by two blanks a line, for the sections after the options.
std::string indented(std::string_view text) {
    std::string out;
    // Reading by lines also gives the last line a newline, whether or not the text ended in one.
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        out += line.empty() ? "\n" : "  " + line + "\n";
    }
    return out;
}

// After an erase the search starts again from the same place, so a long run shrinks until two
// newlines are left: four newlines match and become three, match again and become two, which is
// one blank line.
std::string withSingleBlankLines(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\n\n\n", at)) != std::string::npos)
        text.erase(at, 1);
    return text;
}

// The usual layout: the synopsis first, then what the program is, the options and the
// program's sections. A subcommand's own help keeps CLI11's layout.
class HelpLayout : public CLI::Formatter {
  public:
    explicit HelpLayout(std::string synopsis) : synopsis_(std::move(synopsis)) {
        column_width(kOptionColumn);
    }

    std::string make_usage(const CLI::App* app, std::string name) const override {
        if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, std::move(name));
        return synopsis_;
    }

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override {
        // A parent marks a subcommand, which the stored synopsis does not describe. The other help
        // modes also keep CLI11's own form.
        if (app->get_parent() != nullptr || mode != CLI::AppFormatMode::Normal) {
            return CLI::Formatter::make_help(app, std::move(name), mode);
        }
        std::string out = make_usage(app, name) + "\n" + app->get_description();
        out += make_groups(app, mode);
        out += make_subcommands(app, mode);
        out += app->get_footer();
        // The parts bring newlines at their starts and ends, which can add up to several blank
        // lines where two of them meet.
        return withSingleBlankLines(out);
    }

  private:
    std::string synopsis_;
};

// The seven blanks are as wide as the word before the first line, so that several forms of the
// command stand under one another.
std::string usageLines(std::string_view synopsis) {
    std::string out;
    std::istringstream lines{std::string(synopsis)};
    bool first = true;
    for (std::string line; std::getline(lines, line); first = false) {
        out += (first ? "Usage: " : "       ") + line + "\n";
    }
    return out;
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Rebuilds the fixed columns of the quick start: 5, ENGAUS and LORDS become one text with 5 in
// column 1, ENG in 3-5, AUS in 6-8 and LORDS from column 10. A quoted argument arrives as one word
// and keeps its inner blanks.
std::string wordsJoined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

constexpr std::string_view kFivedaysDescription =
    "Plays Test and first-class cricket matches of three or more days, ball by\n"
    "ball, on an 80x25 text screen, with lunch, tea, rain, declarations and the\n"
    "follow-on. Its main menu plays a match, shows the players' statistics, keeps\n"
    "the teams and pages through old scorecards and commentaries.\n";

constexpr std::string_view kFiftyoverDescription =
    "Plays one-day cricket matches of 25 to 50 overs a side, ball by ball, on an\n"
    "80x25 text screen, with bowler quotas, fielding restrictions and a chase.\n"
    "Its main menu plays a match, shows the players' statistics, keeps the teams\n"
    "and pages through old scorecards and commentaries.\n";

// In the quoted example columns 3-5 hold a blank and EN, and columns 6-8 a blank and AU. Without
// the quotes the double blank would be lost and EN would start in column 3.
constexpr std::string_view kQuickStart =
    "The words after the options are joined with single spaces and read in\n"
    "fixed columns: the number of days in column 1, the two team codes in\n"
    "columns 3-5 and 6-8, and the venue from column 10. With more than three\n"
    "days and two valid team files the match setup starts with the two teams\n"
    "preloaded, and still asks its questions; otherwise the main menu opens.\n"
    "  fivedays 5 ENGAUS LORDS\n"
    "  fivedays \"4  EN AU\"    (quoted: the blanks of short codes are kept)\n";

std::string batchHelp(Program program) {
    const bool five = program == Program::kFivedays;
    const std::string name = five ? "fivedays" : "fiftyover";
    return "--auto N with two team codes plays a series of N matches between them;\n"
           "with three or more, a league in which every side meets every other N\n"
           "times. Nothing is drawn: each match is played as from the menu, the\n"
           "careers and the transcripts are written, and standard output gets one\n"
           "line a match and a table at the end (docs/batches.md). Ctrl+C stops\n"
           "after the ball in play; that match is abandoned. A batch that was killed\n"
           "or stopped by Ctrl+C goes on from where it stopped when it is started\n"
           "again with the same arguments and --resume.\n"
           "  " +
           name +
           " --auto 5 ENG AUS --seed 42\n"
           "  " +
           name +
           " --auto 2 ENG AUS IND NZL --format csv\n"
           "--seed S also replays a match played on the screen: the same seed and\n"
           "the same keys give the same match.\n";
}

// The two example runs suit a merge: 5000 matches from seed 1 use the seeds 1 to 5000, so the
// second run starts at 5001.
std::string forecastHelp(Program program) {
    const std::string name(programName(program));
    return "--forecast with --auto N and two team codes plays N matches that all\n"
           "start from the team files as they stand, writes no file at all, and prints\n"
           "the share of each result with its 95% interval, each innings' mean total,\n"
           "the most common margins and each player's mean runs and wickets. Match k\n"
           "is the match --auto 1 plays with --seed S+k-1. --jobs J spreads it over J\n"
           "threads; the figures are the same for any J. --merge adds up the JSON\n"
           "outputs of forecasts of one fixture over seeds that do not overlap\n"
           "(docs/forecasts.md).\n"
           "  " +
           name +
           " --auto 5000 ENG AUS --forecast --seed 1 --format json > a\n"
           "  " +
           name +
           " --auto 5000 ENG AUS --forecast --seed 5001 --format json > b\n"
           "  " +
           name + " --merge a b\n";
}

// The explanations start after 22 characters. Both extensions have three letters, so their padding
// is fixed, but the journal's line depends on the program's name: fivedays has 8 letters and gets
// 15 - 8 = 7 blanks, and 1 + 8 + 6 + 7 makes 22. A name longer than 15 would make the unsigned
// difference wrap round.
std::string gameFiles(Program program) {
    std::string extension = program == Program::kFivedays ? "stc" : "src";
    const std::string name(programName(program));
    return "CODE." + extension +
           "              a team of eighteen players, CODE being one to three\n"
           "                      letters; its layout is in team-file-format.md\n"
           "score.txt, comm.txt   the scorecards and commentary of the latest match\n"
           "NAME.sct, NAME.scc    kept copies of a scorecard and a commentary\n"
           "flssrc.txt            the list of team files the team table is drawn from\n"
           "." +
           name + "-batch" + std::string(15 - name.size(), ' ') +
           "the journal of a batch while it runs, which --resume\n"
           "                      goes on from, with its log ." +
           name +
           "-batch-matches\n"
           "An installed program started where there are no team files of its own\n"
           "copies in the sample teams of share/tollervane/teams beside its bin\n"
           "directory.\n";
}

constexpr std::string_view kGameExitStatus =
    "0    the program ended from its menu or at the end of a match, or a\n"
    "     batch played every match\n"
    "1    it could not start: standard input or output is not a terminal, or\n"
    "     TERM names no terminal it can draw on; or it stopped on an error it\n"
    "     cannot go on from, a batch on a side that cannot play, a team file\n"
    "     that turned invalid, or a file it could not read or write.\n"
    "     One line on standard error says why\n"
    "2    the command line was not understood, a batch's arguments were\n"
    "     wrong, or --resume found no batch here to go on with: one line on\n"
    "     standard error names the word or the reason, and no file is touched\n"
    "130  ended by Ctrl+C (a batch: after the ball in play); another signal\n"
    "     gives 128 + its number\n";

// Counts, days and overs are written in plain decimal digits: no sign, no blank, no base prefix
// (the parser alone would read "0x10" as 16, " 5" as 5 and "010" as 8). The leading zeros are
// dropped before the parser converts what is left.
const CLI::Validator kDecimalDigits(
    [](std::string& text) -> std::string {
        // The empty text needs its own test: std::all_of() is true of an empty range, and the
        // erase below takes 1 from the size.
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (!digits) return asQuoted(text) + " is not a number in plain decimal digits";
        // The minimum keeps the last digit when there are only zeros: 010 loses one character and
        // becomes 10, while 000 has no other digit to find, loses two and becomes 0.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return "";
    },
    "");

}  // namespace

std::string_view projectVersion() {
    return TOLLERVANE_VERSION;
}

std::string_view programName(Program program) {
    return program == Program::kFivedays ? "fivedays" : "fiftyover";
}

// parser_ is built from name_, so the class has to declare name_ first: members are initialized in
// the order of their declaration, not of this list.
CommandLine::CommandLine(std::string_view programName, std::string_view synopsis,
                         std::string_view description)
    : name_(programName), parser_(std::string(description), name_) {
    parser_.formatter(std::make_shared<HelpLayout>(usageLines(synopsis)));
    parser_.set_help_flag("-h,--help", "print this help and exit");
    parser_.set_version_flag("--version", name_ + " " + std::string(projectVersion()),
                             "print the program's name and version and exit");
    // Unknown words are collected and reported by parse(), in this program's own words.
    parser_.allow_extras();
}

// The parser has a single footer, so a section is added to what is there, and the help shows the
// sections in the order of these calls.
void CommandLine::addSection(std::string_view title, std::string_view text) {
    parser_.footer(parser_.get_footer() + "\n" + std::string(title) + ":\n" + indented(text));
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
    try {
        // CLI11 reports the help and version flags by exceptions that derive from ParseError.
        // Their handlers have to stand before its own, or asking for help would count as a
        // mistake.
        parser_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << help();
        return kExitSuccess;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return kExitSuccess;
    } catch (const CLI::ParseError& error) {
        // A word the parser did not know explains a missing command better than the
        // requirement it left unmet.
        if (std::optional<int> status = reportExtra(err)) return status;
        std::string message = error.what();
        if (!message.empty()) message.front() = lowerCase(message.front());
        return reportMistake(message, err);
    }
    // A parse that threw nothing may still have left words over, because the constructor allows
    // extras.
    return reportExtra(err);
}

std::optional<int> CommandLine::reportExtra(std::ostream& err) const {
    // CLI11 keeps the "--" that ends the options among the words it did not take; a word after
    // it is an argument whatever it looks like.
    bool optionsEnded = false;
    for (const std::string& extra : parser_.remaining(true)) {
        if (extra == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone dash is too short to be an option and is reported as an argument.
        if (!optionsEnded && extra.size() > 1 && extra.front() == '-') {
            return reportMistake("unknown option '" + extra + "'", err);
        }
        return reportMistake("unexpected argument '" + extra + "'", err);
    }
    return std::nullopt;
}

// Returns the status with the message written, so a caller can pass it straight on. A wrong option
// gives: fivedays: unknown option '--foo'; try 'fivedays --help'.
int CommandLine::reportMistake(std::string_view message, std::ostream& err) const {
    err << name_ << ": " << message << "; try '" << name_ << " --help'\n";
    return kExitUsage;
}

std::string CommandLine::help() const {
    return parser_.help();
}

// Asks the parser itself, so an option declared later is in the list without further work. CLI11
// keeps the names without their dashes, which are put back here.
std::vector<std::string> CommandLine::optionSpellings() const {
    std::vector<std::string> spellings;
    for (const CLI::Option* option : parser_.get_options()) {
        if (option->get_positional()) continue;
        for (const std::string& name : option->get_snames())
            spellings.push_back("-" + name);
        for (const std::string& name : option->get_lnames())
            spellings.push_back("--" + name);
    }
    return spellings;
}

// The parser holds references to members of this object, so the object must stay where it is until
// parse() has returned. The caller's options must live as long, and nothing is written to them
// before settle().
GameCommandLine::GameCommandLine(Program program, GameOptions& options)
    : program_(program),
      commandLine_(programName(program),
                   program == Program::kFivedays ? "fivedays [OPTION]... [QUICK START]"
                                                 : "fiftyover [OPTION]...",
                   program == Program::kFivedays ? kFivedaysDescription : kFiftyoverDescription),
      options_(options) {
    declareGameOptions(program);
    if (program == Program::kFivedays) commandLine_.addSection("Quick start", kQuickStart);
    commandLine_.addSection("Batches", batchHelp(program));
    commandLine_.addSection("Forecasts", forecastHelp(program));
    commandLine_.addSection("Files, in the directory the program is started in",
                            gameFiles(program));
    commandLine_.addSection("Exit status", kGameExitStatus);
}

// The table gives an option its spelling, its help and the word for its value, and the names below
// choose the member that receives it. A new option needs both, as a name missing from either is
// passed over silently.
void GameCommandLine::declareBatchOption(std::string_view name) {
    for (const BatchOption& option : kBatchOptions) {
        if (option.name != name) continue;
        CLI::App& parser = commandLine_.parser();
        const std::string spelling(option.name);
        const std::string help(option.help);
        // Stays null for the two flags, which take no value and need no word for one.
        CLI::Option* added = nullptr;
        if (name == "--auto") {
            // The validator rewrites the text as well as testing it, so it goes in by transform():
            // the leading zeros must be gone when the number is converted.
            added = parser.add_option(spelling, request_.matches, help)->transform(kDecimalDigits);
        } else if (name == "--days") {
            added = parser.add_option(spelling, request_.days, help)->transform(kDecimalDigits);
        } else if (name == "--overs") {
            added = parser.add_option(spelling, request_.overs, help)->transform(kDecimalDigits);
        } else if (name == "--venue") {
            added = parser.add_option(spelling, request_.venue, help);
        } else if (name == "--pitch") {
            added = parser.add_option(spelling, request_.pitch, help);
        } else if (name == "--home") {
            added = parser.add_option(spelling, request_.home, help);
        } else if (name == "--format") {
            added = parser.add_option(spelling, request_.format, help);
        } else if (name == "--seed") {
            // Taken as text and converted in settle(), where a bad seed is refused with the range
            // it must have.
            added = parser.add_option(spelling, seedText_, help);
        } else if (name == "--resume") {
            parser.add_flag(spelling, request_.resume, help);
        } else if (name == "--final") {
            parser.add_flag(spelling, request_.playFinal, help);
        }
        if (added) added->type_name(std::string(option.value));
    }
}

void GameCommandLine::declareForecastOptions() {
    CLI::App& parser = commandLine_.parser();
    for (const BatchOption& option : kForecastOptions) {
        const std::string spelling(option.name);
        const std::string help(option.help);
        if (option.name == "--forecast") {
            parser.add_flag(spelling, request_.forecast, help);
        } else if (option.name == "--jobs") {
            parser.add_option(spelling, request_.jobs, help)
                ->transform(kDecimalDigits)
                ->type_name(std::string(option.value));
        } else if (option.name == "--merge") {
            parser.add_option(spelling, mergeFiles_, help)->type_name(std::string(option.value));
        }
    }
}

// An empty result says that no mistake was found. Whether a merge was asked for is seen from
// options_.merge, which settle() looks at next.
std::optional<int> GameCommandLine::settleForecast(std::ostream& err) {
    CLI::App& parser = commandLine_.parser();
    auto mistake = [&](const std::string& message) {
        return std::optional<int>(commandLine_.reportMistake(message, err));
    };
    const bool automatic = parser.count("--auto") > 0;
    if (parser.count("--merge") > 0) {
        if (automatic)
            return mistake("--merge adds up forecasts already played; it takes no --auto");
        for (const char* other : {"--days", "--overs", "--venue", "--pitch", "--home", "--resume",
                                  "--seed", "--forecast", "--jobs"}) {
            // A program declares --days or --overs but not both, and CLI11 throws when asked to
            // count an option it does not know, so the option is looked up first. --format is not
            // refused, as the merge uses it below.
            if (parser.get_option_no_throw(other) && parser.count(other) > 0)
                return mistake(std::string(other) + " does not go with --merge");
        }
        if (!words_.empty()) return mistake("unexpected argument '" + words_.front() + "'");
        options_.merge = MergeRequest{program_, mergeFiles_, request_.format};
        return std::nullopt;
    }
    if (request_.forecast && !automatic) return mistake("--forecast goes with --auto");
    if (parser.count("--jobs") > 0 && !automatic) return mistake("--jobs goes with --auto");
    // Both bounds are themselves allowed. The lower one is needed because 0 is a plain decimal
    // number and passes kDecimalDigits.
    if (request_.jobs && (*request_.jobs < 1 || *request_.jobs > kMostForecastJobs))
        return mistake("--jobs takes 1 to " + std::to_string(kMostForecastJobs) + " threads, not " +
                       std::to_string(*request_.jobs));
    return std::nullopt;
}

// The order of the calls is the order in the help. A program declares the options it has, so
// --overs given to fivedays is an unknown option.
void GameCommandLine::declareGameOptions(Program program) {
    const bool five = program == Program::kFivedays;
    declareBatchOption("--auto");
    declareBatchOption(five ? "--days" : "--overs");
    declareBatchOption("--venue");
    declareBatchOption("--pitch");
    if (five) declareBatchOption("--home");
    declareBatchOption("--format");
    declareBatchOption("--seed");
    declareBatchOption("--resume");
    declareBatchOption("--final");
    declareForecastOptions();
    // Not listed among the options: the quick start has its own section of the help, and the
    // codes of a batch follow --auto.
    commandLine_.parser().add_option("words", words_)->group("");
}

std::optional<int> GameCommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                          std::ostream& err) {
    std::optional<int> ended = commandLine_.parse(argc, argv, out, err);
    if (ended) return ended;
    return settle(err);
}

// The order matters. The seed is read first, because the batch below looks at options_.seed; a
// merge leaves next, then a batch, and what remains is a game on the screen.
std::optional<int> GameCommandLine::settle(std::ostream& err) {
    CLI::App& parser = commandLine_.parser();
    auto mistake = [&](const std::string& message) {
        return std::optional<int>(commandLine_.reportMistake(message, err));
    };
    // A seed also serves a match played on the screen, so it is not among the options below that
    // need --auto.
    if (parser.count("--seed") > 0) {
        std::optional<std::uint64_t> seed = parseSeed(seedText_);
        if (!seed) return mistake("--seed takes a whole number from 0 to 18446744073709551615");
        options_.seed = seed;
    }
    // A mistake returns its status, while a merge returns the empty optional, and the program goes
    // on with options_.merge set and no batch beside it.
    if (std::optional<int> ended = settleForecast(err); ended || options_.merge) return ended;
    if (parser.count("--auto") > 0) {
        // The parser has put the options into request_ already. The program, the codes and the
        // seed are added here, the codes being the loose words as typed.
        request_.program = program_;
        request_.codes = words_;
        if (options_.seed) request_.seed = seedText_;
        options_.batch = request_;
        return std::nullopt;
    }
    // Without this check such an option would have no effect and the user would not be told.
    for (const char* batchOnly : {"--days", "--overs", "--venue", "--pitch", "--home", "--format",
                                  "--resume", "--final", "--jobs"}) {
        if (parser.get_option_no_throw(batchOnly) && parser.count(batchOnly) > 0) {
            return mistake(std::string(batchOnly) + " goes with --auto");
        }
    }
    // fiftyover has no quick start, so outside a batch a loose word means nothing there.
    if (program_ == Program::kFiftyover && !words_.empty()) {
        return mistake("unexpected argument '" + words_.front() + "'");
    }
    options_.quickStart = wordsJoined(words_);
    return std::nullopt;
}

}  // namespace tv
