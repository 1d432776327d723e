/*
 * Plays sessions of createTeam with scripted keys and inspects the file, the directory and the
 * screen they leave behind. A script gives the name, the code and then one form per player;
 * typeNameAndCode and typePlayer queue these in the order in which they are asked, and must run
 * before the creation starts. Leaving early shows as a ReturnToMainMenu exception, after which the
 * tests check what was stored. Scenarios that need an empty directory open a ScriptedApp of their
 * own. The drawing of the style key is tested apart, at the end.
 */
#include "teams/team_creation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/text_forms.h"
#include "program_case_name.h"
#include "scripted_app.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// What the user types into one player form, and what the file must then hold.
struct PlayerEntry {
    // The first five members are typed as they stand, and typePlayer adds the Enter after each.
    // The stored values differ where a short form is expanded or a bowling average of 0 becomes
    // 99.
    std::string name;
    std::string battingStyle;
    std::string battingAverage;
    std::string bowlingStyle;
    std::string bowlingAverage;
    std::string storedBattingStyle;
    std::string storedBowlingStyle;
    int storedBowlingAverage;
};

// Six entries serve the 18 players in turn. They mix short forms in both cases, empty styles that
// get the defaults, and free text kept as typed; "Slow Left Arm Orthodox" fills the 22 bytes of
// its field exactly.
const PlayerEntry kEntries[] = {
    {"Atherton", "R", "45", "lb", "0", "Right Handed Batsman", "Right Arm Leg Break", 99},
    {"Stewart", "l", "38", "k", "0", "Left Handed Batsman", "Keeper", 99},
    {"Tufnell", "", "4", "LAS", "29", "Right Handed Batsman", "Left Arm Spin", 29},
    {"Gough", "right", "12", "", "27", "right", "Right Arm Medium", 27},
    {"Cork", "r", "9", "Slow Left Arm Orthodox", "31", "Right Handed Batsman",
     "Slow Left Arm Orthodox", 31},
    {"Ramprakash", "l", "99", "os", "99", "Left Handed Batsman", "Right Arm Off Spin", 99},
};

// Players count from 1 and wrap round: player 7 gets the first entry again, and player 11 gets
// index 10 % 6 = 4.
const PlayerEntry& entryFor(int n) {
    return kEntries[static_cast<std::size_t>(n - 1) % std::size(kEntries)];
}

void typeNameAndCode(ScriptedKeyboard& keys, const std::string& name, const std::string& code) {
    keys.when("Team 1").type(name + "\r");
    keys.when("Enter 3 Letter Code:").type(code + "\r");
}

// Fills one player form and ends it with `endKey`.
void typePlayer(ScriptedKeyboard& keys, int n, const std::string& endKey = keys::kEnter) {
    const PlayerEntry& entry = entryFor(n);
    // The script waits for the player's own heading and again for the key prompt; the answers in
    // between are typed ahead in the order of the form.
    keys.when("Player no " + std::to_string(n) + " of 18").type(entry.name + "\r");
    keys.type(entry.battingStyle + "\r").type(entry.battingAverage + "\r");
    keys.type(entry.bowlingStyle + "\r").type(entry.bowlingAverage + "\r");
    keys.when("Press Q to Quit").press(endKey);
}

// Bytes [offset, offset + width) of record n.
std::string field(const std::string& bytes, int n, int offset, int width) {
    // Records count from 1, so byte 2 of record 2 is at kRecordLength + 2. At the end of the file
    // substr returns fewer bytes, and it throws if the start lies past the end.
    return bytes.substr(static_cast<std::size_t>((n - 1) * kRecordLength + offset),
                        static_cast<std::size_t>(width));
}

// The low byte comes first, so hex 63 00 gives 99. Each byte passes through uint8_t because a
// negative char would spread its sign over the high bits; the outer cast restores the sign of the
// whole value.
int int16At(const std::string& bytes, int n, int offset) {
    const std::string two = field(bytes, n, offset, 2);
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(two[0]) |
                                     static_cast<std::uint8_t>(two[1]) << 8);
}

// Lists whatever is in the directory, not just team files, so a leftover of a failed write would
// show. The order is unspecified: sort before comparing more than one name.
std::vector<std::string> filesIn(const testing::ScriptedApp& session) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(session.directory.path()))
        names.push_back(entry.path().filename().string());
    return names;
}

class TeamCreationTest : public ::testing::TestWithParam<Program> {
  protected:
    std::string fileName(const std::string& code) const { return code + t.app.teamExtension(); }

    void create() { createTeam(t.app, 1, sheet); }

