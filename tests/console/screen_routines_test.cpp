/*
 * Runs the screen routines on an in-memory Screen and checks text, colours, cursor and what was
 * visible while the program waited. RecordedApp builds a complete App around scripted parts for
 * each case. A test hands over its keys first, places the cursor if the routine depends on it, and
 * then makes the call. RecordingKeyboard copies the screen at each wait, so a prompt that is wiped
 * before the call returns can still be examined in seen, while screen shows what was left behind.
 */
#include "console/screen_routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437_chars.h"
#include "platform/scripted.h"

namespace tv {
namespace {

// Hands out the given keys and keeps a picture of the screen at every wait, so a test can see
// what the user saw while the program waited.
class RecordingKeyboard : public Keyboard {
  public:
    explicit RecordingKeyboard(const Screen& screen) : screen_(screen) {}

    // Replaces the list without rewinding next_, so it belongs before the first wait.
    void give(std::vector<std::string> keys) { keys_ = std::move(keys); }
    std::string waitKey() override {
        // Copied before the key is looked up, so each picture shows the effect of the earlier keys
        // only, and a wait that finds no key left is recorded too.
        seen.push_back(screen_);
        // Throwing ends a routine that asks for more keys than planned; an empty answer could keep
        // a prompt loop turning forever.
        if (next_ == keys_.size()) throw std::runtime_error("waits for a key the test has not got");
        return keys_[next_++];
    }
    std::string pollKey() override { return ""; }
    // Answers at once that no key came, so a timed pause takes no real time yet still leaves a
    // picture.
    bool waitForKey(double) override {
        seen.push_back(screen_);
        return false;
    }
    // Zero means that the routine read every key it was given.
    std::size_t keysLeft() const { return keys_.size() - next_; }

    // Whole copies, oldest first, which later drawing cannot change.
    std::vector<Screen> seen;

  private:
    // A reference, so each wait copies the screen as it is at that moment; the screen must outlive
    // the keyboard.
    const Screen& screen_;
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
};

struct RecordedApp {
    explicit RecordedApp(Program program = Program::kFivedays)
        : app(screen, keys, clock, workspace, random, program) {}

