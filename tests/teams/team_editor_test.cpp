/*
 * Runs the interactive team editor from start to finish on scripted keys and then checks what it
 * stored, for both the fivedays and the fiftyover program. A test first queues its answers to the
 * prompts, then calls editTeam, which uses them up, and afterwards compares records, raw file
 * bytes or screen rows. The fixture writes a fresh ENG team before each test and keeps its bytes,
 * so a test can prove that the file was left alone. Table tests build a new scripted app for each
 * case, so no keys or edits carry over.
 */
#include "teams/team_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/workspace.h"
#include "program_case_name.h"
#include "screen_watch.h"
#include "scripted_app.h"
#include "team_fixture.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using testing::numberedPlayer;
using testing::WatchedKeyboard;
using testing::writeNumberedTeam;

constexpr int kEmptySlot = 16;

void writeTeam(Workspace& workspace, std::string fileName) {
    writeNumberedTeam(workspace, std::move(fileName), {kEmptySlot});
}

// Compares the encoded bytes, so a short text such as "Jack Hobbs" equals the same text padded to
// its field width after a read.
bool sameFields(const PlayerRecord& a, const PlayerRecord& b) {
    return encodeRecord(a) == encodeRecord(b);
}

// The default of 20 backspaces clears a name or style field even when its text fills the whole
// width.
std::string erased(int keys = 20) {
    return std::string(static_cast<std::size_t>(keys), '\b');
}

// Fails only the atomic write. Reads still go to the real directory, so the editor can load the
// team before its save is refused.
class FailingWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    Status writeFileAtomic(std::string_view, std::string_view) override {
        return Status::ioError("Disk full");
    }
};

const char* const kChoicePrompt = "Enter player number to edit";

class TeamEditorTest : public ::testing::TestWithParam<Program> {
  protected:
    TeamEditorTest() {
        writeTeam(t.workspace, file);
        original = fileBytes();
    }

    bool isFivedays() const { return GetParam() == Program::kFivedays; }

