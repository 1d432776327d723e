/*
 * Checks that erasing statistics zeroes the career figures of a team and leaves its names, styles
 * and other files as they were. First clearCareer is tried on single records, then eraseStatistics
 * is run with scripted answers, for one chosen team or for every team in turn. Teams are saved
 * through a workspace that counts writes and can refuse one file, so the tests see how often a
 * file was written as well as what it holds. Teams must be added before the answers are played by
 * run.
 */
#include "stats/statistics_eraser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "program_case_name.h"
#include "scripted_app.h"
#include "team_fixture.h"
#include "teams/player_record.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {
namespace {

using testing::numberedPlayer;

// Counts the atomic writes of each file and fails those of one chosen file.
class CountingFailingWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    // Counts before it fails, so a refused write is counted too; the base class is not reached
    // then and the file keeps its old bytes.
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override {
        ++writes[std::string(name)];
        if (name == failingFile) return Status::ioError("Disk full");
        return Workspace::writeFileAtomic(name, bytes);
    }
    std::map<std::string, int> writes;
    std::string failingFile;
};

// What an erased record keeps: everything but the career figures.
PlayerRecord withoutCareer(const PlayerRecord& record) {
    // Copies the kept fields into a new record, so any field not listed here is expected to be
    // cleared. battingAverage and bowlingAverage are among the kept ones.
    PlayerRecord kept;
    kept.slotNumber = record.slotNumber;
    kept.name = record.name;
    kept.battingStyle = record.battingStyle;
    kept.battingAverage = record.battingAverage;
    kept.bowlingStyle = record.bowlingStyle;
    kept.bowlingAverage = record.bowlingAverage;
    kept.reserved = record.reserved;
    return kept;
}

// The record as the file gives it back, its texts padded to their widths.
PlayerRecord asStored(const PlayerRecord& record) {
    // A short name read back from a file has blanks after it, so an expected record must go the
    // same way before the two can be equal.
    const auto bytes = encodeRecord(record);
    return decodeRecord(bytes);
}

PlayerRecord teamRecord(const std::string& name, const std::string& code) {
    // The team's own record has the shape of a player's: name holds the team's name and
    // battingStyle its code.
    PlayerRecord team = numberedPlayer(kTeamRecord);
    team.name = name;
    team.battingStyle = code;
    return asStored(team);
}

std::string padded(std::string text) {
    text.resize(Screen::kColumns, ' ');
    return text;
}

TEST(ClearCareerTest, ZeroesEveryCareerFigureAndKeepsTheRest) {
    for (int n : {1, 3, 7}) {
        PlayerRecord record = numberedPlayer(n);
        // Guards the test itself: a sample without career figures would pass even if clearCareer
        // did nothing.
        ASSERT_NE(record, withoutCareer(record));

        clearCareer(record);

        EXPECT_EQ(record, withoutCareer(numberedPlayer(n))) << n;
    }
}

TEST(ClearCareerTest, HighestScoreMadeNotOutLosesItsMark) {
    PlayerRecord record = numberedPlayer(3);
    ASSERT_EQ(record.highestNotOut, 1);

    clearCareer(record);

    EXPECT_EQ(record.highestScore, 0);
    EXPECT_EQ(record.highestNotOut, 0);
}

class StatisticsEraserTest : public ::testing::TestWithParam<Program> {
  protected:
    bool isFivedays() const { return GetParam() == Program::kFivedays; }
    std::string file(const std::string& code) const { return teamFileName(GetParam(), code); }
    std::string extension() const { return isFivedays() ? ".STC" : ".SRC"; }

    // A full team whose every record carries career figures.
    void addTeam(const std::string& code, const std::string& name) {
        TeamFile team = TeamFile::create(file(code));
        for (int n = 1; n <= kPlayerSlots; ++n)
            team.write(n, numberedPlayer(n));
        // The marker gets a figure as well, since erasing must bring it back to a plain
        // markerRecord.
        PlayerRecord marker = markerRecord();
        marker.matches = 9;
        team.write(kMarkerRecord, marker);
        team.write(kTeamRecord, teamRecord(name, code));
        ASSERT_TRUE(team.commit(workspace).isOk());
        // Forgets the writes of the setup, so later counts are the eraser's alone. failingFile
        // must be set after the teams are added, or the commit above would be refused.
        workspace.writes.clear();
    }

