/*
 * Checks that importing a team from CSV and exporting it again lose nothing, and that bad text is
 * refused with a message naming the place. Sample files from the source tree go in and must come
 * out byte for byte. The other tests start from one built-in team, export it, usually alter the
 * text through a Change, and import the result into a new TeamFile. The expected lines, columns
 * and averages all follow from the values in slotPlayer and testTeam, so editing those means
 * recalculating the expectations further down.
 */
#include "teams/team_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as stored, which the byte-for-byte comparison with the export needs.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no fixed order, so sorting gives the same sequence of files on each run.
// A missing directory makes the iterator throw.
std::vector<fs::path> sampleTeamFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / "data" / "teams")) {
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Derives the varying fields from the slot so that a record written to the wrong place shows up in
// a comparison. Slot 4 gives "Player D", batting average 50 - 8 = 42 and bowling average 24. Slot
// 7 is the one keeper, with bowling average 99. The career figures satisfy the import's checks: 2
// not outs and 1 + 3 hundreds and fifties are both within 10 innings.
PlayerRecord slotPlayer(int slot) {
    PlayerRecord p;
    p.slotNumber = static_cast<std::int16_t>(slot);
    p.name = "Player " + std::string(1, static_cast<char>('A' + slot - 1));
    p.battingStyle = slot % 3 == 0 ? "Left Handed Batsman" : "Right Handed Batsman";
    p.battingAverage = static_cast<std::int16_t>(50 - 2 * slot);
    p.bowlingStyle = slot == 7 ? "Keeper" : "Right Arm Fast Medium";
    p.bowlingAverage = slot == 7 ? 99 : static_cast<std::int16_t>(20 + slot);
    p.matches = 12;
    p.innings = 10;
    p.notOuts = 2;
    p.runs = 400;
    p.ballsFaced = 900;
    p.highestScore = 104;
    p.highestNotOut = 1;
    p.hundreds = 1;
    p.fifties = 3;
    p.wickets = 5;
    return p;
}

// The team record reuses the player layout: the code TST sits in battingStyle, and the match
// counts are set through accessors that return references into the record. The counts are 4 + 3 +
// 1 + 2 = 10 played. Team and marker records are written before the players.
TeamFile testTeam() {
    TeamFile team = TeamFile::create("TST.stc");
    PlayerRecord record;
    record.name = "Testing XI";
    record.battingStyle = "TST";
    teamMatches(record) = 10;
    teamWon(record) = 4;
    teamLost(record) = 3;
    teamTied(record) = 1;
    teamUndecided(record) = 2;
    team.write(kTeamRecord, record);
    team.write(kMarkerRecord, markerRecord());
    for (int slot = 1; slot <= kPlayerSlots; ++slot)
        team.write(slot, slotPlayer(slot));
    return team;
}

// Uses EXPECT rather than ASSERT, so one run reports all the differing records, with their numbers
// counted from 1.
void expectSameRecords(const TeamFile& expected, const TeamFile& actual) {
    for (int n = 1; n <= kTeamFileRecords; ++n) {
        EXPECT_EQ(expected.read(n), actual.read(n)) << "record " << n;
    }
}

// A final line end adds no empty line, so the test team's text gives 20 lines. A carriage return
// would stay at the end of its line, and a line break inside quotes would split a record.
std::vector<std::string> linesOf(const std::string& csv) {
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Ends the last line with a line end too, so text that already ends in one survives linesOf
// followed by joined unchanged.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + '\n';
    return out;
}

// Changes of the test team's text form. Lines and columns count from 1; the test team's text
// has no quoted fields, so a plain split on commas finds its columns.
using Change = std::function<std::string(const std::string&)>;

Change setField(int line, int column, std::string value) {
    return [=](const std::string& csv) {
        std::vector<std::string> lines = linesOf(csv);
        std::vector<std::string> fields;
        std::istringstream in(lines[line - 1]);
        for (std::string field; std::getline(in, field, ',');)
            fields.push_back(field);
        fields[column - 1] = value;
        std::string rebuilt;
        for (const std::string& field : fields)
            rebuilt += (rebuilt.empty() ? "" : ",") + field;
        lines[line - 1] = rebuilt;
        return joined(lines);
    };
}

// Replaces the whole line, so the text must hold all the fields the case wants, separated by
// commas.
Change setLine(int line, std::string text) {
    return [=](const std::string& csv) {
        std::vector<std::string> lines = linesOf(csv);
        lines[line - 1] = text;
        return joined(lines);
    };
}

Change removeLine(int line) {
    return [=](const std::string& csv) {
        std::vector<std::string> lines = linesOf(csv);
        lines.erase(lines.begin() + (line - 1));
        return joined(lines);
    };
}

// The second change sees the output of the first, so its line and column numbers refer to the
// already changed text.
Change both(Change first, Change second) {
    return [=](const std::string& csv) { return second(first(csv)); };
}

// Player n stands on line n + 2. Columns of a player line: 1 slotNumber, 2 name,
// 3 battingStyle, 4 battingAverage, 5 bowlingStyle, 6 bowlingAverage, 8 matches, 9 innings,
// 10 notOuts, 11 runs, 14 highestNotOut, 15 hundreds, 17 fifties, 26 bestRuns.
constexpr int lineOf(int slot) {
    return slot + 2;
}

// The comparison is of whole texts, so a sample file must already be in the exact form the export
// writes, line ends and quoting included. Its name without the extension must also equal the team
// code inside it.
TEST(TeamCsvSampleTeams, ImportThenExportGivesBackEverySampleFile) {
    std::vector<fs::path> files = sampleTeamFiles();
    // Without this check an empty directory would let the loop pass with nothing tested.
    ASSERT_FALSE(files.empty());
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::string csv = readWhole(path);
        TeamFile team = TeamFile::create(path.stem().string() + ".stc");
        std::string error;
        ASSERT_TRUE(importTeamCsv(csv, team, error).isOk()) << error;
        EXPECT_EQ(exportTeamCsv(team), csv);
        EXPECT_EQ(teamCode(team.read(kTeamRecord)), path.stem().string());
    }
}

