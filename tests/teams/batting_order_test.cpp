/*
 * Runs exchangePlayers, showLineUp and editBattingOrder against numbered teams written to scratch
 * directories. The exchange tests compare file bytes and decoded records before and after a call,
 * with CountingWorkspace in between to count writes or make them fail. The line-up tests run once
 * per program on a squad whose slots 9 and 14 are empty; scripted keys drive the editor, and
 * results are read from screen rows and from the file. A script must be queued before the call,
 * because the editor takes its keys while it runs.
 */
#include "teams/batting_order.h"

#include <gtest/gtest.h>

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

constexpr const char* kFile = "ENG.stc";

// A failed read is recorded as a test failure but does not stop the test; the caller goes on with
// whatever bytes holds.
std::string fileBytes(const Workspace& workspace, std::string_view fileName) {
    std::string bytes;
    EXPECT_TRUE(workspace.readFile(fileName, bytes).isOk());
    return bytes;
}

PlayerRecord recordOf(const Workspace& workspace, std::string_view fileName, int n) {
    PlayerRecord record;
    EXPECT_TRUE(readRecord(workspace, fileName, n, record).isOk());
    return record;
}

// Takes the record by value, so an expected player differs from numberedPlayer(n) in nothing but
// the slot number, the one field that an exchange must not carry along.
PlayerRecord inSlot(PlayerRecord record, int slot) {
    record.slotNumber = static_cast<std::int16_t>(slot);
    return record;
}

class CountingWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    // Counts the attempt before deciding its outcome, so a refused write is counted too. Reads are
    // not affected by failWrites, which lets a test look at the file afterwards.
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
        ++atomicWrites;
        if (failWrites) return Status::ioError("Disk full");
        return Workspace::writeFileAtomic(name, bytes);
    }
    int atomicWrites = 0;
    bool failWrites = false;
};

class ExchangePlayersTest : public ::testing::Test {
  protected:
    // Declared before workspace, which is built from its path: members are initialised in this
    // order and destroyed in reverse.
    ScratchDirectory directory;
    CountingWorkspace workspace{directory.path()};
};

TEST_F(ExchangePlayersTest, MovesEveryFieldButTheSlotNumberInOneWrite) {
    writeNumberedTeam(workspace, kFile);
    const std::string before = fileBytes(workspace, kFile);
    // Writing the fixture may itself have counted, so the count starts again just before the call
    // under test.
    workspace.atomicWrites = 0;

    ASSERT_TRUE(exchangePlayers(workspace, kFile, 3, 12).isOk());

    EXPECT_EQ(workspace.atomicWrites, 1);
    const PlayerRecord movedDown = recordOf(workspace, kFile, 12);
    EXPECT_EQ(movedDown, inSlot(numberedPlayer(3), 12));
    EXPECT_EQ(movedDown.highestNotOut, 1);
    EXPECT_EQ(recordOf(workspace, kFile, 3), inSlot(numberedPlayer(12), 3));
    const std::string after = fileBytes(workspace, kFile);
    ASSERT_EQ(after.size(), before.size());
    // The two exchanged records are copied from the new bytes into the old ones; for 3 the copy
    // starts at 2 * kRecordLength. If the result equals the new file, no byte outside those
    // records changed.
    std::string expected = before;
    for (int n : {3, 12}) {
        const auto offset = static_cast<std::size_t>(n - 1) * kRecordLength;
        expected.replace(offset, kRecordLength, after, offset, kRecordLength);
    }
    EXPECT_EQ(after, expected) << "records other than 3 and 12 changed";
}

TEST_F(ExchangePlayersTest, PlayerMovedToHisOwnPositionLeavesTheFileAsItWas) {
    writeNumberedTeam(workspace, kFile);
    const std::string before = fileBytes(workspace, kFile);

    ASSERT_TRUE(exchangePlayers(workspace, kFile, 5, 5).isOk());

    EXPECT_EQ(fileBytes(workspace, kFile), before);
}