    // Accepts players 1 to n - 1 and quits at the key prompt of player n.
    void createAndQuitAt(int n) {
        for (int k = 1; k < n; ++k)
            typePlayer(t.keys, k);
        // Player n's answers are typed but not stored, since Q takes the place of the accepting
        // Enter. The name and the code must already be queued.
        typePlayer(t.keys, n, "Q");
        EXPECT_THROW(create(), ReturnToMainMenu);
    }

    std::string bytesOf(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(t.workspace.readFile(name, bytes).isOk()) << name;
        return bytes;
    }

    PlayerRecord record(int n) const {
        PlayerRecord r;
        EXPECT_TRUE(readRecord(t.workspace, fileName("ENG"), n, r).isOk());
        return r;
    }

    testing::ScriptedApp t{GetParam()};
    TeamSheet sheet;
};

TEST_P(TeamCreationTest, WritesAWholeTeamInCreationOrder) {
    typeNameAndCode(t.keys, "England", "eng");
    for (int n = 1; n <= kPlayerSlots; ++n)
        typePlayer(t.keys, n);
    create();

    // The code was typed as eng, but the file name and the team record carry it in capitals.
    EXPECT_EQ(t.workspace.list(t.app.teamExtension()), std::vector<std::string>{fileName("ENG")});
    const std::string bytes = bytesOf(fileName("ENG"));
    ASSERT_EQ(bytes.size(), 2548u);
    // The team and marker records share the layout of a player record, with texts at 2 and 22.
    EXPECT_EQ(field(bytes, kTeamRecord, 2, 20), fixedWidth("England", 20));
    EXPECT_EQ(field(bytes, kTeamRecord, 22, 20), fixedWidth("ENG", 20));
    EXPECT_EQ(field(bytes, kMarkerRecord, 2, 20), fixedWidth("Quenbradowick's", 20));
    EXPECT_EQ(field(bytes, kMarkerRecord, 22, 20), fixedWidth("Tollervanewickery", 20));
    for (int n = 1; n <= kPlayerSlots; ++n) {
        const PlayerEntry& entry = entryFor(n);
        EXPECT_EQ(int16At(bytes, n, 0), n);
        EXPECT_EQ(field(bytes, n, 2, 20), fixedWidth(entry.name, 20));
        EXPECT_EQ(field(bytes, n, 22, 20), fixedWidth(entry.storedBattingStyle, 20));
        EXPECT_EQ(int16At(bytes, n, 42), std::stoi(entry.battingAverage));
        EXPECT_EQ(field(bytes, n, 44, 22), fixedWidth(entry.storedBowlingStyle, 22));
        EXPECT_EQ(int16At(bytes, n, 66), entry.storedBowlingAverage);
        // What follows the bowling average must be zero bytes, not blanks, up to the end of the
        // record.
        EXPECT_EQ(field(bytes, n, 68, kRecordLength - 68), std::string(kRecordLength - 68, '\0'))
            << "career fields of player " << n;
    }

    EXPECT_EQ(sheet.teamName, "England");
    EXPECT_EQ(sheet.teamCode, "ENG");
    // The caller's sheet is filled as well. Its players are indexed by slot number, not from 0,
    // and keep the padded name.
    EXPECT_EQ(sheet.players[11].name, fixedWidth(entryFor(11).name, 20));
}

TEST_P(TeamCreationTest, AsksTheBattingAverageAgainUntilAboveZero) {
    typeNameAndCode(t.keys, "England", "eng");
    // The 0 is refused as a batting average, so the 45 on the next line goes to the same field.
    // The bowling average is left empty and becomes 99, as a typed 0 does.
    t.keys.when("Player no 1 of 18").type("Atherton\rr\r0\r");
    t.keys.type("45\rlb\r\r").when("Press Q to Quit").press(keys::kEnter);
    // A small q quits as Q does. Player 1 was accepted with Enter, so he is already in the file.
    typePlayer(t.keys, 2, "q");
    EXPECT_THROW(create(), ReturnToMainMenu);

    const PlayerRecord player = record(1);
    EXPECT_EQ(player.battingAverage, 45);
    EXPECT_EQ(trimRight(player.bowlingStyle), "Right Arm Leg Break");
    EXPECT_EQ(player.bowlingAverage, 99);
}

TEST_P(TeamCreationTest, QuitPartWayLeavesAValidFileWithEmptySlots) {
    typeNameAndCode(t.keys, "England", "eng");
    createAndQuitAt(3);

    EXPECT_TRUE(isValidTeamFile(t.workspace, t.app.program, fileName("ENG")));
    EXPECT_EQ(record(2).slotNumber, 2);
    EXPECT_EQ(trimRight(record(2).name), entryFor(2).name);
    // An empty slot can be read like a filled one; what marks it is that its number is not its own
    // position.
    for (int n = 3; n <= kPlayerSlots; ++n)
        EXPECT_NE(record(n).slotNumber, n) << n;
}