    std::string bytesOf(const std::string& fileName) const {
        std::string bytes;
        EXPECT_TRUE(workspace.readFile(fileName, bytes).isOk()) << fileName;
        return bytes;
    }

    PlayerRecord recordOf(const std::string& fileName, int n) const {
        PlayerRecord record;
        EXPECT_TRUE(readRecord(workspace, fileName, n, record).isOk());
        return record;
    }

    // Expects a team made by addTeam with the same code and name. A count of one shows that all
    // records went out in a single atomic write, not one by one. Indexing writes adds a zero entry
    // for an unwritten file, so tests that expect no write use count or empty instead.
    void expectErased(const std::string& code, const std::string& name) {
        const std::string fileName = file(code);
        for (int n = 1; n <= kPlayerSlots; ++n)
            EXPECT_EQ(recordOf(fileName, n), withoutCareer(numberedPlayer(n))) << code << " " << n;
        EXPECT_EQ(recordOf(fileName, kMarkerRecord), asStored(markerRecord()));
        EXPECT_EQ(recordOf(fileName, kTeamRecord), withoutCareer(teamRecord(name, code)));
        EXPECT_TRUE(isValidTeamFile(workspace, GetParam(), fileName));
        EXPECT_EQ(workspace.writes[fileName], 1) << code;
    }

    std::string question(const std::string& name, const std::string& code) const {
        // No blank stands after "from", because whole rows are compared with this text. The name
        // goes in without outer blanks: a team stored as "  England  " is asked about as England.
        return "Clear all stats from" + name + " (" + code + extension() + ") [Y/N]?";
    }

    std::string everyTeamQuestion() const {
        return isFivedays() ? "Do you want to delete all stats (after confirming for each team)?"
                            : "Do you want to delete all stats (confirming for each team) ";
    }

    void run() {
        eraseStatistics(app);
        // A key left over means that a question was not asked or the run ended early.
        EXPECT_EQ(t.keys.keysLeft(), 0u);
    }

    testing::ScriptedApp t{GetParam()};
    CountingFailingWorkspace workspace{t.directory.path()};
    // Shares everything with t but the workspace, which works on the same directory; it must stay
    // declared after both, since it is built from them.
    App app{t.screen, t.keys, t.clock, workspace, t.random, GetParam()};
};

TEST_P(StatisticsEraserTest, ChosenTeamIsClearedInOneWriteAndTheOthersAreLeft) {
    struct Case {
        const char* what;
        std::string codeKeys;
    };
    // Either key after a code picks that team; Escape leads to the every team question only when
    // no code was typed. Small letters find the file as well.
    for (const Case& c : {Case{"ENTER", "eng\r"}, Case{"ESC after the code", "eng\x1b"}}) {
        SCOPED_TRACE(c.what);
        addTeam("ENG", "  England  ");
        addTeam("AUS", "Australia");
        const std::string australia = bytesOf(file("AUS"));
        const std::size_t size = bytesOf(file("ENG")).size();
        t.keys.when("STATS ERASER    (Press ESC to step by step erase stats of each team)")
            .type(c.codeKeys);
        t.keys.when(question("England", "ENG")).type("y").type(" ");

        run();

        expectErased("ENG", "  England  ");
        EXPECT_EQ(bytesOf(file("ENG")).size(), size);
        EXPECT_EQ(bytesOf(file("AUS")), australia);
        EXPECT_EQ(workspace.writes.size(), 1u);
    }
}

TEST_P(StatisticsEraserTest, QuestionsOfTheEveryTeamRunReadAsTheProgramWritesThem) {
    addTeam("ENG", "England");
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);
    t.keys.type("y").type("n").type(" ");

    run();

    // The program adds [Y/N]? to the question itself and shows the small y and n that were typed
    // as capitals.
    EXPECT_EQ(t.row(1), padded(everyTeamQuestion() + " [Y/N]? Y"));
    EXPECT_EQ(t.row(2), padded(question("England", "ENG") + " N"));
    EXPECT_EQ(t.row(3), padded(""));
}