TEST(TeamCsvSampleTeams, UseStandardStylesPlausibleAveragesAndFreshCareers) {
    // The styles are compared after trimRight, so trailing blanks in a stored field do not matter,
    // but spelling and capitals do.
    const std::set<std::string_view> batting = {"Right Handed Batsman", "Left Handed Batsman"};
    const std::set<std::string_view> bowling = {"Right Arm Fast Medium", "Left Arm Fast",
                                                "Right Arm Fast",        "Left Arm Fast Medium",
                                                "Right Arm Leg Break",   "Right Arm Off Spin",
                                                "Left Arm Spin",         "Right Arm Medium",
                                                "Left Arm Medium",       "Keeper"};
    for (const fs::path& path : sampleTeamFiles()) {
        // The name does not match the code in the sample, and the import is still expected to
        // succeed.
        TeamFile team = TeamFile::create("X.stc");
        std::string error;
        ASSERT_TRUE(importTeamCsv(readWhole(path), team, error).isOk()) << error;
        for (int slot = 1; slot <= kPlayerSlots; ++slot) {
            SCOPED_TRACE(path.filename().string() + " player " + std::to_string(slot));
            PlayerRecord p = team.read(slot);
            EXPECT_TRUE(batting.contains(trimRight(p.battingStyle)));
            EXPECT_TRUE(bowling.contains(trimRight(p.bowlingStyle)));
            EXPECT_GE(p.battingAverage, 5);
            EXPECT_LE(p.battingAverage, 55);
            // 99 is accepted as a special value outside the normal range of 20 to 45; slotPlayer
            // gives it to its keeper.
            EXPECT_TRUE(p.bowlingAverage == 99 ||
                        (p.bowlingAverage >= 20 && p.bowlingAverage <= 45));
            EXPECT_FALSE(trimRight(p.name).empty());
            // Copies the six descriptive fields into a default record and compares the whole. A
            // nonzero career figure therefore fails the test without each field being listed, and
            // a field added to the record is covered if its equality includes it.
            PlayerRecord fresh;
            fresh.slotNumber = p.slotNumber;
            fresh.name = p.name;
            fresh.battingStyle = p.battingStyle;
            fresh.battingAverage = p.battingAverage;
            fresh.bowlingStyle = p.bowlingStyle;
            fresh.bowlingAverage = p.bowlingAverage;
            EXPECT_EQ(p, fresh) << "career fields are not all zero";
        }
    }
}