TEST_P(TeamCreationTest, EmptyNameAndCodeAreAskedAgain) {
    t.keys.when("Team 1").type("\rEngland\r");
    // Esc on an empty code asks again, unlike Esc after letters have been typed, which leaves.
    t.keys.when("Enter 3 Letter Code:").type("\r").press(keys::kEscape).type("Eng\r");
    createAndQuitAt(1);

    EXPECT_EQ(teamName(record(kTeamRecord)), "England");
    EXPECT_EQ(teamCode(record(kTeamRecord)), "ENG");
}

TEST_P(TeamCreationTest, EscapeAtNameOrCodeLeavesWithoutAFile) {
    // Esc on an empty name, in a name already begun and in a code already begun: in each case the
    // directory must still be empty.
    for (const char* typed : {"\x1b", "Eng\x1b", "England\reng\x1b"}) {
        testing::ScriptedApp session(GetParam());
        session.keys.type(typed);
        EXPECT_THROW(createTeam(session.app, 1, sheet), ReturnToMainMenu) << typed;
        EXPECT_TRUE(filesIn(session).empty()) << typed;
    }
}

TEST_P(TeamCreationTest, RefusesTheCodeOfAnExistingTeam) {
    // Makes the file that the later attempts collide with. Quitting at player 1 is enough, because
    // the team record is stored before the first player is asked.
    typeNameAndCode(t.keys, "England", "ENG");
    createAndQuitAt(1);
    const std::string before = bytesOf(fileName("ENG"));

    // After ENTER the name is asked again (and left with ESC here); ESC at the code leaves at once.
    for (const std::string& codeEnd : {keys::kEnter, keys::kEscape}) {
        t.keys.when("Team 1").type("Other\r").when("Enter 3 Letter Code:").type("eng");
        t.keys.press(codeEnd);
        if (codeEnd == keys::kEnter) t.keys.when("FILE ALREADY EXISTS").press(keys::kEscape);
        EXPECT_THROW(create(), ReturnToMainMenu);

        EXPECT_EQ(t.keys.keysLeft(), 0u);
        // The notice starts at column 30 and still stands after the exception, whichever key ended
        // the code.
        EXPECT_EQ(t.row(20), fixedWidth(std::string(29, ' ') + "FILE ALREADY EXISTS", 80));
        EXPECT_EQ(bytesOf(fileName("ENG")), before);
    }
}

// What may stand under a team's file name without being a team file.
struct StrayFile {
    const char* what;
    // Gets the full path. The void return is needed by the ASSERT_EQ in the pipe case, which
    // leaves its function with a plain return.
    std::function<void(const fs::path&)> make;
    // The notice, where `%` stands for the file name.
    const char* notice;
};

const StrayFile kStrayFiles[] = {
    {"a text file", [](const fs::path& p) { std::ofstream(p) << "not a team file\r\n"; },
     "Not a team file, left as it is: %"},
    {"a team file's start without its marker",
     [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << std::string(2 * kRecordLength, 'x');
     },
     "Not a team file, left as it is: %"},
    {"a directory", [](const fs::path& p) { fs::create_directory(p); },
     "% is a directory, not a regular file"},
    {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "% is a named pipe, not a regular file"},
};

// Replaces the first % and no other. A text without one would make replace throw, since find then
// returns npos.
std::string withName(std::string text, const std::string& name) {
    return text.replace(text.find('%'), 1, name);
}

