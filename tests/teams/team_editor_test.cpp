#include "teams/team_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/workspace.h"
#include "scripted_app.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {
namespace {

// A player with a career of his own in every field.
PlayerRecord player(int n) {
    PlayerRecord p;
    auto k = [n](int base) { return static_cast<std::int16_t>(base + n); };
    p.slotNumber = k(0);
    p.name = "Batsman Number " + std::to_string(n);
    p.battingStyle = "Left Handed Batsman";
    p.battingAverage = k(20);
    p.bowlingStyle = "Right Arm Off Spin";
    p.bowlingAverage = k(60);
    p.reserved = k(100);
    p.matches = k(200);
    p.innings = k(300);
    p.notOuts = k(40);
    p.runs = 10000 + n;
    p.ballsFaced = 20000 + n;
    p.highestScore = k(150);
    p.highestNotOut = 1;
    p.hundreds = k(10);
    p.maidens = k(400);
    p.fifties = k(30);
    p.catches = k(50);
    p.stumpings = k(5);
    p.ballsBowled = 30000 + n;
    p.runsConceded = 40000 + n;
    p.wickets = k(250);
    p.fiveWicketInnings = k(8);
    p.tenWicketMatches = k(2);
    p.bestWickets = k(1);
    p.bestRuns = k(70);
    return p;
}

constexpr int kEmptySlot = 16;

void writeTeam(Workspace& workspace, std::string fileName) {
    TeamFile file = TeamFile::create(std::move(fileName));
    PlayerRecord team;
    team.name = "England";
    team.battingStyle = "ENG";
    file.write(kTeamRecord, team);
    file.write(kMarkerRecord, markerRecord());
    for (int n = 1; n <= kPlayerSlots; ++n)
        if (n != kEmptySlot) file.write(n, player(n));
    ASSERT_TRUE(file.commit(workspace).isOk());
}

bool sameFields(const PlayerRecord& a, const PlayerRecord& b) {
    return encodeRecord(a) == encodeRecord(b);
}

std::string erased(int keys = 20) {
    return std::string(static_cast<std::size_t>(keys), '\b');
}

class FailingWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    Status writeFileAtomic(std::string_view, std::string_view) override {
        return Status::ioError("Disk full");
    }
};

// Lets a test look at the screen each time the program waits for a key.
class WatchedKeyboard : public Keyboard {
  public:
    WatchedKeyboard(Keyboard& keys, std::function<void()> onWait)
        : keys_(keys), onWait_(std::move(onWait)) {}
    std::string waitKey() override {
        onWait_();
        return keys_.waitKey();
    }
    std::string pollKey() override { return keys_.pollKey(); }
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

  private:
    Keyboard& keys_;
    std::function<void()> onWait_;
};

const char* const kChoicePrompt = "Enter player number to edit";

class TeamEditorTest : public ::testing::TestWithParam<Program> {
  protected:
    TeamEditorTest() {
        writeTeam(t.workspace, file);
        original = fileBytes();
    }

    bool isFivedays() const { return GetParam() == Program::kFivedays; }

    void choose(const std::string& typed) {
        t.keys.when("Enter 3 letter code: ").type("eng\r");
        t.keys.when(kChoicePrompt).type(typed + "\r");
    }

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
    std::string original;
};

TEST_P(TeamEditorTest, RenamedPlayerKeepsHisCareer) {
    choose("5");
    t.keys.when("Press TAB to switch between stats or ENTER to save/cancel")
        .type(erased() + "Jack Hobbs\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    PlayerRecord expected = player(5);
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
        EXPECT_EQ(s.row(18).substr(0, 24), "16  New Boy             ") << c.typed;
    }
}

TEST_P(TeamEditorTest, TeamNameIsChangedWithoutTouchingItsCode) {
    std::set<int> nameRows;
    WatchedKeyboard watched(t.keys, [&] {
        for (int r = 1; r <= Screen::kRows; ++r)
            if (t.row(r).find("Team Name: ") == 9) nameRows.insert(r);
    });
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
    const Case cases[] = {{"t", kTeamName},      {"T", kTeamName},     {"ab", kTeamName},
                          {"-1", kBattingOrder}, {"C", kBattingOrder}, {"c", kBattingOrder},
                          {"19", kAskedAgain},   {"-2", kAskedAgain}};
    for (const Case& c : cases) {
        testing::ScriptedApp s{GetParam()};
        writeTeam(s.workspace, file);
        s.keys.when("Enter 3 letter code: ").type("eng\r");
        s.keys.when(kChoicePrompt).type(std::string(c.typed) + "\r");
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
        EXPECT_EQ(bytes, original) << c.typed;
    }
}

TEST_P(TeamEditorTest, ClearedNameEmptiesTheSlotOnlyInFiftyover) {
    choose("4");
    t.keys.when("Player no:  4").type(erased() + "\r");
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    EXPECT_EQ(record(4).slotNumber, isFivedays() ? 4 : 99);
    EXPECT_EQ(record(4).runs, player(4).runs);
}

TEST_P(TeamEditorTest, EscapeInTheBowlingAverageEndsTheEditingLikeEnter) {
    choose("5");
    t.keys.when("Player no:  5").type("\t\t\t\t\b\b42").press(keys::kEscape);
    t.keys.when("Press Y to Save or N to Cancel ").type("y");
    t.keys.when("Edit other players in this team ").type("n");

    editTeam(t.app);

    EXPECT_EQ(record(5).bowlingAverage, 42);
}

TEST_P(TeamEditorTest, EscapeInATextFieldSavesNothing) {
    choose("5");
    t.keys.when("Player no:  5").type("\t" + erased() + "Zed").press(keys::kEscape);
    // fivedays leaves the editor; fiftyover shows the list again.
    if (!isFivedays()) t.keys.when(kChoicePrompt).press(keys::kEscape);

    editTeam(t.app);

    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST_P(TeamEditorTest, DEntersTheDeletionOfThisTeam) {
    choose(" d");
    t.keys.when("Do you want to delete England ").type("y");
    t.keys.when("File Deleted").type(" ");

    editTeam(t.app);

    EXPECT_FALSE(t.workspace.exists(file));
}

TEST_P(TeamEditorTest, FailedSaveIsReportedAndLeavesTheFileIntact) {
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

TEST_P(TeamEditorTest, EscapeAtThePickerLeavesAtOnce) {
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);

    editTeam(t.app);

    EXPECT_EQ(t.keys.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TeamEditorTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover));

}  // namespace
}  // namespace tv
