/*
 * Checks the team pickers by scripted keystrokes: a test stores team files in a workspace, queues
 * keys, calls pickTeam or pickTeamFromTable, then compares the returned code and the screen rows.
 * Team files and keys must be in place before the call, since the picker reads both while it runs.
 * Expected rows are built as 80-column strings and compared whole where the text is fixed. The
 * tests run once for each of the two programs, whose tables differ in columns and in how they
 * treat long file names.
 */
#include "teams/team_picker.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "program_case_name.h"
#include "scripted_app.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

// The three trailing blanks belong to the message: it is 33 characters long and covers columns 24
// to 56.
constexpr std::string_view kInvalid = "INVALID OR CORRUPTED TEAM FILE   ";
// The message is centred: (80 - 33) / 2 = 23.5 goes to the even 24.
constexpr std::size_t kInvalidColumn = 24;

// Drawn matches have no field because the table derives them: 10 played, 3 won, 2 lost and 1 tied
// leave 4. The order here is won, lost, tied, while the table's columns run won, tied, drawn,
// lost, so take care with positional initialisers.
struct Results {
    int played = 0;
    int won = 0;
    int lost = 0;
    int tied = 0;
};

// Stores a team file with just its team record and the marker record set; a file without a
// matching marker would be refused by the picker. Played, won and lost are narrowed to 16 bits, so
// keep them within that range. The function must return void, because ASSERT_TRUE leaves it by a
// plain return; a failed commit marks the test as failed but the caller carries on.
void addTeam(Workspace& workspace, const std::string& fileName, const std::string& name,
             Results results = {}) {
    PlayerRecord team;
    team.name = name;
    // The code kept inside the record is the file name up to its first dot, so "ENG.stc" gives
    // "ENG".
    team.battingStyle = fileName.substr(0, fileName.find('.'));
    teamMatches(team) = static_cast<std::int16_t>(results.played);
    teamWon(team) = static_cast<std::int16_t>(results.won);
    teamLost(team) = static_cast<std::int16_t>(results.lost);
    teamTied(team) = results.tied;
    TeamFile file = TeamFile::create(fileName);
    file.write(kTeamRecord, team);
    file.write(kMarkerRecord, markerRecord());
    ASSERT_TRUE(file.commit(workspace).isOk());
}

// An 80-column row with each text placed at its column.
std::string rowOf(std::initializer_list<std::pair<int, std::string>> parts) {
    // Columns count from 1, hence the column - 1 below. Each text overwrites as many blanks as it
    // is long, so the row stays 80 wide only while a text ends by column 80; a longer one would
    // stretch the row and no comparison would match.
    std::string row(80, ' ');
    for (const auto& [column, text] : parts)
        row.replace(column - 1, text.size(), text);
    return row;
}

std::string blankRow() {
    return std::string(80, ' ');
}

using Counts = std::array<std::string, 5>;

// A line of the fivedays table: code, name, played, won, tied, drawn, lost, win share, won/lost.
std::string fivedaysLine(const std::string& code, const std::string& name, const Counts& counts,
                         const std::string& winShare, const std::string& wonByLost) {
    // Counts are three characters wide and right-aligned, so a count placed at 29 ends at 31,
    // under its heading letter.
    return rowOf({{2, code},
                  {8, name},
                  {29, counts[0]},
                  {36, counts[1]},
                  {43, counts[2]},
                  {50, counts[3]},
                  {57, counts[4]},
                  {65, winShare},
                  {75, wonByLost}});
}

// A line of the fiftyover table, whose win share stands where its form puts it.
std::string fiftyoverLine(const std::string& code, const std::string& name, const Counts& counts,
                          std::pair<int, std::string> winShare) {
    // The win share brings its own column because the two forms start apart: a figure such as "
    // 66.7" at 68, the dash form at 65.
    return rowOf({{4, code},
                  {11, name},
                  {32, counts[0]},
                  {39, counts[1]},
                  {46, counts[2]},
                  {53, counts[3]},
                  {60, counts[4]},
                  winShare});
}

// The line of a team that has played nothing, named as its code.
std::string unplayedLine(Program program, const std::string& code) {
    const Counts none{"  0", "  0", "  0", "  0", "  0"};
    if (program == Program::kFivedays) return fivedaysLine(code, code, none, "   - ", "  - ");
    return fiftyoverLine(code, code, none, {65, "     - "});
}

