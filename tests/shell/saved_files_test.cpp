/*
 * Drives the screens that show, keep, load and delete score and commentary files, once for each
 * program. A test puts files in the workspace, scripts all keys, and then calls one screen
 * function, which runs through to its return. Afterwards it checks that no key is left over, which
 * files exist with which bytes, and what the screen showed at the recorded key waits. The two
 * programs differ in some rows and wordings, so several expectations branch on the program.
 */
#include "shell/saved_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match_driver.h"
#include "program_case_name.h"
#include "screen_watch.h"

namespace tv {
namespace {

// The signs must stay the last word of this text, because a test below cuts them out after the
// last blank.
const std::string kNameRuleNotice =
    "A file name is 1 to 8 letters, digits or any of !#$%&'()-@^_`{}~";

const std::string kRule = std::string(37, ' ') + "-X-";

// Ends every line with CR LF, the last one too, so the result can be compared byte for byte with a
// kept file.
std::string textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A small score transcript: header, one card section and the result.
const std::vector<std::string> kScoreLines = {
    "Date: 06-15-1996",
    "ENGLAND vs AUSTRALIA at LORDS",
    "5 day match",
    "Pitch Condition: Normal",
    kRule,
    "Batting card",
    kRule,
    "England draw with Australia",
};

// Counts from 1, so the text on a screen row tells which line of the file it came from.
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n)
        lines.push_back("Line " + std::to_string(n));
    return lines;
}

class SavedFilesTest : public ::testing::TestWithParam<Program> {
  protected:
    bool fivedays() const { return GetParam() == Program::kFivedays; }
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // is still marked as failed.
    void put(const std::string& name, const std::vector<std::string>& lines) {
        ASSERT_TRUE(r.t.workspace.writeFileAtomic(name, textOf(lines)).isOk());
    }
    // Uses EXPECT because an ASSERT needs a function that returns void. The name in the message
    // tells which of two compared files could not be read.
    std::string bytes(const std::string& name) const {
        std::string text;
        EXPECT_TRUE(r.t.workspace.readFile(name, text).isOk()) << name;
        return text;
    }
    ScriptedKeyboard& keys() { return r.t.keys; }
    // The two rules of kScoreLines, each a key.
    void turnScorePages() { keys().type("  "); }
    void expectAllKeysUsed() { EXPECT_EQ(keys().keysLeft(), 0u) << r.t.screen.dump(); }

    // Screens must be given r.app and not r.t.app: only the first reads its keys through the
    // recorder, so pictures() would otherwise stay empty.
    testing::RecordedApp r{GetParam()};
};

// Eight characters pass and nine fail. A dot, blank, slash, backslash or colon is refused, so a
// typed name can bring neither an extension nor a path of its own.
TEST(KeptNameTest, AcceptsOnlyPlainDosNamesOfOneToEightCharacters) {
    for (const char* name : {"a", "match1", "ABCDEFGH", "my-copy", "x_1!~", "(c)'96"})
        EXPECT_TRUE(isKeptName(name)) << name;
    for (const char* name : {"", "ABCDEFGHI", "a.b", "..", "a b", "a/b", "a\\b", "a:b", "*", "?",
                             "a\x01", "a\"b", "a<b"})
        EXPECT_FALSE(isKeptName(name)) << name;
}

TEST(KeptNameTest, EverySignTheNoticeNamesIsTaken) {
    const std::string signs = kNameRuleNotice.substr(kNameRuleNotice.rfind(' ') + 1);
    // Fixes the count, so a reworded notice whose last word is something else fails here and does
    // not quietly try the wrong characters.
    ASSERT_EQ(signs.size(), 16u);
    for (char sign : signs)
        EXPECT_TRUE(isKeptName(std::string("a") + sign)) << sign;
}

// The keys follow the order of the screen: one for each rule, yes to the offer, the name, then one
// to leave. The typed name has no extension; the screen adds .sct.
TEST_P(SavedFilesTest, LatestScoreIsPagedAndKeptUnderTheTypedName) {
    put("score.txt", kScoreLines);
    turnScorePages();
    keys().when(testing::kKeepScoreQuestion).type("y");
    keys().when("Enter Filename: ").type("match1\r");
    if (fivedays()) {
        keys().when("File saved as match1.sct").type(" ");
    } else {
        keys().when("Press any key to continue").type(" ");
    }
    showLatestScore(r.app);

    expectAllKeysUsed();
    EXPECT_EQ(bytes("match1.sct"), bytes("score.txt"));
    // The picture at the last key wait, when offer, name and notice all stand on the screen.
    // Pictures start at index 0 and screen rows at 1, hence the "- 1" after each row number.
    const testing::ScreenPicture& saved = r.pictures().back();
    // Only the first 48 characters are compared, so whatever follows the question on that row does
    // not matter.
    EXPECT_EQ(saved[14 - 1].substr(0, 48), testing::kKeepScoreQuestion);
    EXPECT_EQ(saved[15 - 1].substr(0, 16), "Enter Filename: ");
    if (fivedays()) {
        EXPECT_EQ(saved[17 - 1], "File saved as match1.sct");
    } else {
        EXPECT_EQ(saved[17 - 1], "Saving file as match1.sct");
        EXPECT_EQ(saved[20 - 1], "Press any key to continue");
    }
}