// The kind of a directory entry and, for a regular file, its bytes.
std::string entryOf(const fs::path& path) {
    // Looks at the entry itself without following a link. Other kinds are described by type alone,
    // because opening a pipe for reading would block until a writer came.
    const fs::file_status status = fs::symlink_status(path);
    if (!fs::is_regular_file(status))
        return "type " + std::to_string(static_cast<int>(status.type()));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(TeamCreationTest, NeverReplacesAFileOfTheCodeThatIsNoTeamAndAsksAnotherCode) {
    for (const StrayFile& stray : kStrayFiles) {
        SCOPED_TRACE(stray.what);
        testing::ScriptedApp session(GetParam());
        const std::string name = "ENG" + std::string(session.app.teamExtension());
        const fs::path path = session.directory.path() / name;
        stray.make(path);
        const std::string before = entryOf(path);

        typeNameAndCode(session.keys, "England", "eng");
        session.keys.when(withName(stray.notice, name)).type(" ");
        // After the notice the code alone is asked again; the name typed at the start is kept.
        session.keys.when("Enter 3 Letter Code:").type("enh\r");
        typePlayer(session.keys, 1, "Q");
        EXPECT_THROW(createTeam(session.app, 1, sheet), ReturnToMainMenu);

        EXPECT_EQ(session.keys.keysLeft(), 0u);
        EXPECT_EQ(entryOf(path), before);
        const std::string made = "ENH" + std::string(session.app.teamExtension());
        EXPECT_TRUE(isValidTeamFile(session.workspace, GetParam(), made));
        std::vector<std::string> files = filesIn(session);
        // Directory order is unspecified; once sorted, ENG comes before ENH. The exact list also
        // shows that no temporary file stayed behind.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{name, made}));
    }
}

TEST_P(TeamCreationTest, EscapeAfterTheCodeOfAFileThatIsNoTeamLeavesItAsItIs) {
    // The stray name is in small letters while a new team's file is named in capitals, so the
    // check for an existing file has to ignore case.
    const std::string strayName = "eng" + std::string(t.app.teamExtension());
    const std::string stray = "not a team file\r\n";
    ASSERT_TRUE(t.workspace.writeFileAtomic(strayName, stray).isOk());
    t.keys.when("Team 1").type("England\r").when("Enter 3 Letter Code:").type("eng");
    // Esc ends the code in place of Enter: the notice still appears, but the next key leaves
    // without another code being asked.
    t.keys.press(keys::kEscape).when("Not a team file, left as it is").type(" ");
    EXPECT_THROW(create(), ReturnToMainMenu);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(bytesOf(strayName), stray);
    EXPECT_EQ(filesIn(t), std::vector<std::string>{strayName});
}

TEST_P(TeamCreationTest, RefusesACodeThatIsNoPlainName) {
    // A parent path, separators, a colon and a control character: each brings a notice, and then
    // the code is asked again.
    for (const std::string code : {"../", "a/b", "a\\b", "a:b", "\x01"}) {
        testing::ScriptedApp session(GetParam());
        typeNameAndCode(session.keys, "England", code);
        session.keys.when("team code").type(" ");
        session.keys.when("Enter 3 Letter Code:").type("eng\r");
        typePlayer(session.keys, 1, "Q");
        EXPECT_THROW(createTeam(session.app, 1, sheet), ReturnToMainMenu) << code;

        EXPECT_EQ(filesIn(session), std::vector<std::string>{fileName("ENG")}) << code;
    }
}

TEST_P(TeamCreationTest, TabEditsTheFieldsAgainFromTheirValues) {
    typeNameAndCode(t.keys, "England", "eng");
    t.keys.when("Player no 1 of 18").type("Smith\rr\r45\ros\r0\r");
    // The x is not one of the keys offered and is ignored; the prompt stays until Tab reopens the
    // fields.
    t.keys.when("Press Q to Quit").type("x").press(keys::kTab);
    // Five backspaces clear Smith, the Enter after Jones ends the name and the next Enter keeps
    // the batting style; two backspaces then make room for 38 in place of 45. The field being
    // edited is filled up with dots, and the later waits expect the stored values: the expanded
    // bowling style, and 99 for the typed 0.
    t.keys.when("Smith...............").type("\b\b\b\b\bJones\r\r\b\b38\r");
    t.keys.when("Right Arm Off Spin..").type("\r").when("99").type("\r");
    t.keys.when("Press Q to Quit").press(keys::kEnter);
    typePlayer(t.keys, 2, "Q");
    EXPECT_THROW(create(), ReturnToMainMenu);

    const PlayerRecord player = record(1);
    EXPECT_EQ(trimRight(player.name), "Jones");
    EXPECT_EQ(trimRight(player.battingStyle), "Right Handed Batsman");
    EXPECT_EQ(player.battingAverage, 38);
    EXPECT_EQ(trimRight(player.bowlingStyle), "Right Arm Off Spin");
    EXPECT_EQ(player.bowlingAverage, 99);
}

TEST_P(TeamCreationTest, EscapeRedrawsTheFormWithTheValues) {
    typeNameAndCode(t.keys, "England", "eng");
    t.keys.when("Player no 1 of 18").type("Smith\rr\r45\ros\r0\r");
    t.keys.when("Press Q to Quit").press(keys::kEscape);
    // The script ends here, leaving the screen as it stands when the name is asked again.
    EXPECT_THROW(create(), ScriptFailure);

    // The name carries dots because it is the field being asked again; the values below it are
    // just shown.
    const char* form[] = {
        "England (ENG)",
        "Player no 1 of 18",
        "Name:         Smith...............",
        "Bat Type:     Right Handed Batsman",
        "Bat Avge:     45",
        "Bowl Type:    Right Arm Off Spin",
        "Bowl Avge:    99",
        "",
        "",
        "",
    };
    // The comparison stops at column 47, since the style key starts at column 48.
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(t.row(row).substr(0, 47), fixedWidth(form[row - 1], 47)) << row;
}

// Lets the first writes through and fails every one after them.
class DiskFullAfter : public Workspace {
  public:
    DiskFullAfter(const std::filesystem::path& directory, int goodWrites)
        : Workspace(directory), goodWrites_(goodWrites) {}
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
        // Tested first and lowered after: with 2, the calls see 2 and 1 and pass, the third sees 0
        // and fails, and later ones see negative numbers and fail as well.
        if (goodWrites_-- <= 0) return Status::ioError("disk full");
        return Workspace::writeFileAtomic(name, bytes);
    }

  private:
    int goodWrites_;
};