// Follows an import through to disk: the committed file must have the exact size and pass the
// validity check for the Fivedays program. The text carries no marker line, so the import itself
// has to supply the marker record.
TEST(TeamCsvImport, WritesTheFileInCreationOrderWithTheMarker) {
    ScratchDirectory scratch;
    Workspace workspace(scratch.path());
    TeamFile team = TeamFile::create("TST.stc");
    std::string error;
    ASSERT_TRUE(importTeamCsv(exportTeamCsv(testTeam()), team, error).isOk()) << error;
    ASSERT_TRUE(team.commit(workspace).isOk());

    EXPECT_EQ(fs::file_size(scratch.path() / "TST.stc"), 2548u);
    EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, "TST.stc"));
    expectSameRecords(testTeam(), team);
}

// Pins the text form itself, which the round-trip tests cannot do, since a matching mistake in
// import and export would cancel out there. The 20 lines are the header, the team line and 18
// players. After the name, the team line holds played, won, lost, tied and undecided. Player 7's
// batting average is 50 - 14 = 36.
TEST(TeamCsvExport, WritesTheTeamLineAndEveryPlayerField) {
    std::vector<std::string> lines = linesOf(exportTeamCsv(testTeam()));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0].substr(0, 47), "slotNumber,name,battingStyle,battingAverage,bow");
    EXPECT_EQ(lines[1], "team,TST,Testing XI,10,4,3,1,2");
    EXPECT_EQ(lines[lineOf(7) - 1],
              "7,Player G,Right Handed Batsman,36,Keeper,99,0,12,10,2,400,900,104,1,1,0,3,0,0,0,"
              "0,5,0,0,0,0");
}

// Covers the characters that force quoting, plus a byte outside ASCII that must pass through
// untouched. An inner quote is doubled and the field wrapped, so "Tiger" Ross is written as
// """Tiger"" Ross". The name with a line break spreads one record over two text lines, so the
// import cannot simply split the text at line ends.
TEST(TeamCsvRoundTrip, NamesWithCommasQuotesAndLineBreaksComeBackWhole) {
    TeamFile original = testTeam();
    PlayerRecord team = original.read(kTeamRecord);
    team.name = "Lords, \"Ladies\" XI";
    original.write(kTeamRecord, team);
    const std::array<std::string, 5> names = {"Smith, J", "\"Tiger\" Ross", "O\"Brien,",
                                              "Line\nBreak", "M\x81ller \"\""};
    // Index i goes to slot i + 1, so names[1] ends up on the line starting with 2 that is searched
    // for below.
    for (std::size_t i = 0; i < names.size(); ++i) {
        PlayerRecord p = original.read(static_cast<int>(i) + 1);
        p.name = names[i];
        p.battingStyle = "Hits, \"hard\"";
        original.write(static_cast<int>(i) + 1, p);
    }

    std::string csv = exportTeamCsv(original);
    TeamFile imported = TeamFile::create("TST.stc");
    std::string error;
    ASSERT_TRUE(importTeamCsv(csv, imported, error).isOk()) << error;

    expectSameRecords(original, imported);
    EXPECT_NE(csv.find("team,TST,\"Lords, \"\"Ladies\"\" XI\","), std::string::npos);
    EXPECT_NE(csv.find("\n2,\"\"\"Tiger\"\" Ross\",\"Hits, \"\"hard\"\"\","), std::string::npos);
}