TEST_F(ExchangePlayersTest, EmptySlotTakesThePlayersOldPositionAsABlankPlayer) {
    writeNumberedTeam(workspace, kFile, {15});

    ASSERT_TRUE(exchangePlayers(workspace, kFile, 2, 15).isOk());

    EXPECT_EQ(recordOf(workspace, kFile, 15), inSlot(numberedPlayer(2), 15));
    PlayerRecord formerEmpty = recordOf(workspace, kFile, 2);
    EXPECT_TRUE(isPlayerInSlot(formerEmpty, 2));
    // The expected record comes from zero bytes and not from PlayerRecord{}, whose texts are
    // encoded as spaces.
    EXPECT_EQ(formerEmpty, inSlot(decodeRecord(std::array<std::uint8_t, kRecordFields>{}), 2));
}

TEST_F(ExchangePlayersTest, FailedWriteLeavesTheFileIntact) {
    writeNumberedTeam(workspace, kFile);
    const std::string before = fileBytes(workspace, kFile);
    // Set after the team is written, since the fixture goes through the same workspace.
    workspace.failWrites = true;

    EXPECT_FALSE(exchangePlayers(workspace, kFile, 1, 2).isOk());

    EXPECT_EQ(fileBytes(workspace, kFile), before);
}

TEST_F(ExchangePlayersTest, MissingFileIsReportedAndNotCreated) {
    EXPECT_EQ(exchangePlayers(workspace, kFile, 1, 2).code(), Status::Code::kNotFound);
    EXPECT_FALSE(workspace.exists(kFile));
}

class LineUpTest : public ::testing::TestWithParam<Program> {
  protected:
    // The body runs once t and file are initialised, so both can be used here. One empty slot lies
    // in the eleven, the other among the reserves.
    LineUpTest() { writeNumberedTeam(t.workspace, file, {9, 14}); }

    bool isFivedays() const { return GetParam() == Program::kFivedays; }
    int promptRow() const { return isFivedays() ? 23 : 22; }

    testing::ScriptedApp t{GetParam()};
    std::string file = teamFileName(GetParam(), "ENG");
};

std::string padded(std::string text) {
    text.resize(Screen::kColumns, ' ');
    return text;
}

TEST_P(LineUpTest, ListsTheElevenUnderTheTeamName) {
    showLineUp(t.app, file, false);

    EXPECT_EQ(t.row(1), padded("ENGLAND Line Up"));
    EXPECT_EQ(t.row(2), padded("No  Player              Bat Type             Avg    Bowl Kind"
                               "             Avg"));
    // Player n stands on row n + 2 with averages 20 + n and 60 + n: for 3 that is row 5 with 23
    // and 63. The keeper on row 9 shows 99 for bowling instead.
    EXPECT_EQ(t.row(5), padded(" 3  Batsman Number 3    Right Handed Batsman  23    Right Arm "
                               "Off Spin     63"));
    EXPECT_EQ(t.row(9), padded(" 7  Batsman Number 7    Right Handed Batsman  27    Keeper    "
                               "             99"));
    EXPECT_EQ(t.row(13), padded("11  Batsman Number 11   Right Handed Batsman  31    Right Arm "
                                "Off Spin     71"));
    EXPECT_EQ(t.row(14), padded(""));
}

TEST_P(LineUpTest, EmptySlotIsNumberedOnlyInFivedays) {
    showLineUp(t.app, file, true);

    // An empty slot keeps its row in both programs, so the players after it do not move up.
    EXPECT_EQ(t.row(11), padded(isFivedays() ? " 9" : ""));
    EXPECT_EQ(t.row(16), padded(isFivedays() ? "14" : ""));
}