TEST_P(StatisticsEraserTest, EveryTeamRunAsksForEachAndLeavesTheOneAnsweredNo) {
    addTeam("AUS", "Australia");
    addTeam("ENG", "England");
    addTeam("IND", "India");
    const std::string england = bytesOf(file("ENG"));
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);
    t.keys.when(everyTeamQuestion()).type("y");
    t.keys.when(question("Australia", "AUS")).type("y");
    t.keys.when(question("England", "ENG")).type("n");
    t.keys.when(question("India", "IND")).type("y").type(" ");

    run();

    expectErased("AUS", "Australia");
    expectErased("IND", "India");
    EXPECT_EQ(bytesOf(file("ENG")), england);
    EXPECT_EQ(workspace.writes.count(file("ENG")), 0u);
}

TEST_P(StatisticsEraserTest, NoToTheEveryTeamQuestionEndsAtOnce) {
    addTeam("ENG", "England");
    const std::string england = bytesOf(file("ENG"));
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);
    t.keys.when(everyTeamQuestion()).type("n");

    run();

    EXPECT_EQ(bytesOf(file("ENG")), england);
    EXPECT_FALSE(t.screen.contains("Clear all stats from"));
}

TEST_P(StatisticsEraserTest, CodeOfNoTeamIsRefusedAndNoFileIsCreated) {
    addTeam("ENG", "England");
    t.keys.when("Enter 3 letter code: ").type("xyz\r");
    // A wrong code is refused after Escape just as after ENTER, so this Escape does not lead to
    // the every team question.
    t.keys.when(std::string(kInvalidTeam)).type("xyz").press(keys::kEscape);
    t.keys.when(std::string(kInvalidTeam)).type(" ");

    run();

    EXPECT_FALSE(t.screen.contains("Clear all stats from"));
    EXPECT_EQ(t.row(1), padded(""));
    EXPECT_FALSE(workspace.exists(file("XYZ")));
    EXPECT_EQ(workspace.list(t.app.teamExtension()), std::vector<std::string>{file("ENG")});
    EXPECT_TRUE(workspace.writes.empty());
}

TEST_P(StatisticsEraserTest, FailedWriteIsReportedAndTheRunGoesOn) {
    addTeam("AUS", "Australia");
    addTeam("ENG", "England");
    addTeam("IND", "India");
    const std::string england = bytesOf(file("ENG"));
    workspace.failingFile = file("ENG");
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);
    // The first y starts the run and the second clears Australia. After England's refused write
    // the blank dismisses the message, and India must still be asked about.
    t.keys.type("y").type("y");
    t.keys.when(question("England", "ENG")).type("y").when("Disk full").type(" ");
    t.keys.when(question("India", "IND")).type("y").type(" ");

    run();

    expectErased("AUS", "Australia");
    expectErased("IND", "India");
    EXPECT_EQ(bytesOf(file("ENG")), england);
    EXPECT_EQ(t.row(24), padded(""));
}

TEST_P(StatisticsEraserTest, ListedFileThatIsNoTeamIsReportedAndNeverWritten) {
    addTeam("ENG", "England");
    const std::string notATeam = "A" + std::string(t.app.teamExtension());
    // Names the base class to get past the counting override, so writes has no entry for this file
    // unless the eraser makes one.
    ASSERT_TRUE(workspace.Workspace::writeFileAtomic(notATeam, "not a team").isOk());
    t.keys.when("Enter 3 letter code: ").press(keys::kEscape);
    t.keys.type("y").when("Not a team file, left as it is: " + notATeam).type(" ");
    t.keys.when(question("England", "ENG")).type("y").type(" ");

    run();

    EXPECT_EQ(bytesOf(notATeam), "not a team");
    EXPECT_EQ(workspace.writes.count(notATeam), 0u);
    expectErased("ENG", "England");
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, StatisticsEraserTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