// These are the largest and smallest values of 16-bit and 32-bit fields, one step inside what the
// malformed cases refuse: 32767 is accepted for matches but 32768 is not. Not outs equal to
// innings are allowed too. Negative values pass in reserved, ballsFaced and bestRuns, so the
// import must not apply one general lower bound of zero.
TEST(TeamCsvRoundTrip, CareerFiguresAtTheLimitsOfTheirWidthsComeBackWhole) {
    TeamFile original = testTeam();
    PlayerRecord p = original.read(3);
    p.reserved = -32768;
    p.matches = 32767;
    p.innings = 32767;
    p.notOuts = 32767;
    p.runs = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    p.ballsFaced = -2147483647 - 1;
    p.ballsBowled = 2147483647;
    p.bestRuns = -1;
    original.write(3, p);
    PlayerRecord team = original.read(kTeamRecord);
    teamTied(team) = 2147483647;
    original.write(kTeamRecord, team);

    TeamFile imported = TeamFile::create("TST.stc");
    std::string error;
    ASSERT_TRUE(importTeamCsv(exportTeamCsv(original), imported, error).isOk()) << error;
    expectSameRecords(original, imported);
}

// The name becomes part of the generated test's name, so it may hold letters and digits but no
// blanks or punctuation.
struct AcceptedForm {
    const char* name;
    Change change;
};

// GoogleTest finds this through the argument's namespace. It must stay beside the struct, or
// failures print the raw bytes of the object instead of the name.
void PrintTo(const AcceptedForm& form, std::ostream* out) {
    *out << form.name;
}

class TeamCsvAcceptedForms : public ::testing::TestWithParam<AcceptedForm> {};

// Compares the new export with the canonical text, so a variant must be read as the same team and
// must leave no trace of its own line ends or quotes.
TEST_P(TeamCsvAcceptedForms, ImportsTheSameTeam) {
    TeamFile original = testTeam();
    std::string canonical = exportTeamCsv(original);
    TeamFile imported = TeamFile::create("TST.stc");
    std::string error;
    ASSERT_TRUE(importTeamCsv(GetParam().change(canonical), imported, error).isOk()) << error;
    EXPECT_EQ(exportTeamCsv(imported), canonical);
}

