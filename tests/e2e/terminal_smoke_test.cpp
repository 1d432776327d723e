// The real fivedays binary in a real terminal: tmux at 80x25 runs it, keys are
// sent and the pane is read back as a user sees it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match_driver.h"
#include "platform/workspace.h"

namespace tv {
namespace {

// Runs a command without a shell and returns what it printed.
std::string run(const std::vector<std::string>& argv, int* status = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    close(pipeFds[0]);
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    if (status) *status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    return out;
}

class TerminalSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int status = 0;
        run({"tmux", "-V"}, &status);
        if (status != 0) GTEST_SKIP() << "tmux is not installed";
        session_ = "fivedays-smoke-" + std::to_string(getpid());
        socket_ = (directory_.path() / "tmux.sock").string();
    }
    void TearDown() override {
        if (!session_.empty()) tmux({"kill-server"});
    }

    std::string tmux(std::vector<std::string> args) {
        args.insert(args.begin(), {"tmux", "-S", socket_});
        return run(args);
    }

    std::vector<std::string> pane() {
        std::istringstream text(tmux({"capture-pane", "-p", "-t", session_}));
        std::vector<std::string> rows;
        std::string line;
        while (std::getline(text, line))
            rows.push_back(line);
        rows.resize(25);
        return rows;
    }

