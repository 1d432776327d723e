#include "shell/command_line.h"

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
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        out += line.empty() ? "\n" : "  " + line + "\n";
    }
    return out;
}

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
        if (app->get_parent() != nullptr || mode != CLI::AppFormatMode::Normal) {
            return CLI::Formatter::make_help(app, std::move(name), mode);
        }
        std::string out = make_usage(app, name) + "\n" + app->get_description();
        out += make_groups(app, mode);
        out += make_subcommands(app, mode);
        out += app->get_footer();
        return withSingleBlankLines(out);
    }

  private:
    std::string synopsis_;
};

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

constexpr std::string_view kQuickStart =
    "The words after the options are joined with single spaces and read in\n"
    "fixed columns: the number of days in column 1, the two team codes in\n"
    "columns 3-5 and 6-8, and the venue from column 10. With more than three\n"
    "days and two valid team files the match setup starts with the two teams\n"
    "preloaded, and still asks its questions; otherwise the main menu opens.\n"
    "  fivedays 5 ENGAUS LORDS\n"
    "  fivedays \"4  EN AU\"    (quoted: the blanks of short codes are kept)\n";

std::string gameFiles(Program program) {
    std::string extension = program == Program::kFivedays ? "stc" : "src";
    return "CODE." + extension +
           "              a team of eighteen players, CODE being one to three\n"
           "                      letters; its layout is in team-file-format.md\n"
           "score.txt, comm.txt   the scorecards and commentary of the latest match\n"
           "NAME.sct, NAME.scc    kept copies of a scorecard and a commentary\n"
           "flssrc.txt            the list of team files the team table is drawn from\n"
           "An installed program started where there are no team files of its own\n"
           "copies in the sample teams of share/tollervane/teams beside its bin\n"
           "directory.\n";
}

constexpr std::string_view kGameExitStatus =
    "0    the program ended from its menu or at the end of a match\n"
    "1    it could not start (no terminal, or no terminfo entry for TERM),\n"
    "     or it stopped on a fault\n"
    "2    the command line was not understood\n"
    "130  ended by Ctrl+C; another signal gives 128 + its number\n";

}  // namespace

std::string_view projectVersion() {
    return TOLLERVANE_VERSION;
}

std::string_view programName(Program program) {
    return program == Program::kFivedays ? "fivedays" : "fiftyover";
}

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

void CommandLine::addSection(std::string_view title, std::string_view text) {
    parser_.footer(parser_.get_footer() + "\n" + std::string(title) + ":\n" + indented(text));
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
    try {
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
        if (!optionsEnded && extra.size() > 1 && extra.front() == '-') {
            return reportMistake("unknown option '" + extra + "'", err);
        }
        return reportMistake("unexpected argument '" + extra + "'", err);
    }
    return std::nullopt;
}

int CommandLine::reportMistake(std::string_view message, std::ostream& err) const {
    err << name_ << ": " << message << "; try '" << name_ << " --help'\n";
    return kExitUsage;
}

std::string CommandLine::help() const {
    return parser_.help();
}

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

GameCommandLine::GameCommandLine(Program program, GameOptions& options)
    : commandLine_(programName(program),
                   program == Program::kFivedays ? "fivedays [OPTION]... [QUICK START]"
                                                 : "fiftyover [OPTION]...",
                   program == Program::kFivedays ? kFivedaysDescription : kFiftyoverDescription),
      options_(options) {
    declareGameOptions(program);
    if (program == Program::kFivedays) commandLine_.addSection("Quick start", kQuickStart);
    commandLine_.addSection("Files, in the directory the program is started in",
                            gameFiles(program));
    commandLine_.addSection("Exit status", kGameExitStatus);
}

void GameCommandLine::declareGameOptions(Program program) {
    CLI::App& parser = commandLine_.parser();
    if (program == Program::kFivedays) {
        // Not listed among the options: the quick start has its own section of the help.
        parser.add_option("quick-start", quickStartWords_)->group("");
    }
}

std::optional<int> GameCommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                          std::ostream& err) {
    std::optional<int> ended = commandLine_.parse(argc, argv, out, err);
    if (!ended) options_.quickStart = wordsJoined(quickStartWords_);
    return ended;
}

}  // namespace tv