TEST_P(SavedFilesTest, DecliningTheOfferKeepsNothing) {
    put("score.txt", kScoreLines);
    turnScorePages();
    keys().when(testing::kKeepScoreQuestion).type("n");
    showLatestScore(r.app);

    expectAllKeysUsed();
    EXPECT_TRUE(r.t.workspace.list(".sct").empty());
}

TEST_P(SavedFilesTest, NameThatIsNotAPlainDosNameIsRefusedAndAskedAgain) {
    for (const char* name : {"a.b", "../x", "a b", "a\\b", "c:x", "*"}) {
        SCOPED_TRACE(name);
        // A fresh session for each name keeps the files and unused keys of one round out of the
        // next.
        testing::RecordedApp session(GetParam());
        ASSERT_TRUE(session.t.workspace.writeFileAtomic("score.txt", textOf(kScoreLines)).isOk());
        session.t.keys.type("  ");
        session.t.keys.when(testing::kKeepScoreQuestion).type("y");
        session.t.keys.type(std::string(name) + "\r");
        session.t.keys.when(kNameRuleNotice).type(" ");
        session.t.keys.when("Enter Filename: ").type("good\r");
        session.t.keys.type(" ");
        showLatestScore(session.app);

        EXPECT_EQ(session.t.keys.keysLeft(), 0u) << session.t.screen.dump();
        // The list must hold good.sct alone, so a refused name that still left a .sct file in the
        // workspace would show up here.
        EXPECT_EQ(session.t.workspace.list(".sct"), std::vector<std::string>{"good.sct"});
    }
}

// With "n" the old match1.sct keeps its bytes and a second name is asked for, which makes
// match2.sct. With "y" match1.sct takes the score and no second name is typed.
TEST_P(SavedFilesTest, ExistingNameIsReplacedOnlyOnYes) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        testing::RecordedApp session(GetParam());
        Workspace& workspace = session.t.workspace;
        ASSERT_TRUE(workspace.writeFileAtomic("score.txt", textOf(kScoreLines)).isOk());
        ASSERT_TRUE(workspace.writeFileAtomic("match1.sct", "old\r\n").isOk());
        session.t.keys.type("  ");
        session.t.keys.when(testing::kKeepScoreQuestion).type("y");
        session.t.keys.type("match1\r");
        session.t.keys.when("match1.sct already exists. Replace it").type(replace ? "y" : "n");
        if (!replace) session.t.keys.type("match2\r");
        session.t.keys.type(" ");
        showLatestScore(session.app);

        EXPECT_EQ(session.t.keys.keysLeft(), 0u) << session.t.screen.dump();
        std::string kept;
        ASSERT_TRUE(workspace.readFile("match1.sct", kept).isOk());
        EXPECT_EQ(kept, replace ? textOf(kScoreLines) : "old\r\n");
        EXPECT_EQ(workspace.exists("match2.sct"), !replace);
    }
}