TEST_P(LineUpTest, ReservesAreWrittenDarkGreyOnDarkGrey) {
    showLineUp(t.app, file, true);

    // The text is in the cells although its colours hide it. Twenty characters end inside the
    // number 18, hence the final 1.
    EXPECT_EQ(t.row(20).substr(0, 20), "18  Batsman Number 1");
    for (int column : {1, 5, 77}) {
        // Each expected cell borrows its character from the screen, so just the colours are
        // compared. Row 13 holds player 11, the last of the eleven; rows 14 and 20 hold players 12
        // and 18.
        EXPECT_EQ(t.screen.cell(13, column), (Screen::Cell{t.screen.cell(13, column).ch, 7, 0}));
        for (int row : {14, 20})
            EXPECT_EQ(t.screen.cell(row, column),
                      (Screen::Cell{t.screen.cell(row, column).ch, 8, 8}))
                << row << "," << column;
    }
    EXPECT_EQ(t.screen.foreground(), 7);
    EXPECT_EQ(t.screen.background(), 0);
}

TEST_P(LineUpTest, EditorExchangesTheTwoPositionsAndShowsTheNewOrder) {
    t.keys.when("Player to move: ").type("3\r").when("New Position:  ").type("12\r");
    t.keys.when("Press any key to return, S to view players stats, ESC to Exit")
        .press(keys::kEscape);

    editBattingOrder(t.app, file);

    EXPECT_EQ(t.row(5).substr(0, 24), " 3  Batsman Number 12   ");
    EXPECT_EQ(t.row(14).substr(0, 24), "12  Batsman Number 3    ");
    EXPECT_EQ(recordOf(t.workspace, file, 12), inSlot(numberedPlayer(3), 12));
}

TEST_P(LineUpTest, PositionsOutsideTheSquadAreRefusedAndChangeNothing) {
    const std::string before = fileBytes(t.workspace, file);
    const std::string refusal = "Please enter valid positions between 1 and 18";
    std::set<int> promptRows, refusalRows;
    // The callback looks at the screen while the editor is still running, because a prompt may be
    // gone once the call returns. Index 17 centres the 45-character refusal on 80 columns: (80 -
    // 45) / 2 = 17.
    WatchedKeyboard watched(t.keys, [&] {
        for (int r = 1; r <= Screen::kRows; ++r) {
            if (t.row(r).starts_with("Player to move: ")) promptRows.insert(r);
            if (t.row(r).find(refusal) == 17) refusalRows.insert(r);
        }
    });
    App app(t.screen, watched, t.clock, t.workspace, t.random, GetParam());
    installShellHooks(app);
    // A player number of 0 is refused before a new position is asked; later 3 is accepted and 19
    // refused. After the first refusal, s and one more key lead back to the prompt.
    t.keys.when("Player to move: ").type("0\r");
    t.keys.when(refusal).type("s").when("Or any other key to exit").type("x");
    t.keys.when("Player to move: ").type("3\r").when("New Position:  ").type("19\r");
    t.keys.when(refusal).press(keys::kEscape);

    editBattingOrder(app, file);

    EXPECT_EQ(fileBytes(t.workspace, file), before);
    EXPECT_EQ(promptRows, std::set<int>{promptRow()});
    EXPECT_EQ(refusalRows, std::set<int>{23});
}

TEST_P(LineUpTest, SKeyShowsTheTeamsStatisticsThenTheLineUpAgain) {
    const std::string pageHead = isFivedays() ? "ENG - England" : "ENG - ENGLAND";
    // An invalid number is the short way to the message that offers S.
    t.keys.when("Player to move: ").type("0\r");
    t.keys.when("Press any key to return, S to view players stats, ESC to Exit").type("S");
    t.keys.when(pageHead).type("x");
    // The line-up stands again under the prompt.
    t.keys.when("ENGLAND Line Up").type("0\r");
    t.keys.when("Press any key to return, S to view players stats, ESC to Exit")
        .press(keys::kEscape);

    editBattingOrder(t.app, file);

    // No keys left over means that the editor went through the whole script.
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    EXPECT_EQ(t.row(1), padded("ENGLAND Line Up"));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, LineUpTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