// Replacing each line end is correct here because no field of the test team contains one.
Change withCrLf() {
    return [](const std::string& csv) {
        std::string out;
        for (char c : csv)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
}

// Cuts exactly one character, which relies on the text being non-empty and ending in a line end.
Change withoutLastLineEnd() {
    return [](const std::string& csv) { return csv.substr(0, csv.size() - 1); };
}

// Adds three blank lines, the middle one ended by a carriage return and line feed, to mix both
// styles.
Change withTrailingBlankLines() {
    return [](const std::string& csv) { return csv + "\n\r\n\n"; };
}

// The quoted case uses the values player 4 already has, 42 and Player D. Any other value would
// change the team and fail the comparison with the canonical text.
INSTANTIATE_TEST_SUITE_P(
    Forms, TeamCsvAcceptedForms,
    ::testing::Values(AcceptedForm{"CrLfLineEnds", withCrLf()},
                      AcceptedForm{"NoFinalLineEnd", withoutLastLineEnd()},
                      AcceptedForm{"TrailingBlankLines", withTrailingBlankLines()},
                      AcceptedForm{"QuotedNumberAndName",
                                   both(setField(lineOf(4), 4, "\"42\""),
                                        setField(lineOf(4), 2, "\"Player D\""))}),
    [](const auto& info) { return std::string(info.param.name); });

// Player 7 remains the keeper among slots 1 to 11, so a second one in slot 15 is no conflict. Its
// bowling average stays 20 + 15 = 35, which shows that a keeper does not need 99.
TEST(TeamCsvImport, AcceptsAReserveKeeperBesideTheOneInTheEleven) {
    std::string csv = setField(lineOf(15), 5, "Keeper")(exportTeamCsv(testTeam()));
    TeamFile imported = TeamFile::create("TST.stc");
    std::string error;
    ASSERT_TRUE(importTeamCsv(csv, imported, error).isOk()) << error;
    EXPECT_EQ(trimRight(imported.read(15).bowlingStyle), "Keeper");
}

struct Malformed {
    const char* name;
    Change change;
    // The text the error message must start with.
    const char* place;
    // The field the message must name; an empty string skips that check, for faults that concern a
    // whole line.
    const char* field;
};

void PrintTo(const Malformed& malformed, std::ostream* out) {
    *out << malformed.name;
}

class TeamCsvMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(TeamCsvMalformed, IsRefusedNamingLineAndFieldAndProducesNothing) {
    const Malformed& c = GetParam();
    TeamFile out = TeamFile::create("TST.stc");
    std::string error;
    Status status = importTeamCsv(c.change(exportTeamCsv(testTeam())), out, error);

    EXPECT_FALSE(status.isOk());
    EXPECT_EQ(status.message(), error);
    // With start position 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(error.rfind(c.place, 0), 0u) << error;
    if (*c.field != '\0') {
        EXPECT_NE(error.find(std::string(", ") + c.field + ":"), std::string::npos) << error;
    }
    EXPECT_EQ(out.size(), 0u);
}

const std::string k21Characters = "Abcdefghij Klmnopqrst";
// The longer text is needed for the bowling style, since the valid "Right Arm Fast Medium" already
// has 21 characters.
const std::string k23Characters = "Right Arm Very Fast Yes";

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamCsvMalformed,
    ::
        testing::
            Values(Malformed{"EmptyText", [](const std::string&) { return std::string(); },
                             "line 1 (header)", ""},
                   Malformed{"WrongHeaderColumn", setField(1, 4, "battingAvg"), "line 1 (header)",
                             "column 4"},
                   Malformed{"ShortHeader", setLine(1, "slotNumber,name"), "line 1 (header)",
                             "column 3"},
                   Malformed{"TeamLineMissing",
                             [](const std::string& csv) { return linesOf(csv)[0] + "\n"; },
                             "line 2 (team line)", ""},
                   Malformed{"TeamLineWithoutItsWord", setField(2, 1, "ENG"), "line 2 (team line)",
                             "team"},
                   Malformed{"CodeOfFourLetters", setField(2, 2, "ABCD"), "line 2 (team line)",
                             "code"},
                   Malformed{"EmptyCode", setField(2, 2, ""), "line 2 (team line)", "code"},
                   Malformed{"TeamNameOf21Characters", setField(2, 3, k21Characters),
                             "line 2 (team line)", "name"},
                   Malformed{"PlayedNotANumber", setField(2, 4, "ten"), "line 2 (team line)",
                             "played"},
                   Malformed{"TeamLineShort", setLine(2, "team,TST,Testing XI,10,4,3,1"),
                             "line 2 (team line)", "undecided"},
                   Malformed{"AMissingPlayer", removeLine(lineOf(5)), "line 7 (player 5)",
                             "slotNumber"},
                   Malformed{"SeventeenPlayers", removeLine(lineOf(18)), "line 20 (player 18)",
                             "slotNumber"},
                   Malformed{"NineteenPlayers",
                             [](const std::string& csv) {
                                 return csv + linesOf(setField(lineOf(18), 1, "19")(csv)).back() +
                                        "\n";
                             },
                             "line 21 (after player 18)", "slotNumber"},
                   Malformed{"SlotOutOfRange", setField(lineOf(3), 1, "19"), "line 5 (player 3)",
                             "slotNumber"},
                   Malformed{"NoKeeper", setField(lineOf(7), 5, "Right Arm Medium"),
                             "line 13 (player 11)", "bowlingStyle"},
                   Malformed{"KeeperOnlyAmongReserves",
                             both(setField(lineOf(7), 5, "Right Arm Medium"),
                                  setField(lineOf(14), 5, "Keeper")),
                             "line 13 (player 11)", "bowlingStyle"},
                   Malformed{"TwoKeepersInTheEleven", setField(lineOf(10), 5, "Keeper"),
                             "line 12 (player 10)", "bowlingStyle"},
                   Malformed{"NameOf21Characters", setField(lineOf(3), 2, k21Characters),
                             "line 5 (player 3)", "name"},
                   Malformed{"BattingStyleOf21Characters", setField(lineOf(3), 3, k21Characters),
                             "line 5 (player 3)", "battingStyle"},
                   Malformed{"BowlingStyleOf23Characters", setField(lineOf(3), 5, k23Characters),
                             "line 5 (player 3)", "bowlingStyle"},
                   Malformed{"BattingAverageOf100", setField(lineOf(2), 4, "100"),
                             "line 4 (player 2)", "battingAverage"},
                   Malformed{"NegativeBattingAverage", setField(lineOf(2), 4, "-1"),
                             "line 4 (player 2)", "battingAverage"},
                   Malformed{"BowlingAverageOf0", setField(lineOf(2), 6, "0"), "line 4 (player 2)",
                             "bowlingAverage"},
                   Malformed{"BowlingAverageOf100", setField(lineOf(2), 6, "100"),
                             "line 4 (player 2)", "bowlingAverage"},
                   Malformed{"NotANumber", setField(lineOf(6), 11, "4x"), "line 8 (player 6)",
                             "runs"},
                   Malformed{"EmptyNumber", setField(lineOf(6), 8, ""), "line 8 (player 6)",
                             "matches"},
                   Malformed{"NumberWithBlank", setField(lineOf(6), 8, " 12"), "line 8 (player 6)",
                             "matches"},
                   Malformed{"ShortFieldOverflow", setField(lineOf(6), 8, "32768"),
                             "line 8 (player 6)", "matches"},
                   Malformed{"LongFieldOverflow", setField(lineOf(6), 11, "2147483648"),
                             "line 8 (player 6)", "runs"},
                   Malformed{"NumberBeyondAnyWidth",
                             setField(lineOf(6), 11, "99999999999999999999"), "line 8 (player 6)",
                             "runs"},
                   Malformed{"NotOutsAboveInnings", setField(lineOf(9), 10, "11"),
                             "line 11 (player 9)", "notOuts"},
                   Malformed{"HundredsAndFiftiesAboveInnings", setField(lineOf(9), 17, "10"),
                             "line 11 (player 9)", "fifties"},
                   Malformed{"HighestNotOutOf2", setField(lineOf(9), 14, "2"), "line 11 (player 9)",
                             "highestNotOut"},
                   Malformed{"UnclosedQuote", setField(lineOf(4), 2, "\"Player D"),
                             "line 6 (player 4)", "name"},
                   Malformed{"QuoteInsideAPlainField", setField(lineOf(4), 2, "Pla\"yer D"),
                             "line 6 (player 4)", "name"},
                   Malformed{"TextAfterTheClosingQuote", setField(lineOf(4), 3, "\"Right\" Handed"),
                             "line 6 (player 4)", "battingStyle"},
                   Malformed{"FieldMissing",
                             setLine(lineOf(4), "4,Player D,Right Handed Batsman,42"),
                             "line 6 (player 4)", "bowlingStyle"},
                   Malformed{
                       "FieldTooMany",
                       [](const std::string& csv) {
                           std::vector<std::string> lines = linesOf(csv);
                           // A player line has 26 columns ending in bestRuns, so this adds a 27th.
                           lines[lineOf(4) - 1] += ",0";
                           return joined(lines);
                       },
                       "line 6 (player 4)", "after bestRuns"}),
    [](const auto& info) { return std::string(info.param.name); });

// Complements the malformed cases, which start from an empty team: here the target already holds
// records that must survive. The size is compared separately because expectSameRecords looks at
// records only.
TEST(TeamCsvImport, RefusalLeavesAFilledTeamAsItWas) {
    TeamFile out = testTeam();
    std::string error;
    std::string csv = setField(lineOf(2), 6, "0")(exportTeamCsv(testTeam()));
    ASSERT_FALSE(importTeamCsv(csv, out, error).isOk());
    expectSameRecords(testTeam(), out);
    EXPECT_EQ(out.size(), testTeam().size());
}

}  // namespace
}  // namespace tv