// Each screen meets a file that is not there with the one-line notice and goes back.
TEST_P(SavedFilesTest, MissingFileGivesTheNoticeAndReturns) {
    // The keys lead a screen up to the point where it looks for its file. The latest score needs
    // none, load and delete need a name, and the commentary menu needs a choice first, as in
    // "2nosuch" and Enter.
    struct Case {
        const char* what;
        std::function<void(App&)> screen;
        std::string keys;
        std::string notice;
    };
    const Case cases[] = {
        {"latest score", showLatestScore, "", "File not found: score.txt"},
        {"load", loadScoreFile, "nosuch\r", "File not found: nosuch.sct"},
        {"delete", deleteScoreFile, "nosuch\r", "File not found: nosuch.sct"},
        {"latest commentary", commentaryFiles, "1", "File not found: comm.txt"},
        {"kept commentary", commentaryFiles, "2nosuch\r", "File not found: nosuch.scc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::RecordedApp session(GetParam());
        session.t.keys.type(c.keys);
        session.t.keys.when(c.notice).type(" ");
        c.screen(session.app);
        EXPECT_EQ(session.t.keys.keysLeft(), 0u) << session.t.screen.dump();
        // Row 24 must be blank over its full 80 columns on return. This reads the live screen,
        // whose rows keep their trailing blanks, unlike those of a picture.
        EXPECT_EQ(session.t.row(24), std::string(80, ' '));
    }
}

// The copy offered after a loaded file must come from that file. score.txt is there with other
// text, so a copy taken from it would fail the comparison of bytes.
TEST_P(SavedFilesTest, LoadedScoreIsListedPagedAndCopied) {
    const std::vector<std::string> kept = {"Old match", kRule, "Old card", kRule, "Old result"};
    put("old1.sct", kept);
    put("score.txt", kScoreLines);
    keys().when("SCORE FILES").type("old1\r");
    // One key for each of the two rules in the loaded file.
    keys().type("  ");
    keys().when(testing::kKeepScoreQuestion).type("y");
    keys().when("Enter Filename: ").type("copy1\r");
    keys().when("File saved as copy1.sct").type(" ");
    loadScoreFile(r.app);

    expectAllKeysUsed();
    EXPECT_EQ(bytes("copy1.sct"), textOf(kept));
    const testing::ScreenPicture& entry = r.pictures().front();
    EXPECT_EQ(entry[1 - 1].substr(0, 15), "Enter Filename:");
    EXPECT_EQ(entry[2 - 1], "without extension");
    EXPECT_EQ(entry[4 - 1], "SCORE FILES");
    // The names start on row 7 in fivedays and row 11 in fiftyover. Used as an index, namesRow is
    // already the row below, where the count stands. That count is 1 although score.txt is there
    // too, as only .sct files are listed.
    const int namesRow = fivedays() ? 7 : 11;
    EXPECT_EQ(entry[static_cast<std::size_t>(namesRow - 1)], "old1.sct");
    EXPECT_EQ(entry[static_cast<std::size_t>(namesRow)], "        1 file(s)");
    EXPECT_EQ(r.showing("Old match")[7 - 1], "Old match");
}

// Escape drops the name even though it is fully typed and the file exists.
TEST_P(SavedFilesTest, EscapeAtTheLoadEntryReturnsWithoutPaging) {
    put("old1.sct", {"Old match", kRule});
    keys().when("SCORE FILES").type("old1\x1b");
    loadScoreFile(r.app);

    expectAllKeysUsed();
    EXPECT_FALSE(r.t.screen.contains("Old match"));
}

TEST_P(SavedFilesTest, DeleteShowsHeadAndTailAndDeletesOnlyOnYes) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        testing::RecordedApp session(GetParam());
        ASSERT_TRUE(
            session.t.workspace.writeFileAtomic("old1.sct", textOf(numberedLines(13))).isOk());
        session.t.keys.when("Enter Filename: ").type("old1\r");
        session.t.keys.when("Are you sure you want to delete old1.sct").type(yes ? "y" : "n");
        if (yes) session.t.keys.when("FILE DELETED").type("k");
        deleteScoreFile(session.app);

        EXPECT_EQ(session.t.keys.keysLeft(), 0u) << session.t.screen.dump();
        EXPECT_EQ(session.t.workspace.exists("old1.sct"), !yes);
        const testing::ScreenPicture asked = session.showing("Are you sure");
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(asked[static_cast<std::size_t>(n + 4)], "Line " + std::to_string(n));
        EXPECT_EQ(asked[11 - 1], "");
        for (int n = 8; n <= 13; ++n)
            EXPECT_EQ(asked[static_cast<std::size_t>(n + 3)], "Line " + std::to_string(n));
        // Only fiftyover ends the question with a question mark.
        const std::string question = std::string("Are you sure you want to delete old1.sct") +
                                     (GetParam() == Program::kFivedays ? "" : "?");
        EXPECT_EQ(asked[20 - 1].substr(0, question.size()), question);
        if (yes) {
            // The key that leaves the notice is echoed right behind it, so the "k" typed above
            // becomes part of the row.
            EXPECT_NE(session.t.row(22).find("FILE DELETEDk"), std::string::npos);
        }
    }
}

// Fewer than eleven lines show once each; fewer than six are not a score transcript.
TEST_P(SavedFilesTest, DeleteScreenOfAShortFile) {
    put("eight.sct", numberedLines(8));
    keys().when("Enter Filename: ").type("eight\r");
    keys().when("Are you sure you want to delete").type("n");
    deleteScoreFile(r.app);
    const testing::ScreenPicture asked = r.showing("Are you sure");
    const std::vector<std::string> expected = {"Line 1", "Line 2", "Line 3", "Line 4", "Line 5",
                                               "",       "Line 6", "Line 7", "Line 8", ""};
    EXPECT_EQ(std::vector<std::string>(asked.begin() + 5, asked.begin() + 15), expected);

    // A file that is too short gets a notice in place of the question, and the file must still be
    // there afterwards.
    testing::RecordedApp shortFile(GetParam());
    ASSERT_TRUE(
        shortFile.t.workspace.writeFileAtomic("three.sct", textOf(numberedLines(3))).isOk());
    shortFile.t.keys.when("Enter Filename: ").type("three\r");
    shortFile.t.keys.when("three.sct is too short").type(" ");
    deleteScoreFile(shortFile.app);
    EXPECT_EQ(shortFile.t.keys.keysLeft(), 0u) << shortFile.t.screen.dump();
    EXPECT_TRUE(shortFile.t.workspace.exists("three.sct"));
}