    // Members are built in the order they are declared, and the later ones use the earlier: keys
    // needs screen, clock needs keys, workspace needs the directory's path. App comes last, so it
    // is also destroyed first.
    ScratchDirectory directory;
    Screen screen;
    RecordingKeyboard keys{screen};
    ScriptedClock clock{keys};
    Workspace workspace{directory.path()};
    Random random{1};
    App app;
};

char at(const Screen& screen, int row, int column) {
    return static_cast<char>(screen.cell(row, column).ch);
}

TEST(PrintCentredTest, HalvesGoToTheEvenColumn) {
    struct Case {
        int length;
        int column;
    };
    // The start column is (80 - length) / 2, with halves going to the even number: length 19 gives
    // 30.5 and so 30, 21 gives 29.5 and also 30, 23 gives 28.5 and so 28. Length 79 gives 0.5,
    // which goes to 0, and the text then starts in column 1.
    for (Case c : {Case{19, 30}, Case{20, 30}, Case{21, 30}, Case{23, 28}, Case{79, 1}}) {
        RecordedApp t;
        std::string text(static_cast<std::size_t>(c.length), 'a');
        printCentred(t.app, text, 12);
        std::string row = t.screen.rowText(12);
        // Columns count from one and string positions from zero: 19 letters from column 30 fill
        // positions 29 to 47.
        EXPECT_EQ(row.find('a'), static_cast<std::size_t>(c.column - 1)) << c.length;
        EXPECT_EQ(row.find_last_of('a'), static_cast<std::size_t>(c.column + c.length - 2))
            << c.length;
    }
}

// The same sum, (80 - 0) / 2, places the cursor even though nothing is written.
TEST(PrintCentredTest, EmptyTextLeavesCursorInColumn40) {
    RecordedApp t;
    printCentred(t.app, "", 7);
    EXPECT_EQ(t.screen.row(), 7);
    EXPECT_EQ(t.screen.column(), 40);
}

TEST(ClearRowTest, BlanksTheRowInTheCurrentColours) {
    RecordedApp t;
    writeAt(t.app, 21, 5, "Old prompt");
    setReverseColours(t.app);
    clearRow(t.app, 21);
    EXPECT_EQ(t.screen.rowText(21), std::string(80, ' '));
    // Column 80 shows that the blanks reach the last cell, in the reversed colours 0 on 7 and not
    // those of the old prompt.
    EXPECT_EQ(t.screen.cell(21, 80), (Screen::Cell{' ', 0, 7}));
}

TEST(TitleBoxTest, SixLinesWithTheAuthorInCapitals) {
    RecordedApp t;
    t.app.authorName = "Quenbradowick";
    drawTitleBox(t.app);
    const std::string edge(23, kBoxHorizontal);
    const std::string bar(1, kBoxVertical);
    const std::string expected[] = {
        kBoxTopLeft + edge + kBoxTopRight,     bar + " THE TOLLERVANEWICKERY " + bar,
        bar + "      Version 5.2      " + bar, bar + "     Programmed by     " + bar,
        bar + "     QUENBRADOWICK     " + bar, kBoxBottomLeft + edge + kBoxBottomRight,
    };
    for (int row = 1; row <= 6; ++row) {
        // The box is 25 columns wide; the 26th is compared too, so that nothing may spill past the
        // right edge.
        EXPECT_EQ(t.screen.rowText(row).substr(0, 26), expected[row - 1] + " ") << row;
    }
    EXPECT_EQ(t.screen.row(), 7);
    EXPECT_EQ(t.screen.column(), 1);
}

// Wherever and in whatever colours it is drawn, the box leaves the screen as writing its six
// lines one after the other, each ended by a line break, would.
struct TitleBoxCase {
    const char* name;
    int row;
    int fg;
    int bg;
    std::string author;
};

// Draws the box on one screen and writes the same lines by hand on a second one prepared alike,
// then compares the two.
class TitleBoxPlacementTest : public ::testing::TestWithParam<TitleBoxCase> {};

TEST_P(TitleBoxPlacementTest, LeavesTheScreenAsWritingItsLinesWould) {
    const TitleBoxCase& c = GetParam();
    RecordedApp t;
    Screen expected;
    // Both screens start alike. The text on row 25 makes a scroll visible, and starting in column
    // 30 shows that the box returns to column 1 by itself.
    for (Screen* screen : {&t.screen, &expected}) {
        screen->locate(25, 1);
        screen->write("the last row, which a box low on the screen scrolls up");
        screen->setColours(c.fg, c.bg);
        screen->locate(c.row, 30);
    }
    t.app.authorName = c.author;
    drawTitleBox(t.app);

    const std::string edge(23, kBoxHorizontal);
    const std::string bar(1, kBoxVertical);
    std::string capitals = c.author;
    // Only a to z are raised, independent of the locale.
    for (char& ch : capitals)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    expected.locate(c.row, 1);
    for (const std::string& line :
         {kBoxTopLeft + edge + kBoxTopRight, bar + " THE TOLLERVANEWICKERY " + bar,
          bar + "      Version 5.2      " + bar, bar + "     Programmed by     " + bar,
          bar + "     " + capitals + "     " + bar, kBoxBottomLeft + edge + kBoxBottomRight}) {
        expected.write(line);
        expected.newLine();
    }
    // Comparing every cell with its colours also catches stray marks outside the box.
    for (int r = 1; r <= Screen::kRows; ++r) {
        for (int col = 1; col <= Screen::kColumns; ++col)
            ASSERT_EQ(t.screen.cell(r, col), expected.cell(r, col)) << r << "," << col;
    }
    EXPECT_EQ(t.screen.row(), expected.row());
    EXPECT_EQ(t.screen.column(), expected.column());
    EXPECT_EQ(t.screen.foreground(), expected.foreground());
    EXPECT_EQ(t.screen.background(), expected.background());
}

// From row 19 the six lines end on row 24 and the cursor rests on row 25; from row 22 they run
// past the bottom. The author's line is the name plus 12 characters of padding and bars: 68
// letters fill exactly 80 columns, 75 letters make 87 and wrap, and a two-letter name pulls the
// right bar inwards.
INSTANTIATE_TEST_SUITE_P(
    Places, TitleBoxPlacementTest,
    ::testing::Values(TitleBoxCase{"AtTheTopInNormalColours", 1, 7, 0, "Quenbradowick"},
                      TitleBoxCase{"LowestWithoutScrolling", 19, 7, 0, "Quenbradowick"},
                      TitleBoxCase{"LowEnoughToScroll", 22, 7, 0, "Quenbradowick"},
                      TitleBoxCase{"InReverseColours", 4, 0, 7, "Quenbradowick"},
                      TitleBoxCase{"WithAShortAuthor", 2, 7, 0, "al"},
                      TitleBoxCase{"WithAnAuthorFillingTheRow", 2, 7, 0, std::string(68, 'w')},
                      TitleBoxCase{"WithAnAuthorPastTheRow", 2, 7, 0, std::string(75, 'w')}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer is 1 for yes and -1 for no, and the key is shown as a capital whichever case was
// typed.
struct YesNoCase {
    Program program;
    std::string answerKey;
    int answer;
    char shown;
};

// With the cursor at row 22, column 32: the prompt takes columns 33-38 and the key column 40.
TEST(AskYesNoTest, IgnoresOtherKeysAndLeavesTheAnswerShown) {
    // None of these may count as an answer; Enter and Escape do not pick a default.
    const std::vector<std::string> ignored = {"q", keys::kUp, "1", keys::kEnter, keys::kEscape};
    const YesNoCase cases[] = {
        {Program::kFivedays, "y", 1, 'Y'},
        {Program::kFivedays, "N", -1, 'N'},
        {Program::kFiftyover, "n", -1, 'N'},
        {Program::kFiftyover, "Y", 1, 'Y'},
    };
    for (const YesNoCase& c : cases) {
        RecordedApp t(c.program);
        std::vector<std::string> keys = ignored;
        keys.push_back(c.answerKey);
        t.keys.give(keys);
        t.screen.locate(22, 32);

        EXPECT_EQ(askYesNo(t.app), c.answer) << c.answerKey;

        EXPECT_EQ(t.keys.keysLeft(), 0u);
        // Position 31 is column 32, where the prompt began: eight characters of prompt, the answer
        // in column 40 and a blank in column 41.
        EXPECT_EQ(t.screen.rowText(22).substr(31, 10), std::string(" [Y/N]? ") + c.shown + " ");
        EXPECT_EQ(t.screen.row(), 22);
        EXPECT_EQ(t.screen.column(), 42);
        EXPECT_FALSE(t.screen.cursorVisible());
        // At each wait the cursor must be visible and back on column 40, also after an echoed key
        // has been written there.
        for (const Screen& seen : t.keys.seen) {
            EXPECT_EQ(seen.row(), 22);
            EXPECT_EQ(seen.column(), 40);
            EXPECT_TRUE(seen.cursorVisible());
        }
    }
}

TEST(AskYesNoTest, FivedaysShowsOnlyTheAcceptedKey) {
    RecordedApp t(Program::kFivedays);
    t.keys.give({"q", keys::kUp, "y"});
    t.screen.locate(22, 32);
    askYesNo(t.app);
    // The third picture is taken before the y is handed over, so column 40 is still blank in all
    // three.
    ASSERT_EQ(t.keys.seen.size(), 3u);
    for (const Screen& seen : t.keys.seen)
        EXPECT_EQ(at(seen, 22, 40), ' ');
}

TEST(AskYesNoTest, FiftyoverEchoesEveryKeyInCapitals) {
    RecordedApp t(Program::kFiftyover);
    t.keys.give({"q", keys::kUp, "1", "y"});
    t.screen.locate(22, 32);
    askYesNo(t.app);
    ASSERT_EQ(t.keys.seen.size(), 4u);
    // An extended key shows its scan code: up is NUL then "H".
    const char shownBefore[] = {' ', 'Q', 'H', '1'};
    // Picture i shows the echo of the key before it, so the first is blank and the accepted y
    // appears in none.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(at(t.keys.seen[i], 22, 40), shownBefore[i]) << i;
}

TEST(ConfirmQuitTest, AsksOnRow23AndSetsTheFlagOnlyOnYes) {
    struct Case {
        std::string key;
        int flagBefore;
        int flagAfter;
    };
    // Starting from -1 shows that a no leaves the flag untouched instead of setting it to 0.
    for (const Case& c : {Case{"n", 0, 0}, Case{"N", -1, -1}, Case{"y", 0, 1}}) {
        RecordedApp t;
        t.keys.give({c.key});
        int quitFlag = c.flagBefore;
        confirmQuit(t.app, quitFlag);
        EXPECT_EQ(quitFlag, c.flagAfter) << c.key;

        const Screen& asked = t.keys.seen.at(0);
        EXPECT_EQ(asked.rowText(23).substr(22, 33), "Do you really want to quit [Y/N]?");
        // The question has its own colours, 4 on 8; afterwards both the cleared row and later
        // writing must be back at 7 on 0.
        EXPECT_EQ(asked.cell(23, 23), (Screen::Cell{'D', 4, 8}));
        EXPECT_EQ(t.screen.rowText(23), std::string(80, ' '));
        EXPECT_EQ(t.screen.cell(23, 23), (Screen::Cell{' ', 7, 0}));
        EXPECT_EQ(t.screen.foreground(), 7);
        EXPECT_EQ(t.screen.background(), 0);
    }
}

// Control leaves by an exception, so nothing after the call in the caller runs.
TEST(ReturnToMainMenuTest, AbandonsTheCaller) {
    EXPECT_THROW(returnToMainMenu(), ReturnToMainMenu);
}

TEST(ReportFailureTest, ShowsTheMessageUntilAKeyThenClearsRow24) {
    RecordedApp t;
    t.keys.give({" "});
    // A message of 100 characters is cut to 79, which leaves column 80 blank.
    reportFailure(t.app, Status::ioError(std::string(100, 'x')));
    ASSERT_EQ(t.keys.seen.size(), 1u);
    EXPECT_EQ(t.keys.seen[0].rowText(24), std::string(79, 'x') + " ");
    EXPECT_EQ(t.screen.rowText(24), std::string(80, ' '));
}

TEST(ShowNoticeTest, HoldsTheNoticeForThePauseThenClearsRow24) {
    // No keys are given, so a notice that waited for one would throw.
    RecordedApp t;
    showNotice(t.app, "Disk full", 2.0);
    EXPECT_EQ(t.clock.pauses(), std::vector<double>{2.0});
    ASSERT_EQ(t.keys.seen.size(), 1u);
    // Nine characters give (80 - 9) / 2 = 35.5, which goes to the even column 36, position 35.
    EXPECT_EQ(t.keys.seen[0].rowText(24).substr(35, 10), "Disk full ");
    EXPECT_EQ(t.screen.rowText(24), std::string(80, ' '));
}

TEST(NoticeRowTest, NoticeStandsAloneOnTheRowWhateverStoodThere) {
    struct Case {
        const char* what;
        std::function<void(App&)> show;
    };
    const Case cases[] = {
        {"failure", [](App& app) { reportFailure(app, Status::notFound("File not found")); }},
        {"notice", [](App& app) { showNotice(app, "File not found", 2.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedApp t;
        t.keys.give({" "});
        // Puts longer-standing text on row 24 first; any of it left beside the notice would fail
        // the comparison of the full row.
        showCreditLine(t.app);
        c.show(t.app);
        ASSERT_EQ(t.keys.seen.size(), 1u);
        // Centred: (80 - 14) / 2 = 33.
        EXPECT_EQ(t.keys.seen[0].rowText(24),
                  std::string(32, ' ') + "File not found" + std::string(34, ' '));
    }
}

}  // namespace
}  // namespace tv