// Looks at row 22 alone, at the message's exact columns; a message shifted by one column counts as
// not shown.
bool showsInvalid(const testing::ScriptedApp& t) {
    return t.row(22).substr(kInvalidColumn - 1, kInvalid.size()) == kInvalid;
}

// GoogleTest builds a new fixture for each test and parameter, so screen, keys and workspace start
// afresh every time. The parameter picks the program and with it the file extension.
class TeamPickerTest : public ::testing::TestWithParam<Program> {
  protected:
    std::string file(const std::string& code) const { return code + t.app.teamExtension(); }
    void addTeams(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            addTeam(t.workspace, file(code), std::string("Team ") + code);
    }
    // The caller's title, as the screens that pick a team write it.
    void writeTitle() {
        t.screen.write("SELECT TEAM 1");
        t.screen.newLine();
    }

    testing::ScriptedApp t{GetParam()};
};

TEST_P(TeamPickerTest, SingleTryWithInvalidCodeShowsTheMessageOnceAndReturns) {
    addTeams({"ENG"});
    t.keys.type("zzz\r");

    // With a single try the refused code is still returned as typed. No key being left shows that
    // the whole entry was consumed.
    EXPECT_EQ(pickTeam(t.app, PickTries::kOnce).code, "zzz");
    EXPECT_TRUE(showsInvalid(t));
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(TeamPickerTest, InvalidCodeIsAskedAgainUntilOneNamesATeam) {
    addTeams({"ENG"});
    // A file of that name that is not a team file is refused too.
    ASSERT_TRUE(t.workspace.writeFileAtomic(file("BAD"), std::string(2548, ' ')).isOk());
    // Had either of the first two entries been accepted, the returned code would differ from ENG
    // and keys would remain unread.
    t.keys.type("xyz\r").when(std::string(kInvalid)).type("bad\r").type("ENG\r");

    const std::string code = pickTeam(t.app).code;

    EXPECT_EQ(code, "ENG");
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(TeamPickerTest, LowerCaseCodeFindsTheFileAndKeepsItsLetters) {
    addTeams({"ENG"});
    t.keys.type("eng\r");

    const PickedCode picked = pickTeam(t.app);

    // The file is stored as ENG, yet the caller gets the letters as typed, not the file's
    // spelling.
    EXPECT_EQ(picked.code, "eng");
    EXPECT_FALSE(picked.escaped);
    EXPECT_FALSE(showsInvalid(t));
}

TEST_P(TeamPickerTest, EscapeEndsThePickerWithWhatWasTyped) {
    addTeams({"ENG"});
    // No Enter follows, so the escape key alone ends the entry. The partial code is kept, which is
    // why the escaped flag, not an empty code, tells the caller of it.
    t.keys.type("en\x1b");

    const PickedCode picked = pickTeam(t.app);

    EXPECT_TRUE(picked.escaped);
    EXPECT_EQ(picked.code, "en");
}

TEST_P(TeamPickerTest, PlainPickerListsTheTeamFilesFiveToARow) {
    addTeams({"AUS", "ENG", "IND", "NZL", "PAK", "SAF"});
    t.screen.write("TEAM EDITOR");
    t.keys.when(" TEAM FILES in").type("PAK\r");

    pickTeam(t.app);

    const std::string ext = t.app.teamExtension();
    EXPECT_EQ(t.row(1), rowOf({{1, "TEAM EDITOR"}}));
    // The question fills columns 1 to 21. The answer stands in columns 24 to 28 with a blank on
    // either side of the code.
    EXPECT_EQ(t.row(3), rowOf({{1, "Enter 3 letter code: "}, {24, " PAK "}}));
    EXPECT_EQ(t.row(4), blankRow());
    EXPECT_EQ(t.row(5), rowOf({{1, " TEAM FILES in"}}));
    // Just the fixed first 14 characters are compared, since the directory that follows depends on
    // where the test runs.
    if (t.app.isFivedays()) {
        EXPECT_EQ(t.row(6).substr(0, 14), " Directory of ");
    } else {
        EXPECT_EQ(t.row(6), blankRow());
    }
    EXPECT_EQ(t.row(7), blankRow());
    // Names stand 16 columns apart, five to a row, so the sixth team wraps to row 9 and the count
    // follows on row 10.
    EXPECT_EQ(t.row(8), rowOf({{1, "AUS" + ext},
                               {17, "ENG" + ext},
                               {33, "IND" + ext},
                               {49, "NZL" + ext},
                               {65, "PAK" + ext}}));
    EXPECT_EQ(t.row(9), rowOf({{1, "SAF" + ext}}));
    EXPECT_EQ(t.row(10), rowOf({{1, "        6 file(s)"}}));
    EXPECT_EQ(t.row(11), blankRow());
}

TEST_P(TeamPickerTest, TableTooLongForRow20GivesWayToThePlainPicker) {
    struct Case {
        int teams;
        bool plain;
    };
    // After the title, the empty line and the headings the teams start on row 4: sixteen of
    // them leave the cursor on row 20, seventeen on row 21.
    for (Case c : {Case{16, false}, Case{17, true}, Case{20, true}}) {
        // A session of its own for each case keeps one case's files, keys and screen out of the
        // next.
        testing::ScriptedApp session(GetParam());
        for (int n = 0; n < c.teams; ++n) {
            // Starting at 10 keeps the codes at three characters, T10 to T29 at most, and T12
            // exists in every case.
            std::string code = "T" + std::to_string(10 + n);
            addTeam(session.workspace, code + session.app.teamExtension(), "Team " + code);
        }
        session.screen.write("SELECT TEAM 1");
        session.screen.newLine();
        session.keys.type("T12\r");

        const std::string code = pickTeamFromTable(session.app).code;

        SCOPED_TRACE(c.teams);
        EXPECT_EQ(code, "T12");
        EXPECT_EQ(session.row(1), rowOf({{1, "SELECT TEAM 1"}}));
        // The win share heading appears in the table alone, so it tells which picker is on the
        // screen. In the plain case its absence also shows that the table was erased, while the
        // title on row 1 stayed.
        EXPECT_EQ(session.screen.contains("W%M"), !c.plain);
        if (c.plain) {
            EXPECT_EQ(session.row(3).substr(0, 21), "Enter 3 letter code: ");
            EXPECT_EQ(session.row(5), rowOf({{1, " TEAM FILES in"}}));
            std::string count = std::to_string(c.teams);
            // Adding 4 before dividing rounds up to full rows of five: 17 teams give 21 / 5 = 4
            // rows, 8 to 11, so the count is on row 12.
            int countRow = 8 + (c.teams + 4) / 5;
            EXPECT_EQ(session.row(countRow),
                      rowOf({{10 - static_cast<int>(count.size()), count + " file(s)"}}));
            // Any table row left behind below the listing would show up here.
            for (int r = countRow + 1; r <= 25; ++r)
                EXPECT_EQ(session.row(r), blankRow()) << r;
        } else {
            // The question stands three rows below the cursor the table leaves: row 20 gives row
            // 23.
            EXPECT_EQ(session.row(23).substr(0, 21), "Enter 3 letter code: ");
        }
    }
}

TEST_P(TeamPickerTest, NameInTheListingThatIsNotAPlainNameIsNeverUsed) {
    // A directory entry no team file can have: a listing of it must not lead anywhere.
    class OddNamesWorkspace : public Workspace {
      public:
        using Workspace::Workspace;
        std::vector<std::string> list(std::string_view extension) const override {
            std::vector<std::string> names = Workspace::list(extension);
            // The odd names go in front, so the picker meets them before any real team.
            names.insert(names.begin(),
                         {"/X" + std::string(extension), "X:" + std::string(extension)});
            return names;
        }
        Status readFile(std::string_view name, std::string& bytes) const override {
            if (!isPlainName(name)) ++oddReads;
            return Workspace::readFile(name, bytes);
        }
        Status readStart(std::string_view name, std::size_t most, std::string& bytes,
                         std::uintmax_t& size) const override {
            if (!isPlainName(name)) ++oddReads;
            return Workspace::readStart(name, most, bytes, size);
        }
        // Mutable because the overridden read methods are const. Both ways of reading add to it
        // before passing the call on unchanged.
        mutable int oddReads = 0;
    };
    // Works on the fixture's directory, and the App below shares the fixture's screen and keys, so
    // checks through t still see what this picker does.
    OddNamesWorkspace workspace(t.directory.path());
    App app(t.screen, t.keys, t.clock, workspace, t.random, GetParam());
    addTeam(workspace, file("ENG"), "England");
    addTeam(workspace, file("IND"), "India");
    t.keys.type("ENG\r");

    pickTeamFromTable(app);

    EXPECT_EQ(workspace.oddReads, 0);
    EXPECT_FALSE(t.screen.contains("/X"));
    EXPECT_FALSE(t.screen.contains("X:"));
    EXPECT_TRUE(t.screen.contains("England"));
    std::string listing;
    ASSERT_TRUE(workspace.readFile("flssrc.txt", listing).isOk());
    // The listing file holds one name per line ending in CR LF. The odd names are absent, so they
    // are dropped before it is written.
    EXPECT_EQ(listing, file("ENG") + "\r\n" + file("IND") + "\r\n");
}

TEST_P(TeamPickerTest, ListingThatCannotBeWrittenStillShowsEveryTeamWithoutANotice) {
    // A read-only directory, as root would not see one: only the listing file is refused.
    class ReadOnlyWorkspace : public Workspace {
      public:
        using Workspace::Workspace;
        Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
            // Every other name is passed on, so addTeam can still store its files through this
            // workspace.
            if (name == "flssrc.txt") return Status::ioError("Cannot write flssrc.txt");
            return Workspace::writeFileAtomic(name, bytes);
        }
    };
    ReadOnlyWorkspace workspace(t.directory.path());
    App app(t.screen, t.keys, t.clock, workspace, t.random, GetParam());
    addTeam(workspace, file("ENG"), "England");
    addTeam(workspace, file("IND"), "India");
    writeTitle();
    t.keys.type("ENG\r");

    const std::string code = pickTeamFromTable(app).code;

    // The title is on row 1 and the headings on row 3, so two teams fill rows 4 and 5, and the
    // question lands on row 9.
    EXPECT_TRUE(t.row(3).starts_with(app.isFivedays() ? " Code" : "   Code"));
    EXPECT_NE(t.row(4).find("England"), std::string::npos);
    EXPECT_NE(t.row(5).find("India"), std::string::npos);
    EXPECT_EQ(t.row(9), rowOf({{1, "Enter 3 letter code: "}, {24, " ENG "}}));
    EXPECT_FALSE(t.screen.contains("flssrc"));
    EXPECT_EQ(code, "ENG");
    // Confirms that the refusal took effect: the rows above cannot have been read back from a
    // listing file.
    EXPECT_FALSE(workspace.exists("flssrc.txt"));
}

TEST_P(TeamPickerTest, FiftyoverClearsTheTablePromptRowBeforeEachAttempt) {
    // Sixteen teams below no title leave the cursor on row 19, so the question stands on row
    // 22, where an invalid code is reported too.
    for (int n = 0; n < 16; ++n)
        addTeam(t.workspace, file("T" + std::to_string(10 + n)), "Team");
    t.keys.type("zz\rT10\r");

    pickTeamFromTable(t.app);

    std::string asked = rowOf({{1, "Enter 3 letter code: "}, {24, " T10 "}});
    if (t.app.isFivedays()) {
        // The second answer covers columns 24 to 28, the "INVAL" of the message, so the search is
        // for its later words, which fivedays leaves standing.
        EXPECT_NE(t.row(22).find("CORRUPTED TEAM FILE"), std::string::npos);
    } else {
        EXPECT_EQ(t.row(22), asked);
    }
    // Up to the end of the answer field both programs show the same; they differ in what follows
    // it.
    EXPECT_EQ(t.row(22).substr(0, 28), asked.substr(0, 28));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamPickerTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

// The table of teams, drawn for three teams below a title on row 1.
struct TableCase {
    Program program;
    std::string headings;
    std::string noMatches;     // Australia: nothing played
    std::string fourInSix;     // England: 6 played, 4 won, 2 lost
    std::string drawnAndTied;  // India: 10 played, 3 won, 2 lost, 1 tied
    // The table of the files ENGLAND, SCOTLAND, WAL and ZIMBABWE, each team named as its code.
    std::vector<std::string> rowsOfLongNames;
};

// The same set-up as the other fixture, but with a whole table of expected rows as its parameter
// instead of a bare program.
class TeamTableTest : public ::testing::TestWithParam<TableCase> {
  protected:
    std::string file(const std::string& code) const { return code + t.app.teamExtension(); }

    testing::ScriptedApp t{GetParam().program};
};

TEST_P(TeamTableTest, ShowsEachTeamsResultsInItsColumns) {
    addTeam(t.workspace, file("AUS"), "Australia");
    // Stored in lower case, which sorts after the capitals, yet its expected row shows the code as
    // ENG.
    addTeam(t.workspace, file("eng"), "England", {6, 4, 2, 0});
    addTeam(t.workspace, file("IND"), "India", {10, 3, 2, 1});
    t.screen.write("SELECT TEAM 1");
    t.screen.newLine();
    t.keys.type("IND\r");

    const std::string code = pickTeamFromTable(t.app).code;

    EXPECT_EQ(t.row(2), blankRow());
    EXPECT_EQ(t.row(3), GetParam().headings);
    // Listed by stored name: the lower-case file comes last.
    EXPECT_EQ(t.row(4), GetParam().noMatches);
    EXPECT_EQ(t.row(5), GetParam().drawnAndTied);
    EXPECT_EQ(t.row(6), GetParam().fourInSix);
    EXPECT_EQ(t.row(10), rowOf({{1, "Enter 3 letter code: "}, {24, " IND "}}));
    EXPECT_EQ(code, "IND");
}

TEST_P(TeamTableTest, NamesLongerThanSevenCharactersArePassedOver) {
    // ENGLAND, with seven letters, gets no row of its own in either program's table.
    for (const char* code : {"ENGLAND", "SCOTLAND", "WAL", "ZIMBABWE"})
        addTeam(t.workspace, file(code), code);
    t.keys.type("WAL\r");

    pickTeamFromTable(t.app);

    const std::vector<std::string>& rows = GetParam().rowsOfLongNames;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Without a title the headings are on row 2, so the first team is on row 3.
        int row = 3 + static_cast<int>(i);
        EXPECT_EQ(t.row(row), rows[i]) << row;
    }
    // A blank row right after the expected ones proves that no further team was listed.
    EXPECT_EQ(t.row(3 + static_cast<int>(rows.size())), blankRow());
}

TEST_P(TeamTableTest, SingleTryAsksOnceBelowTheTable) {
    addTeam(t.workspace, file("ENG"), "England");
    t.keys.type("xx\r");

    EXPECT_EQ(pickTeamFromTable(t.app, PickTries::kOnce).code, "xx");
    // The message keeps to row 22 even though the question stands much higher below a one-team
    // table.
    EXPECT_TRUE(showsInvalid(t));
}

// Win share is won over played, with drawn and tied matches counted in: 3 of 10 is 30.0. The last
// column is won over lost, 3 / 2 = 1.50. A team that has not played shows dashes, as there is
// nothing to divide by.
TableCase fivedaysTable() {
    return {Program::kFivedays,
            rowOf({{2, "Code"},
                   {8, "Team"},
                   {31, "P"},
                   {38, "W"},
                   {45, "T"},
                   {52, "D"},
                   {59, "L"},
                   {67, "W%M"},
                   {76, "W/L"}}),
            fivedaysLine("AUS", "Australia", {"  0", "  0", "  0", "  0", "  0"}, "   - ", "  - "),
            fivedaysLine("ENG", "England", {"  6", "  4", "  0", "  0", "  2"}, " 66.7", " 2.00"),
            fivedaysLine("IND", "India", {" 10", "  3", "  1", "  4", "  2"}, " 30.0", " 1.50"),
            {unplayedLine(Program::kFivedays, "WAL")}};
}

// There is no won/lost column here, and the matches left over, 4 for India, stand under N/R.
// SCOTLAND placed at column 4 reaches column 11, where the name should begin, so the expected
// continuation row blanks its first ten columns and keeps the rest in place.
TableCase fiftyoverTable() {
    return {Program::kFiftyover,
            rowOf({{4, "Code"},
                   {11, "Team"},
                   {34, "P"},
                   {41, "W"},
                   {48, "T"},
                   {54, "N/R"},
                   {62, "L"},
                   {70, "W%M"}}),
            fiftyoverLine("AUS", "Australia", {"  0", "  0", "  0", "  0", "  0"}, {65, "     - "}),
            fiftyoverLine("ENG", "England", {"  6", "  4", "  0", "  0", "  2"}, {68, " 66.7"}),
            fiftyoverLine("IND", "India", {" 10", "  3", "  1", "  4", "  2"}, {68, " 30.0"}),
            // ENGLAND is passed over by reading SCOTLAND in its place, whose long code pushes
            // the rest of its line to the next row; ZIMBABWE has no name after it.
            {rowOf({{4, "SCOTLAND"}}),
             unplayedLine(Program::kFiftyover, "SCOTLAND").replace(0, 10, 10, ' '),
             unplayedLine(Program::kFiftyover, "WAL")}};
}

// The parameter is a TableCase, so the case name is taken from the program inside it.
INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamTableTest,
                         ::testing::Values(fivedaysTable(), fiftyoverTable()),
                         [](const auto& info) {
                             return testing::programCaseName(info.param.program);
                         });

}  // namespace
}  // namespace tv