    // Waits up to `seconds` for the pane to show `text` on `row` (1-based), or
    // anywhere when the row is 0.
    bool waitFor(int row, const std::string& text, int seconds = 15) {
        for (int i = 0; i < seconds * 20; ++i) {
            std::vector<std::string> rows = pane();
            for (int r = 1; r <= 25; ++r) {
                if ((row == 0 || r == row) && rows[r - 1].find(text) != std::string::npos)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void keys(const std::vector<std::string>& sent) {
        std::vector<std::string> args = {"send-keys", "-t", session_};
        args.insert(args.end(), sent.begin(), sent.end());
        tmux(args);
    }

    std::string dump() {
        std::string out;
        for (const auto& r : pane())
            out += r + "\n";
        return out;
    }

    std::string read(const std::string& name) {
        std::ifstream in(directory_.path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ScratchDirectory directory_;
    std::string session_;
    std::string socket_;
};

TEST_F(TerminalSmokeTest, MenuDrawsMovesAndExitsWithTheTerminalRestored) {
    std::string dir = directory_.path().string();
    // The pane's shell records the terminal modes before and after the program.
    std::string script = "cd '" + dir +
                         "' && stty -g > before && '" FIVEDAYS_BINARY
                         "'; echo $? > status; stty -g > after; sleep 30";
    tmux({"new-session", "-d", "-s", session_, "-x", "80", "-y", "25", "sh", "-c", script});
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();

    std::vector<std::string> rows = pane();
    // The pane drops trailing blanks, so the header rows end with their last
    // letter.
    EXPECT_EQ(rows[5].substr(26), " THE TOLLERVANEWICKERY");
    EXPECT_EQ(rows[6].substr(26), "   BY QUENBRADOWICK");
    EXPECT_EQ(rows[7].substr(26), " TEST CRICKET VERSION");
    EXPECT_NE(rows[8].find("\u250C\u2500\u2500"), std::string::npos) << dump();
    EXPECT_NE(rows[19].find("\u2514\u2500\u2500"), std::string::npos) << dump();
    EXPECT_NE(rows[12].find("1. Play Test/First Class Match"), std::string::npos);

    // The highlight is drawn in reverse video: look for it with the pane's
    // attributes.
    auto highlighted = [&](const std::string& item) {
        std::string styled = tmux({"capture-pane", "-p", "-e", "-t", session_});
        std::size_t at = styled.find(item);
        if (at == std::string::npos) return false;
        std::size_t lineStart = styled.rfind('\n', at);
        std::string before =
            styled.substr(lineStart == std::string::npos ? 0 : lineStart, at - lineStart);
        return before.find("\x1b[7m") != std::string::npos ||
               before.find(";7m") != std::string::npos ||
               before.find("[30;47m") != std::string::npos ||
               before.find("47m") != std::string::npos;
    };
    EXPECT_TRUE(highlighted("1. Play Test")) << tmux({"capture-pane", "-p", "-e", "-t", session_});
    tmux({"send-keys", "-t", session_, "Down"});
    bool moved = false;
    for (int i = 0; i < 60 && !moved; ++i) {
        moved = highlighted("2. View Player") && !highlighted("1. Play Test");
        if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(moved) << tmux({"capture-pane", "-p", "-e", "-t", session_});

    tmux({"send-keys", "-t", session_, "6", "Enter"});
    ASSERT_TRUE(waitFor(22, "Quenbradowick's Tollervanewickery")) << dump();
    EXPECT_TRUE(waitFor(23, "Programmed by Quenbradowick")) << dump();
    tmux({"send-keys", "-t", session_, "x"});
    for (int i = 0; i < 100 && read("after").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(read("status"), "0\n");
    EXPECT_FALSE(read("before").empty());
    EXPECT_EQ(read("before"), read("after"));
}

// The command line's quick start, the whole setup on the real clock, and a fast
// match that gets past its first over before the user abandons it.
TEST_F(TerminalSmokeTest, QuickStartPlaysAFastMatchUntilTheUserQuits) {
    Workspace workspace(directory_.path());
    ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFivedays, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFivedays, "AUS").isOk());
    std::string dir = directory_.path().string();
    std::string script = "cd '" + dir +
                         "' && stty -g > before && '" FIVEDAYS_BINARY
                         "' 5 ENGAUS LORDS; echo $? > status; stty -g > after; sleep 60";
    tmux({"new-session", "-d", "-s", session_, "-x", "80", "-y", "25", "sh", "-c", script});

    ASSERT_TRUE(waitFor(10, "Days:")) << dump();
    keys({"5", "Enter"});
    ASSERT_TRUE(waitFor(12, "Do you want to control a team")) << dump();
    keys({"n"});
    ASSERT_TRUE(waitFor(0, "Enter 3 letter code")) << dump();
    keys({"ENG", "Enter"});
    ASSERT_TRUE(waitFor(0, "SELECT TEAM 2")) << dump();
    keys({"AUS", "Enter"});
    ASSERT_TRUE(waitFor(3, "Venue:")) << dump();
    keys({"LORDS", "Enter"});
    ASSERT_TRUE(waitFor(0, "HOME TEAM")) << dump();
    keys({"3"});
    ASSERT_TRUE(waitFor(0, "PITCH CONDITION")) << dump();
    keys({"2"});
    ASSERT_TRUE(waitFor(7, "Pitch Condition: ")) << dump();
    keys({"Space"});
    ASSERT_TRUE(waitFor(0, "Do you want to play in FAST mode", 30)) << dump();
    keys({"y"});
    // A fast match goes by too quickly to catch one ball line on the screen; the
    // commentary transcript tells when the first over has ended.
    bool firstOverEnded = false;
    for (int i = 0; i < 600 && !firstOverEnded; ++i) {
        firstOverEnded = read("comm.txt").find("End of over 1 ") != std::string::npos;
        if (!firstOverEnded) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(firstOverEnded) << dump();
    EXPECT_NE(pane()[0].find("Day: 1"), std::string::npos) << dump();

    keys({"Escape"});
    ASSERT_TRUE(waitFor(23, "Do you really want to quit", 10)) << dump();
    keys({"y"});
    for (int i = 0; i < 600 && read("after").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read("status"), "0\n") << dump();
    EXPECT_EQ(read("before"), read("after"));
    EXPECT_NE(read("score.txt").find("MATCH ABANDONED"), std::string::npos);
    EXPECT_NE(read("comm.txt").find("0.1  "), std::string::npos);
}

// fiftyover from its menu: the whole setup of a 25-over match between two
// computer sides in fast mode, the match to its final screen, and the terminal
// restored at the end.
TEST_F(TerminalSmokeTest, OneDayMatchPlaysFromTheMenuToItsFinalScreen) {
    Workspace workspace(directory_.path());
    ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFiftyover, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFiftyover, "AUS").isOk());
    std::string dir = directory_.path().string();
    std::string script = "cd '" + dir +
                         "' && stty -g > before && '" FIFTYOVER_BINARY
                         "'; echo $? > status; stty -g > after; sleep 60";
    tmux({"new-session", "-d", "-s", session_, "-x", "80", "-y", "25", "sh", "-c", script});

    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();
    keys({"1", "Enter"});
    ASSERT_TRUE(waitFor(10, "Overs:")) << dump();
    keys({"25", "Enter"});
    ASSERT_TRUE(waitFor(12, "Do you want to control a team")) << dump();
    keys({"n"});
    ASSERT_TRUE(waitFor(0, "Enter 3 letter code")) << dump();
    keys({"ENG", "Enter"});
    ASSERT_TRUE(waitFor(0, "SELECT TEAM 2")) << dump();
    keys({"AUS", "Enter"});
    ASSERT_TRUE(waitFor(1, "Do you want to play in FAST mode")) << dump();
    keys({"y"});
    ASSERT_TRUE(waitFor(5, "Venue:")) << dump();
    keys({"LORDS", "Enter"});
    ASSERT_TRUE(waitFor(0, "PITCH CONDITION")) << dump();
    keys({"2"});
    ASSERT_TRUE(waitFor(0, "Man of the match: ", 180)) << dump();
    const std::string result = pane()[15];
    EXPECT_TRUE(result.find(" WIN BY ") != std::string::npos ||
                result.find(" TIE WITH ") != std::string::npos)
        << dump();
    keys({"Space"});
    ASSERT_TRUE(waitFor(0, "Do you want to make a save a copy of the scores", 30)) << dump();
    keys({"n"});
    for (int i = 0; i < 600 && read("after").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read("status"), "0\n") << dump();
    EXPECT_EQ(read("before"), read("after"));
    EXPECT_NE(read("score.txt").find("Man of the match: "), std::string::npos);
    EXPECT_NE(read("comm.txt").find("25 overs match"), std::string::npos);
}

}  // namespace
}  // namespace tv
