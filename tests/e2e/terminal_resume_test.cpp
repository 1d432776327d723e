// The real fiftyover in a real terminal, killed with SIGKILL in the middle of a fast match and
// started again: the match it takes up ends with the files of the same match never killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match_driver.h"
#include "platform/workspace.h"
#include "tmux_pane.h"

namespace tv {
namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One directory with the two sample teams, and the program run in panes of its own in turn.
class KilledInATerminal {
  public:
    KilledInATerminal() {
        Workspace workspace(directory_.path());
        EXPECT_TRUE(testing::installSampleTeam(workspace, Program::kFiftyover, "ENG").isOk());
        EXPECT_TRUE(testing::installSampleTeam(workspace, Program::kFiftyover, "AUS").isOk());
    }

    // The program in a new pane; its exit status goes to `status`.
    void start(const std::string& name) {
        pane_.reset();
        std::filesystem::remove(directory_.path() / "status");
        // Each pane has a tmux server of its own, on a socket of its own: the last one may still
        // be going away.
        sockets_.push_back(std::make_unique<ScratchDirectory>());
        pane_.emplace(sockets_.back()->path(), name);
        pane_->start("cd '" + directory_.path().string() + "' && LC_ALL=C.UTF-8 '" +
                     FIFTYOVER_BINARY "' --seed 4242; echo $? > status; sleep 60");
    }
    testing::TmuxPane& pane() { return *pane_; }

    // The setup of a 25-over match of two computer sides in fast mode.
    void setUpMatch() {
        answer(11, "MAIN OPTIONS MENU", {"1", "Enter"});
        answer(10, "Overs:", {"25", "Enter"});
        answer(12, "Do you want to control a team", {"n"});
        answer(0, "Enter 3 letter code", {"ENG", "Enter"});
        answer(0, "SELECT TEAM 2", {"AUS", "Enter"});
        answer(1, "Do you want to play in FAST mode", {"y"});
        answer(5, "Venue:", {"LORDS", "Enter"});
        answer(0, "PITCH CONDITION", {"2"});
    }
    // From play to the end of the program: the final screen and no copy of the score kept.
    void finishMatch() {
        ASSERT_TRUE(pane_->pressThroughPausesUntil(
            [&] { return pane_->shows(0, "Man of the match: "); }, 180))
            << pane_->dump();
        pane_->keys({"Space"});
        ASSERT_TRUE(pane_->pressThroughPausesUntil(
            [&] { return pane_->shows(0, testing::kKeepScoreQuestion); }, 30))
            << pane_->dump();
        pane_->keys({"n"});
        ASSERT_TRUE(testing::waitForFile(directory_.path() / "status", 60)) << pane_->dump();
        EXPECT_EQ(read("status"), "0\n");
    }

    void answer(int row, const std::string& text, const std::vector<std::string>& keys) {
        ASSERT_TRUE(pane_->waitFor(row, text, 60)) << "waiting for " << text << "\n"
                                                   << pane_->dump();
        pane_->keys(keys);
    }

    // Waits until the commentary holds `text`.
    bool waitForCommentary(const std::string& text, int seconds) {
        for (int i = 0; i < seconds * 50; ++i) {
            if (read("comm.txt").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The program itself, the child of the pane's shell, killed as kill -9 kills.
    void killProgram() {
        const std::string shell = pane_->tmux({"display-message", "-p", "-t", "", "#{pane_pid}"});
        const std::string pid = shell.substr(0, shell.find('\n'));
        const std::string children = fileText("/proc/" + pid + "/task/" + pid + "/children");
        ASSERT_FALSE(children.empty()) << "no program under the pane's shell " << pid;
        ASSERT_EQ(::kill(static_cast<pid_t>(std::stol(children)), SIGKILL), 0);
        ASSERT_TRUE(testing::waitForFile(directory_.path() / "status", 60));
        EXPECT_EQ(read("status"), "137\n");
    }

    std::string read(const std::string& name) const { return fileText(directory_.path() / name); }
    const std::filesystem::path& path() const { return directory_.path(); }

  private:
    ScratchDirectory directory_;
    std::vector<std::unique_ptr<ScratchDirectory>> sockets_;
    std::optional<testing::TmuxPane> pane_;
};

// How the program is stopped in the middle of its match.
enum class Stop { kSigkill, kCtrlC };

void expectTakenUpAfter(Stop stop) {
    const std::vector<std::string> files = {"score.txt", "comm.txt", "ENG.src", "AUS.src"};

    KilledInATerminal whole;
    whole.start("fiftyover-whole");
    ASSERT_NO_FATAL_FAILURE(whole.setUpMatch());
    ASSERT_NO_FATAL_FAILURE(whole.finishMatch());

    KilledInATerminal killed;
    killed.start("fiftyover-killed");
    ASSERT_NO_FATAL_FAILURE(killed.setUpMatch());
    ASSERT_TRUE(killed.waitForCommentary("End of over 12 ", 120)) << killed.pane().dump();
    if (stop == Stop::kSigkill) {
        ASSERT_NO_FATAL_FAILURE(killed.killProgram());
    } else {
        killed.pane().keys({"C-c"});
        ASSERT_TRUE(testing::waitForFile(killed.path() / "status", 60)) << killed.pane().dump();
        EXPECT_EQ(killed.read("status"), "130\n");
    }
    const std::string cutShort = killed.read("comm.txt");

    killed.start("fiftyover-resumed");
    ASSERT_TRUE(killed.pane().waitFor(0, "Do you want to go on with this match", 60))
        << killed.pane().dump();
    EXPECT_TRUE(killed.pane().shows(0, "England v Australia, ")) << killed.pane().dump();
    killed.pane().keys({"y"});
    ASSERT_NO_FATAL_FAILURE(killed.finishMatch());

    EXPECT_LT(cutShort.size(), killed.read("comm.txt").size());
    for (const std::string& name : files) {
        EXPECT_TRUE(killed.read(name) == whole.read(name)) << name << " differs";
    }
}

TEST(TerminalResumeTest, AFastMatchKilledWithSigkillIsTakenUpAndEndsAsIfNeverKilled) {
    if (!testing::TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
    expectTakenUpAfter(Stop::kSigkill);
}

TEST(TerminalResumeTest, AFastMatchLeftWithCtrlCIsTakenUpAndEndsAsIfNeverLeft) {
    if (!testing::TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
    expectTakenUpAfter(Stop::kCtrlC);
}

}  // namespace
}  // namespace tv