TEST_P(SavedFilesTest, LatestCommentaryIsPagedAndKept) {
    put("comm.txt", {"Header", "0.1  Smith to Jones, no run", "0.2  Smith to Jones, FOUR"});
    // The three lines hold no rule, so no paging key is needed between the menu choice and the
    // offer to save.
    keys().when("2. Load Commentary file").type("1");
    keys().when("Do you want to make a save a copy of this file ").type("y");
    keys().when("Enter Filename: ").type("match1\r");
    keys().when("File saved as match1.scc").type(" ");
    commentaryFiles(r.app);

    expectAllKeysUsed();
    EXPECT_EQ(bytes("match1.scc"), bytes("comm.txt"));
    const testing::ScreenPicture& menu = r.pictures().at(0);
    EXPECT_EQ(menu[12 - 1], std::string(24, ' ') + "1. Recentmost Comm file");
    EXPECT_EQ(menu[13 - 1], std::string(24, ' ') + "2. Load Commentary file");
    EXPECT_EQ(menu[14 - 1],
              std::string(24, ' ') + (fivedays() ? "3. Back to Main Menu" : "3. Exit"));
    // The three lines stand on rows 7-9, then one empty line in fivedays and two in fiftyover.
    const testing::ScreenPicture offer = r.showing("Do you want to make a save");
    EXPECT_EQ(offer[9 - 1].substr(0, 24), "0.2  Smith to Jones, FOU");
    // The text ends on row 9, so one empty line puts the question on row 11 and two put it on row
    // 12.
    const std::size_t questionRow = fivedays() ? 11 : 12;
    EXPECT_EQ(offer[questionRow - 1].substr(0, 47),
              "Do you want to make a save a copy of this file ");
    EXPECT_EQ(r.pictures().back()[17 - 1], "File saved as match1.scc");
}

// Saving after a kept commentary copies that file, not comm.txt.
TEST_P(SavedFilesTest, KeptCommentaryIsListedPagedAndCopied) {
    // The two files differ in text, so the comparison of bytes below can tell which one was
    // copied.
    put("comm.txt", {"Latest"});
    put("old.scc", {"Old commentary"});
    keys().when("2. Load Commentary file").type("2");
    keys().when("SCORE FILES").type("old\r");
    keys().when("Do you want to make a save a copy of this file ").type("y");
    keys().when("Enter Filename: ").type("new\r");
    keys().when("File saved as new.scc").type(" ");
    commentaryFiles(r.app);

    expectAllKeysUsed();
    EXPECT_EQ(bytes("new.scc"), bytes("old.scc"));
    // The name entry shows the listing from row 6.
    const testing::ScreenPicture entry = r.showing("SCORE FILES");
    EXPECT_EQ(entry[2 - 1], "without extension");
    // Here the names start on row 11 in both programs, while the load screen for scores has them
    // on row 7 in fivedays.
    EXPECT_EQ(entry[11 - 1], "old.scc");
    EXPECT_EQ(r.showing("Old commentary")[7 - 1], "Old commentary");
}

// In "x93" the keys x and 9 are read and passed over, and 3 leaves. The other two scripts choose 2
// and then give up the name, by Escape after typing it or by Enter on an empty entry. Each must
// end the screen with no offer to save.
TEST_P(SavedFilesTest, CommentaryMenuLeavesOnThreeEscapeOrAnEmptyName) {
    for (const std::string& script :
         {std::string("x93"), std::string("2old\x1b"), std::string("2\r")}) {
        testing::RecordedApp session(GetParam());
        ASSERT_TRUE(session.t.workspace.writeFileAtomic("old.scc", "Old commentary\r\n").isOk());
        session.t.keys.type(script);
        commentaryFiles(session.app);
        EXPECT_EQ(session.t.keys.keysLeft(), 0u) << session.t.screen.dump();
        EXPECT_FALSE(session.t.screen.contains("Do you want"));
    }
}

// Runs each TEST_P above once for each program. The KeptNameTest cases are plain tests and run
// just once, since the rule for names takes no program.
INSTANTIATE_TEST_SUITE_P(BothPrograms, SavedFilesTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
