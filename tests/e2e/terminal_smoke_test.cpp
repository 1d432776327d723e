// The real fivedays binary in a real terminal: tmux at 80x25 runs it, keys are sent and the pane
// is read back as a user sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

// The programs are started with a UTF-8 locale, as in any modern terminal, unless a test is
// about the locale.
constexpr const char* kUtf8 = "LC_ALL=C.UTF-8 ";

// A prompt the pane must show at its row, and the keys that answer it.
struct Prompt {
    int row;
    std::string text;
    std::vector<std::string> answer;
    int seconds = 15;
};

// The choice of two computer sides, England and then Australia, in either program's setup.
const std::vector<Prompt> kComputerSidesEnglandAustralia = {
    {12, "Do you want to control a team", {"n"}},
    {0, "Enter 3 letter code", {"ENG", "Enter"}},
    {0, "SELECT TEAM 2", {"AUS", "Enter"}},
};

class TerminalSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
        pane_.emplace(directory_.path(), "fivedays-smoke");
    }

    void start(const std::string& script) { pane_->start(script); }
    std::string tmux(std::vector<std::string> args) { return pane_->tmux(std::move(args)); }
    std::vector<std::string> pane() { return pane_->rows(); }
    // The waits are generous: the machine may be running the rest of the suite alongside.
    bool waitFor(int row, const std::string& text, int seconds = 15) {
        return pane_->waitFor(row, text, seconds);
    }
    // Waits as waitFor does, pressing a key through every pause on the way.
    bool pressThroughPausesTo(int row, const std::string& text, int seconds = 15) {
        return pane_->pressThroughPausesUntil([&] { return pane_->shows(row, text); }, seconds);
    }
    void keys(const std::vector<std::string>& sent) { pane_->keys(sent); }
    std::string dump() { return pane_->dump(); }

    std::string read(const std::string& name) {
        std::ifstream in(directory_.path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits for a file the pane's script writes when the program has ended.
    bool waitForFile(const std::string& name, int seconds = 15) {
        return testing::waitForFile(directory_.path() / name, seconds);
    }
    // The same, pressing a key through the pauses the program still makes before it ends.
    bool pressThroughPausesToFile(const std::string& name, int seconds = 15) {
        const std::filesystem::path path = directory_.path() / name;
        return pane_->pressThroughPausesUntil([&] { return testing::fileHoldsSomething(path); },
                                              seconds);
    }

    std::string dir() const { return directory_.path().string(); }

    // Runs the program from the scratch directory in a UTF-8 locale, the pane's shell recording
    // the terminal modes before and after it and its exit status, then lingering `seconds`.
    void startRecorded(const char* binary, const std::string& arguments, int seconds) {
        start("cd '" + dir() + "' && stty -g > before && " + kUtf8 + "'" + binary + "'" +
              arguments + "; echo $? > status; stty -g > after; sleep " + std::to_string(seconds));
    }

    void installSampleTeams(Program program) {
        Workspace workspace(directory_.path());
        ASSERT_TRUE(testing::installSampleTeam(workspace, program, "ENG").isOk());
        ASSERT_TRUE(testing::installSampleTeam(workspace, program, "AUS").isOk());
    }

    // Answers each prompt in turn once the pane shows it; stops at the first that does not come.
    void answer(const std::vector<Prompt>& prompts) {
        for (const Prompt& prompt : prompts) {
            ASSERT_TRUE(waitFor(prompt.row, prompt.text, prompt.seconds))
                << "waiting for " << prompt.text << "\n"
                << dump();
            keys(prompt.answer);
        }
    }

    // Item 6 of the main menu, up to the farewell that waits for a key.
    void chooseExitFromTheMenu() {
        keys({"6", "Enter"});
        ASSERT_TRUE(waitFor(22, "Quenbradowick's Tollervanewickery")) << dump();
    }

    ScratchDirectory directory_;
    std::optional<testing::TmuxPane> pane_;
};

TEST_F(TerminalSmokeTest, MenuDrawsMovesAndExitsWithTheTerminalRestored) {
    // The pane's shell records the terminal modes before and after the program.
    startRecorded(FIVEDAYS_BINARY, "", 30);
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();

    std::vector<std::string> rows = pane();
    // The pane drops trailing blanks, so the header rows end with their last letter.
    EXPECT_EQ(rows[5].substr(26), " THE TOLLERVANEWICKERY");
    EXPECT_EQ(rows[6].substr(26), "   BY QUENBRADOWICK");
    EXPECT_EQ(rows[7].substr(26), " TEST CRICKET VERSION");
    EXPECT_NE(rows[8].find("\u250C\u2500\u2500"), std::string::npos) << dump();
    EXPECT_NE(rows[19].find("\u2514\u2500\u2500"), std::string::npos) << dump();
    EXPECT_NE(rows[12].find("1. Play Test/First Class Match"), std::string::npos);

    // The highlight is drawn in reverse video: look for it with the pane's attributes.
    auto highlighted = [&](const std::string& item) {
        std::string styled = tmux({"capture-pane", "-p", "-e"});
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
    EXPECT_TRUE(highlighted("1. Play Test")) << tmux({"capture-pane", "-p", "-e"});
    keys({"Down"});
    bool moved = false;
    for (int i = 0; i < 60 && !moved; ++i) {
        moved = highlighted("2. View Player") && !highlighted("1. Play Test");
        if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(moved) << tmux({"capture-pane", "-p", "-e"});

    ASSERT_NO_FATAL_FAILURE(chooseExitFromTheMenu());
    EXPECT_TRUE(waitFor(23, "Programmed by Quenbradowick")) << dump();
    keys({"x"});
    waitForFile("after");
    EXPECT_EQ(read("status"), "0\n");
    EXPECT_FALSE(read("before").empty());
    EXPECT_EQ(read("before"), read("after"));
}

// The command line's quick start, the whole setup with a key pressed through its pauses, and a
// fast match that gets past its first over before the user abandons it.
TEST_F(TerminalSmokeTest, QuickStartPlaysAFastMatchUntilTheUserQuits) {
    ASSERT_NO_FATAL_FAILURE(installSampleTeams(Program::kFivedays));
    startRecorded(FIVEDAYS_BINARY, " 5 ENGAUS LORDS", 60);

    ASSERT_NO_FATAL_FAILURE(answer({{10, "Days:", {"5", "Enter"}}}));
    ASSERT_NO_FATAL_FAILURE(answer(kComputerSidesEnglandAustralia));
    ASSERT_NO_FATAL_FAILURE(answer({
        {3, "Venue:", {"LORDS", "Enter"}},
        {0, "HOME TEAM", {"3"}},
        {0, "PITCH CONDITION", {"2"}},
        {7, "Pitch Condition: ", {"Space"}},
    }));
    // The line-ups and the toss pause on their way to the question.
    ASSERT_TRUE(pressThroughPausesTo(0, "Do you want to play in FAST mode", 30)) << dump();
    keys({"y"});
    // A fast match goes by too quickly to catch one ball line on the screen; the commentary
    // transcript tells when the first over has ended.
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
    // The cards of the abandoned innings pause on their way out.
    pressThroughPausesToFile("after", 30);
    EXPECT_EQ(read("status"), "0\n") << dump();
    EXPECT_EQ(read("before"), read("after"));
    EXPECT_NE(read("score.txt").find("MATCH ABANDONED"), std::string::npos);
    EXPECT_NE(read("comm.txt").find("0.1  "), std::string::npos);
}

// fiftyover from its menu: the whole setup of a 25-over match between two computer sides in
// fast mode, the match to its final screen with a key pressed through its pauses, and the
// terminal restored at the end.
TEST_F(TerminalSmokeTest, OneDayMatchPlaysFromTheMenuToItsFinalScreen) {
    ASSERT_NO_FATAL_FAILURE(installSampleTeams(Program::kFiftyover));
    startRecorded(FIFTYOVER_BINARY, "", 60);

    ASSERT_NO_FATAL_FAILURE(answer({
        {11, "MAIN OPTIONS MENU", {"1", "Enter"}},
        {10, "Overs:", {"25", "Enter"}},
    }));
    ASSERT_NO_FATAL_FAILURE(answer(kComputerSidesEnglandAustralia));
    ASSERT_NO_FATAL_FAILURE(answer({
        {1, "Do you want to play in FAST mode", {"y"}},
        {5, "Venue:", {"LORDS", "Enter"}},
        {0, "PITCH CONDITION", {"2"}},
    }));
    ASSERT_TRUE(pressThroughPausesTo(0, "Man of the match: ", 180)) << dump();
    const std::string result = pane()[15];
    EXPECT_TRUE(result.find(" WIN BY ") != std::string::npos ||
                result.find(" TIE WITH ") != std::string::npos)
        << dump();
    keys({"Space"});
    ASSERT_TRUE(pressThroughPausesTo(0, "Do you want to make a save a copy of the scores", 30))
        << dump();
    keys({"n"});
    ASSERT_TRUE(waitForFile("after", 30)) << dump();
    EXPECT_EQ(read("status"), "0\n") << dump();
    EXPECT_EQ(read("before"), read("after"));
    EXPECT_NE(read("score.txt").find("Man of the match: "), std::string::npos);
    EXPECT_NE(read("comm.txt").find("25 overs match"), std::string::npos);
}

TEST_F(TerminalSmokeTest, HelpInATerminalLeavesItsModesAlone) {
    start("cd '" + dir() +
          "' && stty -g > before && '" FIVEDAYS_BINARY
          "' --help > help; echo $? > status; stty -g > after; sleep 30");
    ASSERT_TRUE(waitForFile("after"));
    EXPECT_EQ(read("status"), "0\n");
    EXPECT_TRUE(read("help").starts_with("Usage: fivedays "));
    EXPECT_EQ(read("before"), read("after"));
}

// A TERM the program cannot draw with is refused before anything is drawn: one it knows nothing
// of, and one that cannot move the cursor, which would draw every row on one line.
TEST_F(TerminalSmokeTest, AnUnusableTerminalIsOneLineAndStatusOne) {
    struct Refused {
        std::string term;
        std::string error;
    };
    const std::vector<Refused> cases = {
        {"no-such-terminal",
         "fivedays: cannot start: no terminfo entry for TERM 'no-such-terminal'\n"},
        {"dumb", "fivedays: cannot start: TERM 'dumb' has no cursor addressing\n"},
    };
    std::string script = "cd '" + dir() + "'";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        script += "; TERM=" + cases[i].term + " '" FIVEDAYS_BINARY "' 2> errors" + n +
                  "; echo $? > status" + n;
    }
    start(script + "; echo program-ended; sleep 30");
    ASSERT_TRUE(waitForFile("status" + std::to_string(cases.size() - 1)));
    ASSERT_TRUE(waitFor(1, "program-ended")) << "nothing drawn before it: " << dump();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(read("status" + std::to_string(i)), "1\n") << cases[i].term;
        EXPECT_EQ(read("errors" + std::to_string(i)), cases[i].error);
    }
}

TEST_F(TerminalSmokeTest, ALocaleWithoutUtf8DrawsAsciiLookAlikesAndSaysSoOnce) {
    start("cd '" + dir() +
          "' && LC_ALL=C '" FIVEDAYS_BINARY "' 2> errors; echo $? > status; sleep 30");
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();
    std::vector<std::string> rows = pane();
    EXPECT_EQ(rows[8].substr(18, 5), "+----") << dump();
    EXPECT_EQ(rows[19].substr(18, 5), "+----") << dump();
    EXPECT_EQ(rows[10].substr(18, 1), "|") << dump();
    ASSERT_NO_FATAL_FAILURE(chooseExitFromTheMenu());
    keys({"x"});
    ASSERT_TRUE(waitForFile("status"));
    EXPECT_EQ(read("status"), "0\n");
    EXPECT_EQ(read("errors"),
              "fivedays: the locale's character set has no box drawing, so ASCII look-alikes "
              "were drawn; a UTF-8 locale (LANG=C.UTF-8) shows the real glyphs\n");
}

// vt100 has no alternate screen: what the program drew would stay behind it.
TEST_F(TerminalSmokeTest, ATerminalWithoutAnAlternateScreenIsClearedOnExit) {
    start("cd '" + dir() + "' && TERM=vt100 " + kUtf8 +
          "'" FIVEDAYS_BINARY "'; echo $? > status; echo program-ended; sleep 30");
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();
    keys({"C-c"});
    ASSERT_TRUE(waitForFile("status"));
    EXPECT_EQ(read("status"), "130\n");
    ASSERT_TRUE(waitFor(0, "program-ended")) << dump();
    EXPECT_EQ(dump().find("MAIN OPTIONS MENU"), std::string::npos) << dump();
}

// Under a wrapper, as under `make play`, Ctrl+Z must stop the whole job, so that the shell
// gets its prompt back; fg brings the program back and it redraws its screen.
TEST_F(TerminalSmokeTest, CtrlZUnderAWrapperStopsTheJobAndFgRedrawsTheScreen) {
    start("cd '" + dir() + "' && PS1='prompt$ ' " + kUtf8 + "bash --norc --noprofile -i");
    ASSERT_TRUE(waitFor(0, "prompt$")) << dump();
    keys({"-l", "sh -c \"'" FIVEDAYS_BINARY "'; echo wrapper-saw \\$? > status\""});
    keys({"Enter"});
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();
    keys({"C-z"});
    ASSERT_TRUE(pane_->waitForNo("MAIN OPTIONS MENU")) << dump();
    ASSERT_TRUE(waitFor(0, "Stopped")) << dump();
    keys({"-l", "fg"});
    keys({"Enter"});
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();
    EXPECT_NE(pane()[12].find("1. Play Test/First Class Match"), std::string::npos) << dump();
    ASSERT_NO_FATAL_FAILURE(chooseExitFromTheMenu());
    keys({"x"});
    ASSERT_TRUE(waitForFile("status"));
    EXPECT_EQ(read("status"), "wrapper-saw 0\n");
}

// Alt+a arrives as ESC and "a": it types the letter and does not abandon the team creation.
TEST_F(TerminalSmokeTest, AltLetterInTheTeamNameTypesTheLetter) {
    start("cd '" + dir() + "' && " + kUtf8 + "'" FIVEDAYS_BINARY "'; echo $? > status; sleep 30");
    ASSERT_TRUE(waitFor(11, "MAIN OPTIONS MENU")) << dump();
    keys({"3", "Enter"});
    ASSERT_TRUE(waitFor(0, "1. Create Team")) << dump();
    keys({"1"});
    ASSERT_TRUE(waitFor(1, "Team 1")) << dump();
    keys({"-l", "Gr"});
    keys({"M-a"});
    keys({"-l", "nd"});
    ASSERT_TRUE(waitFor(1, "Grand")) << dump();
    keys({"Enter"});
    ASSERT_TRUE(waitFor(2, "Enter 3 Letter Code:")) << dump();
}

}  // namespace
}  // namespace tv