    // Queues keys without running anything, so it has to come before editTeam. The code is typed
    // in lower case although the file is named with ENG.
    void choose(const std::string& typed) {
        t.keys.when("Enter 3 letter code: ").type("eng\r");
        t.keys.when(kChoicePrompt).type(typed + "\r");
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // read the caller gets whatever r then holds, along with the reported failure.
    PlayerRecord record(int n) const {
        PlayerRecord r;
        EXPECT_TRUE(readRecord(t.workspace, file, n, r).isOk());
        return r;
    }

    std::string fileBytes() const {
        std::string bytes;
        EXPECT_TRUE(t.workspace.readFile(file, bytes).isOk());
        return bytes;
    }

    testing::ScriptedApp t{GetParam()};
    std::string file = teamFileName(GetParam(), "ENG");
    // The team file's bytes as they were before any editing, taken in the constructor.
    std::string original;
};

TEST_P(TeamEditorTest, RenamedPlayerKeepsHisCareer) {
    choose("5");
    t.keys.when("Press TAB to switch between stats or ENTER to save/cancel")
        .type(erased() + "Jack Hobbs\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    // Starting from the full numbered player means that a career figure lost by the rename would
    // make the comparison fail too.
    PlayerRecord expected = numberedPlayer(5);
    expected.name = "Jack Hobbs";
    EXPECT_TRUE(sameFields(record(5), expected));
}

TEST_P(TeamEditorTest, EmptySlotIsFilledAndThenListed) {
    struct Case {
        const char* typed;
        const char* battingStyle;
        int battingAverage;
        const char* bowlingStyle;
    };
    // The first case leaves the form at the name, so the other fields show the defaults of a new
    // player. The second case fills in every field: "l" and "las" are expanded to full style
    // names, and a bowling average typed as 0 is saved as 99.
    const Case cases[] = {
        {"New Boy\r", "Right Handed Batsman", 0, "Right Arm Medium"},
        {"New Boy\tl\t35\tlas\t0\r", "Left Handed Batsman", 35, "Left Arm Spin"},
    };
    for (const Case& c : cases) {
        testing::ScriptedApp s{GetParam()};
        writeTeam(s.workspace, file);
        s.keys.when("Enter 3 letter code: ").type("eng\r");
        s.keys.when(kChoicePrompt).type("16\r");
        s.keys.when("Player no:  16").type(c.typed);
        s.keys.when("Press Y to Save or N to Cancel ").type("y");
        // Answering "y" brings the list back, which lets the test look for the new player on the
        // screen.
        s.keys.when("Edit other players in this team ").type("y");
        s.keys.when(kChoicePrompt).press(keys::kEscape);

        editTeam(s.app);

        PlayerRecord expected;
        expected.slotNumber = 16;
        expected.name = "New Boy";
        expected.battingStyle = c.battingStyle;
        expected.battingAverage = static_cast<std::int16_t>(c.battingAverage);
        expected.bowlingStyle = c.bowlingStyle;
        expected.bowlingAverage = 99;
        PlayerRecord saved;
        ASSERT_TRUE(readRecord(s.workspace, file, 16, saved).isOk());
        EXPECT_TRUE(sameFields(saved, expected)) << c.typed;
        // The slot number takes four columns and the name twenty, which makes the 24 characters
        // compared. Slot 16 is listed on row 18.
        EXPECT_EQ(s.row(18).substr(0, 24), "16  New Boy             ") << c.typed;
    }
}

TEST_P(TeamEditorTest, TeamNameIsChangedWithoutTouchingItsCode) {
    std::set<int> nameRows;
    // The prompt is gone by the time editTeam returns, so the screen has to be searched while keys
    // are still being read. Collecting the rows in a set also reveals a prompt drawn on a second,
    // wrong row.
    WatchedKeyboard watched(t.keys, [&] {
        for (int r = 1; r <= Screen::kRows; ++r)
            if (t.row(r).find("Team Name: ") == 9) nameRows.insert(r);
    });
    // The app inside t reads t.keys directly; this second one shares its other parts but reads
    // through the watching keyboard.
    App app(t.screen, watched, t.clock, t.workspace, t.random, GetParam());
    choose("t");
    t.keys.when("Team Name: ").type(erased() + "Lions\r");
    t.keys.when(kChoicePrompt).press(keys::kEscape);

    editTeam(app);

    EXPECT_EQ(teamName(record(kTeamRecord)), "Lions");
    EXPECT_EQ(teamCode(record(kTeamRecord)), "ENG");
    EXPECT_EQ(trimRight(t.row(1)), isFivedays() ? "LIONS" : "LIONS Team Editing");
    EXPECT_EQ(nameRows, std::set<int>{isFivedays() ? 23 : 20});
}

TEST_P(TeamEditorTest, ChoiceLeadsToTheTeamNameTheBattingOrderOrIsAskedAgain) {
    enum Leads { kTeamName, kBattingOrder, kAskedAgain };
    struct Case {
        const char* typed;
        Leads leads;
    };
    // Player numbers end at 18, so 19 is refused, as is -2, while -1 is accepted as another way to
    // the batting order. Letters such as "ab" lead to the team name.
    const Case cases[] = {{"t", kTeamName},      {"T", kTeamName},     {"ab", kTeamName},
                          {"-1", kBattingOrder}, {"C", kBattingOrder}, {"c", kBattingOrder},
                          {"19", kAskedAgain},   {"-2", kAskedAgain}};
    for (const Case& c : cases) {
        testing::ScriptedApp s{GetParam()};
        writeTeam(s.workspace, file);
        s.keys.when("Enter 3 letter code: ").type("eng\r");
        s.keys.when(kChoicePrompt).type(std::string(c.typed) + "\r");
        // A refused choice must show the same prompt again. The "t" queued here answers it and
        // leads on to the team name.
        if (c.leads == kAskedAgain) s.keys.when(kChoicePrompt).type("t\r");
        if (c.leads == kBattingOrder) {
            s.keys.when("Player to move: ").press(keys::kEnter);
            s.keys.when("Press any key to return").press(keys::kEscape);
        } else {
            s.keys.when("Team Name: ").press(keys::kEnter);
        }
        s.keys.when(kChoicePrompt).press(keys::kEscape);

        editTeam(s.app);

        EXPECT_EQ(s.keys.keysLeft(), 0u) << c.typed;
        std::string bytes;
        ASSERT_TRUE(s.workspace.readFile(file, bytes).isOk());
        // The original bytes come from the fixture's own workspace, but writeTeam filled both
        // files alike, so they can be compared.
        EXPECT_EQ(bytes, original) << c.typed;
    }
}

TEST_P(TeamEditorTest, ClearedNameEmptiesTheSlotOnlyInFiftyover) {
    choose("4");
    t.keys.when("Player no:  4").type(erased() + "\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    // Fiftyover marks the slot as empty with number 99, while fivedays keeps number 4. The career
    // runs survive in both.
    EXPECT_EQ(record(4).slotNumber, isFivedays() ? 4 : 99);
    EXPECT_EQ(record(4).runs, numberedPlayer(4).runs);
}

TEST_P(TeamEditorTest, EscapeInTheBowlingAverageEndsTheEditingLikeEnter) {
    choose("5");
    // Four TABs pass the name, batting style, batting average and bowling style. Two backspaces
    // then make room for 42.
    t.keys.when("Player no:  5").type("\t\t\t\t\b\b42").press(keys::kEscape);
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    EXPECT_EQ(record(5).bowlingAverage, 42);
}

// The TAB that ended a refused average is kept: ENTER on the average typed again still moves on.
TEST_P(TeamEditorTest, TabOnARefusedAverageStillMovesOnToTheNextField) {
    choose("5");
    // Two TABs reach the batting average, where "x" is refused. The 40 typed next ends with ENTER,
    // and "las" has to land in the bowling style.
    t.keys.when("Player no:  5").type("\t\t" + erased(2) + "x\t");
    t.keys.when("Input Numbers Only").type(" ");
    t.keys.type(erased(2) + "40\r");
    t.keys.type(erased() + "las\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    EXPECT_EQ(record(5).battingAverage, 40);
    EXPECT_EQ(trimRight(record(5).bowlingStyle), "Left Arm Spin");
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(TeamEditorTest, EscapeInATextFieldSavesNothing) {
    choose("5");
    // One TAB leads to the batting style, a text field. Here ESC drops the edit, unlike in the
    // bowling average, where it goes on to the save question.
    t.keys.when("Player no:  5").type("\t" + erased() + "Zed").press(keys::kEscape);
    // fivedays leaves the editor; fiftyover shows the list again.
    if (!isFivedays()) t.keys.when(kChoicePrompt).press(keys::kEscape);

    editTeam(t.app);

    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(TeamEditorTest, DEntersTheDeletionOfThisTeam) {
    // The leading space checks that blanks before the letter are ignored.
    choose(" d");
    t.keys.when("Do you want to delete England ").type("y");
    t.keys.when("File Deleted").type(" ");

    editTeam(t.app);

    EXPECT_FALSE(t.workspace.exists(file));
}

TEST_P(TeamEditorTest, FailedSaveIsReportedAndLeavesTheFileIntact) {
    // Works on the same directory as t, so fileBytes still reads the file the failing save was
    // aimed at.
    FailingWorkspace failing(t.directory.path());
    App app(t.screen, t.keys, t.clock, failing, t.random, GetParam());
    choose("5");
    t.keys.when("Player no:  5").type(erased() + "Jack Hobbs\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Disk full").type(" ");
    t.keys.when(kChoicePrompt).press(keys::kEscape);

    editTeam(app);

    EXPECT_EQ(fileBytes(), original);
}

TEST_P(TeamEditorTest, ReadOnlyTeamIsReportedAndStaysReadOnlyAndUnchanged) {
    const std::filesystem::path path = t.directory.path() / file;
    // Replacing a file by renaming another over it needs write permission on the directory, not on
    // the file. The save must therefore respect the read-only mode by itself, and the mode is
    // checked again at the end.
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    choose("5");
    t.keys.when("Player no:  5").type(erased() + "Jack Hobbs\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Cannot write " + file + ": Permission denied").type(" ");
    t.keys.when(kChoicePrompt).press(keys::kEscape);

    editTeam(t.app);

    EXPECT_EQ(t.keys.keysLeft(), 0u) << t.screen.dump();
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0444));
    EXPECT_EQ(fileBytes(), original);
}

TEST_P(TeamEditorTest, EscapeAtThePickerLeavesAtOnce) {
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);

    editTeam(t.app);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamEditorTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
