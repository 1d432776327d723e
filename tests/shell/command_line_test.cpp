/*
 * Checks how the words typed after the name of either program become GameOptions, or end the
 * program with a status and a message. parseGame puts the program's name in front of the words,
 * runs GameCommandLine::parse on string streams, and returns the status, the options and both
 * outputs together. An empty status means that play may go on and the options count. A status of 0
 * goes with help or version text on standard output, and 2 with one line on standard error. The
 * tests at the end skip the parse and look at the parser's option list and help text.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tv {
namespace {

// Holds copies of everything one parse leaves behind, because the parser and its two streams are
// gone once parseGame returns.
struct Parsed {
    // Empty when the program is to go on and play; otherwise the exit status it should end with.
    // The options are worth reading in the empty case, so the tests check this first.
    std::optional<int> ended;
    GameOptions options;
    std::string out;
    std::string err;
};

// Takes the words by value, since it adds to them. The words are those a user types after the
// program's name, already split and unquoted as a shell would hand them over.
Parsed parseGame(Program program, std::vector<std::string> words) {
    // The first argument is the program's own name, so the words under test start at index 1. This
    // has to come before the pointers are taken: inserting moves the strings and would leave the
    // pointers dangling.
    words.insert(words.begin(), std::string(programName(program)));
    // The pointers lead into words, which must stay unchanged until parse is done. No null pointer
    // closes the list, so the count passed to parse is what bounds it.
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    // Declared before the parser, which fills parsed.options during the parse, so the options
    // outlive it.
    Parsed parsed;
    GameCommandLine commandLine(program, parsed.options);
    std::ostringstream out;
    std::ostringstream err;
    parsed.ended = commandLine.parse(static_cast<int>(argv.size()), argv.data(), out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// One row: the words typed, and the exact quick start text they should become. The name turns into
// part of the test's name, so it must be unique in its table and made of letters and digits.
struct QuickStartCase {
    const char* name;
    std::vector<std::string> words;
    std::string quickStart;
};

class QuickStartWordsTest : public ::testing::TestWithParam<QuickStartCase> {};

// A failure prints the parser's own error text, which says why a row was refused when it should
// have been accepted.
TEST_P(QuickStartWordsTest, ReachTheQuickStartJoinedWithSingleSpaces) {
    Parsed parsed = parseGame(Program::kFivedays, GetParam().words);
    EXPECT_FALSE(parsed.ended.has_value()) << parsed.err;
    EXPECT_EQ(parsed.options.quickStart, GetParam().quickStart);
    // Joining the two outputs checks with one comparison that both are empty: an accepted line
    // prints nothing at all.
    EXPECT_EQ(parsed.out + parsed.err, "");
}

// One blank goes between words, and blanks inside a word stay as they are. So "4", " ENAUS" and
// "THE OVAL" give "4", the joining blank, then " ENAUS" with its own blank, which makes two blanks
// after the 4. A double dash is dropped, a dash within a word does not make it an option, and no
// words at all give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickStartWordsTest,
    ::testing::Values(
        QuickStartCase{"None", {}, ""},
        QuickStartCase{"DaysTeamsAndVenue", {"5", "ENGAUS", "LORDS"}, "5 ENGAUS LORDS"},
        QuickStartCase{"QuotedLineKeepsItsBlanks", {"4  EN AU"}, "4  EN AU"},
        QuickStartCase{"QuotedWordsAmongOthers", {"4", " ENAUS", "THE OVAL"}, "4  ENAUS THE OVAL"},
        QuickStartCase{"LowerCaseAsTyped", {"5", "engaus"}, "5 engaus"},
        QuickStartCase{"AfterADoubleDash", {"--", "5", "ENGAUS"}, "5 ENGAUS"},
        QuickStartCase{
            "ADashInsideAWord", {"5", "ENGAUS", "HEADINGLEY-LEEDS"}, "5 ENGAUS HEADINGLEY-LEEDS"}),
    [](const auto& info) { return std::string(info.param.name); });

// One row for a command line that stops the program before play. The err text must match in full,
// down to the line break, while out is compared as a beginning.
struct EndingCase {
    const char* name;
    Program program;
    std::vector<std::string> words;
    int status;
    std::string out;  // the start of standard output
    std::string err;
};

class CommandLineEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(CommandLineEndingTest, EndsTheProgramWithItsStatus) {
    Parsed parsed = parseGame(GetParam().program, GetParam().words);
    // Stops the test here when there is no status, because the next line dereferences it.
    ASSERT_TRUE(parsed.ended.has_value());
    EXPECT_EQ(*parsed.ended, GetParam().status);
    EXPECT_TRUE(parsed.out.starts_with(GetParam().out)) << parsed.out;
    // Every text starts with the empty string, so the check above would pass for a row that
    // expects no output whatever was printed. Such rows need this exact comparison.
    if (GetParam().out.empty()) {
        EXPECT_EQ(parsed.out, "");
    }
    EXPECT_EQ(parsed.err, GetParam().err);
}

// A std::string rather than a plain literal, so that the + in the version rows joins texts.
const std::string kVersion = TOLLERVANE_VERSION;

// Help is found even after quick start words, and an unknown option is refused wherever it stands
// among them. After a double dash "--help" is an ordinary word; fiftyover takes no such words, so
// that row ends with status 2 and an error, not with status 0 and the help.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineEndingTest,
    ::testing::Values(
        EndingCase{"FivedaysHelp", Program::kFivedays, {"--help"}, 0, "Usage: fivedays ", ""},
        EndingCase{"FiftyoverShortHelp", Program::kFiftyover, {"-h"}, 0, "Usage: fiftyover ", ""},
        EndingCase{"HelpAfterQuickStartWords",
                   Program::kFivedays,
                   {"5", "ENGAUS", "--help"},
                   0,
                   "Usage: fivedays ",
                   ""},
        EndingCase{"FivedaysVersion",
                   Program::kFivedays,
                   {"--version"},
                   0,
                   "fivedays " + kVersion + "\n",
                   ""},
        EndingCase{"FiftyoverVersion",
                   Program::kFiftyover,
                   {"--version"},
                   0,
                   "fiftyover " + kVersion + "\n",
                   ""},
        EndingCase{"UnknownLongOption",
                   Program::kFivedays,
                   {"--fast"},
                   2,
                   "",
                   "fivedays: unknown option '--fast'; try 'fivedays --help'\n"},
        EndingCase{"UnknownShortOption",
                   Program::kFiftyover,
                   {"-x"},
                   2,
                   "",
                   "fiftyover: unknown option '-x'; try 'fiftyover --help'\n"},
        EndingCase{"UnknownOptionAmongQuickStartWords",
                   Program::kFivedays,
                   {"5", "--colour", "ENGAUS"},
                   2,
                   "",
                   "fivedays: unknown option '--colour'; try 'fivedays --help'\n"},
        EndingCase{"FiftyoverHasNoQuickStart",
                   Program::kFiftyover,
                   {"5", "ENGAUS"},
                   2,
                   "",
                   "fiftyover: unexpected argument '5'; try 'fiftyover --help'\n"},
        EndingCase{"AnOptionAfterTheDoubleDashIsAWord",
                   Program::kFiftyover,
                   {"--", "--help"},
                   2,
                   "",
                   "fiftyover: unexpected argument '--help'; try 'fiftyover --help'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --auto turns the words after the options into the codes of a batch; the batch's own checks
// (the codes, the ranges) are the batch's, so the parser only hands the texts over.
TEST(CommandLineTest, AutoMakesABatchOfTheCodesAndSettings) {
    // The first word after --auto is the number of matches and the words up to the next option are
    // the team codes: 3, then ENG, AUS and IND. Venue, pitch, home, format and seed arrive in the
    // batch as the texts typed, whereas matches and days are already numbers.
    Parsed five = parseGame(Program::kFivedays, {"--auto", "3", "ENG", "AUS", "IND", "--days", "4",
                                                 "--venue", "LORDS", "--pitch", "poor", "--home",
                                                 "neutral", "--format", "json", "--seed", "42"});
    ASSERT_FALSE(five.ended.has_value()) << five.err;
    ASSERT_TRUE(five.options.batch.has_value());
    // A reference into five, which lives to the end of the test. The assertion before it makes
    // sure there is a batch to refer to.
    const BatchRequest& r = *five.options.batch;
    EXPECT_EQ(r.program, Program::kFivedays);
    EXPECT_EQ(r.matches, 3);
    EXPECT_EQ(r.codes, (std::vector<std::string>{"ENG", "AUS", "IND"}));
    EXPECT_EQ(r.days, 4);
    EXPECT_EQ(r.venue, "LORDS");
    EXPECT_EQ(r.pitch, "poor");
    EXPECT_EQ(r.home, "neutral");
    EXPECT_EQ(r.format, "json");
    EXPECT_EQ(r.seed, "42");
    EXPECT_FALSE(r.resume);
    // Team codes and quick start words are both plain words without a dash; with --auto they must
    // all go to the batch and leave the quick start empty.
    EXPECT_EQ(five.options.quickStart, "");

    // The other program takes --overs where the first takes --days. A seed that was not typed
    // stays empty instead of becoming some default text, so later code can tell the two apart.
    Parsed fifty = parseGame(Program::kFiftyover, {"--auto", "2", "ENG", "AUS", "--overs", "30"});
    ASSERT_FALSE(fifty.ended.has_value()) << fifty.err;
    ASSERT_TRUE(fifty.options.batch.has_value());
    EXPECT_EQ(fifty.options.batch->program, Program::kFiftyover);
    EXPECT_EQ(fifty.options.batch->overs, 30);
    EXPECT_FALSE(fifty.options.batch->seed.has_value());

    // --resume takes no value, so it can stand last on the line. The first batch above shows the
    // flag staying false when it is not given.
    Parsed resumed = parseGame(Program::kFiftyover, {"--auto", "2", "ENG", "AUS", "--resume"});
    ASSERT_FALSE(resumed.ended.has_value()) << resumed.err;
    EXPECT_TRUE(resumed.options.batch->resume);
}

// A leading zero is a digit like any other, not the mark of an octal number.
TEST(CommandLineTest, NumbersWithLeadingZerosAreReadInDecimal) {
    // Read as octal, "010" would be 8 and "09" would not be a number at all. "007" is 7 in either
    // base, so that one shows just that leading zeros are accepted in a seed.
    Parsed five = parseGame(Program::kFivedays,
                            {"--auto", "010", "ENG", "AUS", "--days", "09", "--seed", "007"});
    ASSERT_FALSE(five.ended.has_value()) << five.err;
    EXPECT_EQ(five.options.batch->matches, 10);
    EXPECT_EQ(five.options.batch->days, 9);
    // The seed is also kept as a 64-bit number in the options themselves, beside the text in the
    // batch. That is the copy a match on the screen has, since it comes without a batch.
    EXPECT_EQ(five.options.seed, std::uint64_t{7});

    // "00" is a well-formed number and passes as 0 matches, because the parser checks the digits
    // here and not whether the count makes sense. "030" would be 24 in octal.
    Parsed fifty = parseGame(Program::kFiftyover, {"--auto", "00", "ENG", "AUS", "--overs", "030"});
    ASSERT_FALSE(fifty.ended.has_value()) << fifty.err;
    EXPECT_EQ(fifty.options.batch->matches, 0);
    EXPECT_EQ(fifty.options.batch->overs, 30);
}

// --seed is one of the options that may stand without --auto. It takes exactly one word, so 42
// becomes the seed and the three words behind it still form the quick start; no batch is made.
TEST(CommandLineTest, SeedReplaysAMatchPlayedOnTheScreen) {
    Parsed parsed = parseGame(Program::kFivedays, {"--seed", "42", "5", "ENGAUS", "LORDS"});
    ASSERT_FALSE(parsed.ended.has_value()) << parsed.err;
    EXPECT_FALSE(parsed.options.batch.has_value());
    EXPECT_EQ(parsed.options.seed, std::uint64_t{42});
    EXPECT_EQ(parsed.options.quickStart, "5 ENGAUS LORDS");
}

// One row for options that do not fit together or have a malformed value. It has no status field,
// because all such rows must end with 2.
struct MisfitCase {
    const char* name;
    Program program;
    std::vector<std::string> words;
    std::string err;
};

class BatchOptionMisfitTest : public ::testing::TestWithParam<MisfitCase> {};

// The message is compared in full, so any change to its wording, including the hint to try --help,
// has to be made in the rows too.
TEST_P(BatchOptionMisfitTest, IsOneLineAndStatusTwo) {
    Parsed parsed = parseGame(GetParam().program, GetParam().words);
    ASSERT_TRUE(parsed.ended.has_value());
    EXPECT_EQ(*parsed.ended, 2);
    EXPECT_EQ(parsed.err, GetParam().err);
    EXPECT_EQ(parsed.out, "");
}

// Three kinds of row: batch options without --auto, values that are not plain digits, and an
// option that belongs to the other program. Signs, blanks before or after, a hexadecimal prefix
// and an empty value are all refused instead of being read in part. "--auto=-3" uses the equals
// sign to hand over a value that starts with a dash, as options do. The upper limit in the seed
// messages is the largest unsigned 64-bit number, and an empty seed is an error, not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchOptionMisfitTest,
    ::testing::Values(
        MisfitCase{"DaysWithoutAuto",
                   Program::kFivedays,
                   {"--days", "3"},
                   "fivedays: --days goes with --auto; try 'fivedays --help'\n"},
        MisfitCase{"ResumeWithoutAuto",
                   Program::kFivedays,
                   {"--resume"},
                   "fivedays: --resume goes with --auto; try 'fivedays --help'\n"},
        MisfitCase{"FinalWithoutAuto",
                   Program::kFivedays,
                   {"--final"},
                   "fivedays: --final goes with --auto; try 'fivedays --help'\n"},
        MisfitCase{"JobsWithoutAuto",
                   Program::kFiftyover,
                   {"--jobs", "4"},
                   "fiftyover: --jobs goes with --auto; try 'fiftyover --help'\n"},
        MisfitCase{"JobsNotANumber",
                   Program::kFiftyover,
                   {"--auto", "1", "ENG", "AUS", "IND", "--jobs", "many"},
                   "fiftyover: --jobs: \"many\" is not a number in plain decimal digits; try "
                   "'fiftyover --help'\n"},
        MisfitCase{"FormatWithoutAuto",
                   Program::kFiftyover,
                   {"--format", "csv"},
                   "fiftyover: --format goes with --auto; try 'fiftyover --help'\n"},
        MisfitCase{"SeedNotANumber",
                   Program::kFivedays,
                   {"--seed", "forty"},
                   "fivedays: --seed takes a whole number from 0 to 18446744073709551615; try "
                   "'fivedays --help'\n"},
        MisfitCase{"SeedEmpty",
                   Program::kFiftyover,
                   {"--auto", "1", "ENG", "AUS", "--seed", ""},
                   "fiftyover: --seed takes a whole number from 0 to 18446744073709551615; try "
                   "'fiftyover --help'\n"},
        MisfitCase{"MatchesInHexadecimal",
                   Program::kFiftyover,
                   {"--auto", "0x10", "ENG", "AUS"},
                   "fiftyover: --auto: \"0x10\" is not a number in plain decimal digits; try "
                   "'fiftyover --help'\n"},
        MisfitCase{"MatchesWithAPlusSign",
                   Program::kFivedays,
                   {"--auto", "+5", "ENG", "AUS"},
                   "fivedays: --auto: \"+5\" is not a number in plain decimal digits; try "
                   "'fivedays --help'\n"},
        MisfitCase{"MatchesAfterABlank",
                   Program::kFivedays,
                   {"--auto", " 5", "ENG", "AUS"},
                   "fivedays: --auto: \" 5\" is not a number in plain decimal digits; try "
                   "'fivedays --help'\n"},
        MisfitCase{"MatchesNegative",
                   Program::kFivedays,
                   {"--auto=-3", "ENG", "AUS"},
                   "fivedays: --auto: \"-3\" is not a number in plain decimal digits; try "
                   "'fivedays --help'\n"},
        MisfitCase{"OversInHexadecimal",
                   Program::kFiftyover,
                   {"--auto", "1", "ENG", "AUS", "--overs", "0x1E"},
                   "fiftyover: --overs: \"0x1E\" is not a number in plain decimal digits; try "
                   "'fiftyover --help'\n"},
        MisfitCase{"DaysWithABlankAfter",
                   Program::kFivedays,
                   {"--auto", "1", "ENG", "AUS", "--days", "05 "},
                   "fivedays: --days: \"05 \" is not a number in plain decimal digits; try "
                   "'fivedays --help'\n"},
        MisfitCase{"DaysEmpty",
                   Program::kFivedays,
                   {"--auto", "1", "ENG", "AUS", "--days", ""},
                   "fivedays: --days: \"\" is not a number in plain decimal digits; try "
                   "'fivedays --help'\n"},
        MisfitCase{"OversInATestMatch",
                   Program::kFivedays,
                   {"--auto", "1", "ENG", "AUS", "--overs", "30"},
                   "fivedays: unknown option '--overs'; try 'fivedays --help'\n"},
        MisfitCase{"HomeInAOneDayMatch",
                   Program::kFiftyover,
                   {"--auto", "1", "ENG", "AUS", "--home", "ENG"},
                   "fiftyover: unknown option '--home'; try 'fiftyover --help'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties the parser and its help together: the list of accepted spellings is fixed here, and every
// spelling on it must then turn up in the help text.
TEST(CommandLineTest, EveryOptionTheParserAcceptsIsInItsHelp) {
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        GameOptions options;
        GameCommandLine commandLine(program, options);
        std::vector<std::string> spellings = commandLine.commandLine().optionSpellings();
        // The comparison includes the order, so a new or moved option must be entered here at the
        // same place. The lists differ in that fivedays has --days and --home where fiftyover has
        // --overs.
        const std::vector<std::string> expected =
            program == Program::kFivedays
                ? std::vector<std::string>{"-h",         "--help",  "--version", "--auto",
                                           "--days",     "--venue", "--pitch",   "--home",
                                           "--format",   "--seed",  "--resume",  "--final",
                                           "--forecast", "--jobs",  "--merge"}
                : std::vector<std::string>{"-h",      "--help",   "--version", "--auto",
                                           "--overs", "--venue",  "--pitch",   "--format",
                                           "--seed",  "--resume", "--final",   "--forecast",
                                           "--jobs",  "--merge"};
        EXPECT_EQ(spellings, expected);
        std::string help = commandLine.commandLine().help();
        for (const std::string& spelling : spellings) {
            EXPECT_NE(help.find(spelling), std::string::npos) << spelling;
        }
    }
}

// Checks the order of the sections and a few fixed lines, not the whole text, so wording between
// these parts can change without touching the test.
TEST(CommandLineTest, TheHelpIsLaidOutInTheUsualOrder) {
    GameOptions options;
    GameCommandLine commandLine(Program::kFivedays, options);
    std::string help = commandLine.commandLine().help();
    std::vector<std::string> order = {"Usage: fivedays [OPTION]... [QUICK START]\n",
                                      "\nPlays Test and first-class cricket",
                                      "\nOptions:\n",
                                      "\nQuick start:\n",
                                      "  fivedays 5 ENGAUS LORDS\n",
                                      "\nFiles, in the directory the program is started in:\n",
                                      "  CODE.stc ",
                                      "\nExit status:\n",
                                      "  2  "};
    // The search for each part starts where the one before it ended. The usage line with its line
    // break is 42 characters long, so if it stands at 0 the next search begins at 42. The next
    // part starts with a line break of its own, so it cannot reuse that one, and a part that comes
    // too early is not found.
    std::size_t at = 0;
    for (const std::string& part : order) {
        std::size_t found = help.find(part, at);
        ASSERT_NE(found, std::string::npos) << "'" << part << "' after " << at << " in\n" << help;
        at = found + part.size();
    }
    // Three line breaks in a row would mean two blank lines. The search above accepts any distance
    // between parts, so this has to be checked separately.
    EXPECT_EQ(help.find("\n\n\n"), std::string::npos) << "one blank line between sections";
    EXPECT_EQ(help.find("quick-start"), std::string::npos) << "no positional listed as an option";
}

TEST(CommandLineTest, EveryHelpLineFitsEightyColumns) {
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        GameOptions options;
        GameCommandLine commandLine(program, options);
        std::istringstream lines(commandLine.commandLine().help());
        // getline drops the line break, so the 80 columns are for the text alone. The size is in
        // bytes, which equals columns as long as the help stays in plain ASCII.
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
}

// The file names and sections in the help depend on the program. fiftyover refuses quick start
// words, so its help must not mention them, nor the .stc files of the other program.
TEST(CommandLineTest, FiftyoverNamesItsOwnTeamFiles) {
    GameOptions options;
    GameCommandLine commandLine(Program::kFiftyover, options);
    std::string help = commandLine.commandLine().help();
    EXPECT_NE(help.find("  CODE.src "), std::string::npos);
    EXPECT_EQ(help.find(".stc"), std::string::npos);
    EXPECT_EQ(help.find("Quick start"), std::string::npos);
}

}  // namespace
}  // namespace tv