TEST_P(TeamCreationTest, FailedWriteAbandonsTheCreationAndKeepsWhatWasStored) {
    // The first write holds the team record and the marker; each later one holds a player.
    for (int goodWrites : {0, 2}) {
        testing::ScriptedApp session(GetParam());
        DiskFullAfter disk(session.directory.path(), goodWrites);
        // This App writes through disk but works in the session's directory, so filesIn sees what
        // it stored.
        App app(session.screen, session.keys, session.clock, disk, session.random, GetParam());
        typeNameAndCode(session.keys, "England", "eng");
        // With 2 good writes the first takes the team and the second player 1, so player 2 is the
        // one whose write fails. With 0 no player is asked at all.
        for (int n = 1; n <= goodWrites; ++n)
            typePlayer(session.keys, n);
        session.keys.when("disk full").type(" ");
        EXPECT_THROW(createTeam(app, 1, sheet), ReturnToMainMenu) << goodWrites;
        EXPECT_EQ(session.keys.keysLeft(), 0u) << goodWrites;

        if (goodWrites == 0) {
            EXPECT_TRUE(filesIn(session).empty());
            continue;
        }
        EXPECT_EQ(filesIn(session), std::vector<std::string>{fileName("ENG")});
        PlayerRecord first, second;
        ASSERT_TRUE(readRecord(disk, fileName("ENG"), 1, first).isOk());
        ASSERT_TRUE(readRecord(disk, fileName("ENG"), 2, second).isOk());
        EXPECT_EQ(first.slotNumber, 1);
        // The failed write left the file as it stood after player 1, with slot 2 still empty.
        EXPECT_NE(second.slotNumber, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamCreationTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

TEST(StyleKeyTest, DrawsTheKeyInYellowOnBlueThenNormalColours) {
    testing::ScriptedApp t;
    drawStyleKey(t.app);

    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // The coloured box leaves a margin around its text, which runs from row 4 to row 18
            // and starts at column 50. Checking all 25 * 80 cells shows that no colour spills
            // outside.
            const bool inKey = row >= 3 && row <= 19 && column >= 48 && column <= 77;
            const Screen::Cell& cell = t.screen.cell(row, column);
            EXPECT_EQ(std::pair(int{cell.fg}, int{cell.bg}),
                      inKey ? std::pair(14, 9) : std::pair(7, 0))
                << row << "," << column;
        }
    }
    // The drawing has to put the normal colours back, or whatever is printed next would come out
    // in those of the key.
    EXPECT_EQ(t.screen.foreground(), 7);
    EXPECT_EQ(t.screen.background(), 0);

    const std::pair<int, std::string> lines[] = {
        {4, "BATTING"},
        {5, "r    Right Handed Batsman"},
        {6, "l    Left Handed Batsman"},
        {7, ""},
        {8, "BOWLING"},
        {9, "r    Right Arm Fast Medium"},
        {10, "l    Left Arm Fast Medium"},
        {11, "f    Right Arm Fast"},
        {12, "lf   Left Arm Fast"},
        {13, "ls   Right Arm Leg Break"},
        {14, "os   Right Arm Off Spin"},
        {15, "las  Left Arm Spin"},
        {16, "m    Right Arm Medium"},
        {17, "lm   Left Arm Medium"},
        {18, "k    Keeper"},
    };
    // Whole rows are compared, so the columns to the left and right of the text must be blank.
    for (const auto& [row, text] : lines)
        EXPECT_EQ(t.row(row), fixedWidth(std::string(49, ' ') + text, 80)) << row;
}

}  // namespace
}  // namespace tv
