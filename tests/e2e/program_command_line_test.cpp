// The command lines of the real binaries: --help and --version, a wrong option, no terminal, and
// the manual pages that must agree with the help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "process_runner.h"

namespace tv {
namespace {

using testing::ProcessResult;
using testing::runProcess;

// One row drives every parameterized test here: `path` is what runProcess starts, `name` is what
// the usage, version and error texts must open with, `manPage` is the built page given to man, and
// `subcommands` are the words whose own --help adds to the options that the page must list.
struct Binary {
    std::string name;
    std::string path;
    std::string manPage;
    std::vector<std::string> subcommands;
};

// Makes the readable suffix of a test's name, "fivedays" becoming "Fivedays". The shift from 'a'
// to 'A' holds only for a name that starts with a lower-case ASCII letter, and googletest wants
// the results unique and free of blanks or hyphens.
std::string nameOf(const ::testing::TestParamInfo<Binary>& info) {
    std::string name = info.param.name;
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// The order counts: GameCommandLineTest takes entries 0 and 1, so the two games must stay in
// front.
const Binary kBinaries[] = {
    {"fivedays", FIVEDAYS_BINARY, BUILD_DIR "/man/fivedays.6", {}},
    {"fiftyover", FIFTYOVER_BINARY, BUILD_DIR "/man/fiftyover.6", {}},
    {"teamfile", TEAMFILE_BINARY, BUILD_DIR "/man/teamfile.1", {"export", "import", "check"}},
};

// The options a help text lists: each "-x" or "--word" at the start of an option line.
std::set<std::string> optionsListed(const std::string& help) {
    std::set<std::string> options;
    std::istringstream lines(help);
    // Exactly two blanks, then a hyphen, so deeper-indented text is passed over. The capture stops
    // at the first blank: "  -h,--help" gives both spellings, but "  -h, --help" would give only
    // "-h".
    static const std::regex optionLine(R"(^  (-[-A-Za-z0-9,]+))");
    static const std::regex spelling(R"(--?[A-Za-z0-9][-A-Za-z0-9]*)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, optionLine)) continue;
        std::string names = match[1];
        // The iterator points into `names`, which is why the capture is first copied to a string
        // that outlives the loop.
        for (std::sregex_iterator it(names.begin(), names.end(), spelling), end; it != end; ++it)
            options.insert(it->str());
    }
    return options;
}

// The page as man renders it in plain ASCII, and what man said about its markup.
ProcessResult renderManPage(const std::string& page) {
    // -l takes the page as a file and not as a name to look up. The width is fixed because later
    // patterns count on man's indents and line breaks, and cat as the pager keeps man from waiting
    // for a key.
    return runProcess({"man", "--warnings", "-E", "ascii", "-l", page},
                      {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"LC_ALL", "C.UTF-8"}});
}

bool hasMan() {
    return testing::onPath("man");
}

class ProgramCommandLineTest : public ::testing::TestWithParam<Binary> {};

TEST_P(ProgramCommandLineTest, HelpGoesToStandardOutputWithStatusZero) {
    for (const std::string flag : {"--help", "-h"}) {
        ProcessResult result = runProcess({GetParam().path, flag});
        EXPECT_EQ(result.status, 0) << flag;
        EXPECT_EQ(result.err, "") << flag;
        EXPECT_TRUE(result.out.starts_with("Usage: " + GetParam().name + " ")) << result.out;
        EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << "no terminal codes";
        // The newline in front of each heading ties it to the start of a line. "Files" stands
        // without a colon, so a longer heading that begins with it passes too.
        for (const std::string section : {"Options:", "Files", "Exit status:"}) {
            EXPECT_NE(result.out.find("\n" + section), std::string::npos) << section;
        }
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            // Bytes are counted, not columns, so a character outside ASCII uses up more than one
            // of the 80.
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
}

TEST_P(ProgramCommandLineTest, VersionNamesTheProgramAndTheProjectVersion) {
    ProcessResult result = runProcess({GetParam().path, "--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, GetParam().name + " " + TOLLERVANE_VERSION + "\n");
    EXPECT_EQ(result.err, "");
}

TEST_P(ProgramCommandLineTest, HelpListsHelpAndVersion) {
    std::set<std::string> listed = optionsListed(runProcess({GetParam().path, "--help"}).out);
    EXPECT_TRUE(listed.contains("-h"));
    EXPECT_TRUE(listed.contains("--help"));
    EXPECT_TRUE(listed.contains("--version"));
}

TEST_P(ProgramCommandLineTest, AnUnknownOptionIsOneLineOnStandardErrorAndStatusTwo) {
    ProcessResult result = runProcess({GetParam().path, "--no-such-option"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().name + ": unknown option '--no-such-option'; try '" +
                              GetParam().name + " --help'\n");
}

TEST_P(ProgramCommandLineTest, ManualPageRendersWithoutWarnings) {
    if (!hasMan()) GTEST_SKIP() << "man is not installed";
    ProcessResult result = renderManPage(GetParam().manPage);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("NAME"), std::string::npos);
    // The placeholder must have been replaced when the page was built; the next check then wants
    // the real version in its place.
    EXPECT_EQ(result.out.find("@PROJECT_VERSION@"), std::string::npos);
    EXPECT_NE(result.out.find(std::string("tollervane ") + TOLLERVANE_VERSION), std::string::npos);
}

TEST_P(ProgramCommandLineTest, EveryOptionOfTheHelpIsInTheManualPage) {
    if (!hasMan()) GTEST_SKIP() << "man is not installed";
    std::string page = renderManPage(GetParam().manPage).out;
    std::size_t options = page.find("\nOPTIONS\n");
    ASSERT_NE(options, std::string::npos) << page;
    // The section runs to the first two blank lines in a row. Where there are none, find gives
    // npos and the huge count makes substr take the rest of the page.
    std::string optionsSection = page.substr(options, page.find("\n\n\n", options) - options);
    std::set<std::string> listed = optionsListed(runProcess({GetParam().path, "--help"}).out);
    for (const std::string& subcommand : GetParam().subcommands) {
        // merge moves over only the spellings not yet listed, so an option shared with the main
        // help, such as --help, is checked once.
        listed.merge(optionsListed(runProcess({GetParam().path, subcommand, "--help"}).out));
    }
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(listed.empty());
    for (const std::string& option : listed) {
        // The classes on both sides keep an option from matching inside a longer one: "-h" is not
        // found in "--help", where a hyphen stands before it. The option needs no escaping, since
        // optionsListed lets through only letters, digits and hyphens.
        std::regex word("(^|[^-A-Za-z0-9])" + option + "($|[^-A-Za-z0-9])");
        EXPECT_TRUE(std::regex_search(optionsSection, word))
            << option << " is not among the options of " << GetParam().manPage;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLineTest, ::testing::ValuesIn(kBinaries), nameOf);

class GameCommandLineTest : public ::testing::TestWithParam<Binary> {};

TEST_P(GameCommandLineTest, WithoutATerminalItSaysSoInOneLineAndExitsWithOne) {
    // Standard input is /dev/null and the output a pipe: no terminal at all.
    ProcessResult result = runProcess({GetParam().path});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "") << "nothing, and no escape codes, on standard output";
    EXPECT_EQ(result.err,
              GetParam().name + ": cannot start: standard input and output must be a terminal\n");
}

TEST_P(GameCommandLineTest, ThePageListsTheKeysOfAMatch) {
    if (!hasMan()) GTEST_SKIP() << "man is not installed";
    std::string page = renderManPage(GetParam().manPage).out;
    std::vector<std::string> keys = {"F", "L", "S", "ESC", "?", "Ctrl+W", "Ctrl+^", "Ctrl+_"};
    if (GetParam().name == "fivedays") {
        keys.insert(keys.end(), {"d", "Ctrl+E", "Ctrl+R"});
    } else {
        keys.insert(keys.end(), {"P", "G"});
    }
    for (const std::string& key : keys) {
        // The inner replace puts a backslash before ^, + and ?, so "Ctrl+^" becomes "Ctrl\+\^" and
        // is matched literally. An entry starts after seven blanks and may name a second,
        // lower-case key, as in "F or f"; the blank or line end after it keeps "S" from matching a
        // longer word.
        std::regex entry("\n       " + std::regex_replace(key, std::regex(R"([\^+?])"), R"(\$&)") +
                         "( or [a-z])?( |\n)");
        EXPECT_TRUE(std::regex_search(page, entry)) << key;
    }
}

// Each exit status and what it says, its words joined by single blanks, in lower case, without
// the backticks of Markdown or a closing full stop.
using ExitStatuses = std::map<std::string, std::string>;

// Brings the three sources to one form, so that "`Quit`  by the user." and "quit by the user"
// compare equal. Leading blanks vanish because a blank is added only after a word has begun.
std::string plainWords(std::string text) {
    std::string words;
    for (char c : text) {
        if (c == '`') continue;
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!words.empty() && words.back() != ' ') words += ' ';
            continue;
        }
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!words.empty() && (words.back() == ' ' || words.back() == '.'))
        words.pop_back();
    return words;
}

// The lines of a section from the line after `heading` to the first line that `ends` matches.
std::vector<std::string> sectionLines(const std::string& text, const std::string& heading,
                                      const std::regex& ends) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // The order of the three tests leaves out both the heading and the closing line. A heading
        // that never occurs as a whole line gives an empty result.
        if (inside && std::regex_search(line, ends)) break;
        if (inside) lines.push_back(line);
        if (line == heading) inside = true;
    }
    return lines;
}

// A status opens its entry with its number; the lines after it go on with its text. A word
// broken at a line's end is joined again.
ExitStatuses statusEntries(const std::vector<std::string>& lines, const std::regex& opening) {
    ExitStatuses statuses;
    // Points at the entry being filled. It stays valid while further statuses are added, because a
    // std::map does not move its values.
    std::string* text = nullptr;
    for (const std::string& line : lines) {
        std::smatch match;
        std::string more = line;
        if (std::regex_search(line, match, opening)) {
            text = &statuses[match[1]];
            more = match[2];
        }
        // Lines before the first status belong to no entry, such as the rule under the heading of
        // a Markdown table.
        if (text == nullptr) continue;
        // A hyphen after a letter at the end of the text so far is taken as a word break: "termi-"
        // and then "       nal" give "terminal". plainWords strips the indent of the new line,
        // which would otherwise split the word.
        if (text->size() > 1 && text->back() == '-' && std::isalpha(text->at(text->size() - 2))) {
            text->pop_back();
            *text += plainWords(more);
        } else {
            *text += " " + more;
        }
    }
    // Done last, since the joining above needs the text as it was wrapped; it also removes the
    // blank put before the first line of each entry.
    for (auto& [status, words] : statuses)
        words = plainWords(words);
    return statuses;
}

ExitStatuses statusesOfTheHelp(const std::string& help) {
    // In the help an empty line or a line starting at the margin ends the section, and a status
    // stands after two blanks.
    return statusEntries(sectionLines(help, "Exit status:", std::regex("^\\S|^$")),
                         std::regex("^  ([0-9]+) +(.*)"));
}

ExitStatuses statusesOfTheManualPage(const std::string& page) {
    // Blank lines do not end the section here, as man may put them between entries; only text at
    // the margin, such as the next heading, does.
    return statusEntries(sectionLines(page, "EXIT STATUS", std::regex("^\\S")),
                         std::regex("^       ([0-9]+) +(.*)"));
}

ExitStatuses statusesOfTheReadme() {
    std::ifstream in(std::string(SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    // A README that cannot be opened leaves the stream empty, so no statuses come back and the
    // comparison with the help fails.
    readme << in.rdbuf();
    return statusEntries(sectionLines(readme.str(), "| exit status | when |", std::regex("^$")),
                         std::regex("^\\| ([0-9]+) \\| (.*) \\|$"));
}

TEST_P(GameCommandLineTest, TheHelpTheManualPageAndTheReadmeGiveTheSameExitStatuses) {
    const ExitStatuses help = statusesOfTheHelp(runProcess({GetParam().path, "--help"}).out);
    // Guards the comparisons below: if the patterns stopped fitting, empty maps could otherwise
    // agree with each other.
    ASSERT_EQ(help.size(), 4u);
    EXPECT_EQ(statusesOfTheReadme(), help);
    // The skip comes after the README check, so that check runs even without man.
    if (!hasMan()) GTEST_SKIP() << "man is not installed";
    EXPECT_EQ(statusesOfTheManualPage(renderManPage(GetParam().manPage).out), help);
}

INSTANTIATE_TEST_SUITE_P(Games, GameCommandLineTest, ::testing::Values(kBinaries[0], kBinaries[1]),
                         nameOf);

TEST(FivedaysCommandLineTest, TheHelpShowsTheQuickStartWithAnExample) {
    std::string help = runProcess({FIVEDAYS_BINARY, "--help"}).out;
    EXPECT_NE(help.find("\nQuick start:\n"), std::string::npos);
    EXPECT_NE(help.find("fivedays 5 ENGAUS LORDS"), std::string::npos);
}

TEST(FiftyoverCommandLineTest, WordsAreRefusedAsArguments) {
    ProcessResult result = runProcess({FIFTYOVER_BINARY, "5", "ENGAUS"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "fiftyover: unexpected argument '5'; try 'fiftyover --help'\n");
}

TEST(TeamfileCommandLineTest, MisuseIsOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> misuses = {
        {},
        {"export"},
        {"export", "A.stc", "B.stc"},
        {"check", "--force", "A.stc"},
        {"import", "only.csv"},
    };
    // Taken by value because the program's path is put in front. The size shown on a failure
    // therefore counts it: 1 for the case without arguments.
    for (std::vector<std::string> arguments : misuses) {
        arguments.insert(arguments.begin(), TEAMFILE_BINARY);
        ProcessResult result = runProcess(arguments);
        EXPECT_EQ(result.status, 2) << arguments.size();
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.err.starts_with("teamfile: ")) << result.err;
        EXPECT_NE(result.err.find("try 'teamfile --help'"), std::string::npos) << result.err;
    }
}

// A team file of the wrong length is reported: one cut short in its team record, or one longer
// than the twenty records that the programs' next rewrite would keep.
TEST(TeamfileCheckTest, ReportsAFileOfTheWrongLength) {
    struct LengthCase {
        std::size_t length;
        int status;
    };
    // Both ends of the accepted range, 2548 and 2560, one byte beyond each of them, and a file 100
    // bytes longer than the sample.
    const LengthCase cases[] = {{2548, 0}, {2560, 0}, {2547, 1}, {2561, 1}, {2648, 1}};
    std::string team;
    {
        std::ifstream in(BUILD_DIR "/teams/ENG.stc", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        team = bytes.str();
    }
    // A sample that failed to load would be empty, and resize would turn it into nothing but zero
    // bytes.
    ASSERT_EQ(team.size(), 2548u);
    ScratchDirectory directory;
    const std::string path = (directory.path() / "ENG.stc").string();
    for (const LengthCase& c : cases) {
        std::string bytes = team;
        bytes.resize(c.length, '\0');
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before the check starts.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ProcessResult check = runProcess({TEAMFILE_BINARY, "check", path});
        EXPECT_EQ(check.status, c.status) << c.length << ": " << check.err;
        if (c.status == 0) {
            EXPECT_EQ(check.out, path + ": a team file of England (ENG)\n");
            EXPECT_EQ(check.err, "");
        } else {
            EXPECT_EQ(check.out, "");
            EXPECT_EQ(check.err, "teamfile: " + path + ": a team file, but " +
                                     std::to_string(c.length) +
                                     " bytes long where a team file is 2548 to 2560 bytes\n");
        }
    }
}

}  // namespace
}  // namespace tv
