/*
 * Checks the help pages both as data and as shown to a user. helpPages gives the lines and prompt
 * rows, while showHelp draws them and waits for a key after each of the three pages. A keyboard
 * wrapper copies the screen at every wait, because a page is gone once the next is drawn. The
 * scripted keys are tied to text on the screen, so they must be queued in page order.
 */
#include "shell/help.h"

#include <gtest/gtest.h>

#include "program_case_name.h"
#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

class HelpTest : public ::testing::TestWithParam<Program> {};

TEST_P(HelpTest, EveryLineFitsEightyColumnsAndNoPageScrolls) {
    ScriptedApp t(GetParam());
    for (const HelpPage& page : helpPages(t.app)) {
        // Both limits stay one short of the screen's 25 rows and 80 columns, since filling the
        // last one could wrap or scroll.
        EXPECT_LE(page.lines.size(), 24u);
        for (const std::string& line : page.lines)
            EXPECT_LE(line.size(), 79u) << line;
    }
}

TEST_P(HelpTest, ShowsItsTwoPagesAndThenTheKeysPageEachEndedByAKey) {
    ScriptedApp t(GetParam());
    bool fivedays = GetParam() == Program::kFivedays;
    t.keys.when("Press any key to continue").type("a");
    t.keys.when("IMPORTANT").type("b");
    t.keys.when("THE KEYS").type("c");
    // The screen at each key wait.
    struct Snapshot : Keyboard {
        explicit Snapshot(ScriptedApp& t) : t(t) {}
        std::string waitKey() override {
            // Copies the screen before asking for the key, so the snapshot holds the page without
            // the key's echo.
            shown.push_back(t.screen);
            return t.keys.waitKey();
        }
        std::string pollKey() override { return t.keys.pollKey(); }
        bool waitForKey(double s) override { return t.keys.waitForKey(s); }
        ScriptedApp& t;
        std::vector<Screen> shown;
    } snapshot(t);
    // A second App over the same screen, clock and workspace, with the wrapper in place of the
    // plain scripted keys; showHelp has to run on this one for the snapshots to be taken.
    App app(t.screen, snapshot, t.clock, t.workspace, t.random, GetParam());
    showHelp(app);

    std::vector<HelpPage> pages = helpPages(app);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(snapshot.shown.size(), 3u);
    EXPECT_EQ(t.keys.keysLeft(), 0u);
    int promptRow = fivedays ? 24 : 22;
    EXPECT_EQ(pages[0].promptRow, promptRow);
    const std::string firstPage = snapshot.shown[0].dump();
    EXPECT_NE(firstPage.find("THE TOLLERVANEWICKERY v 5.3\n"), std::string::npos);
    EXPECT_NE(firstPage.find(fivedays ? "\n.SCT, you will asked" : "\n.SRC, you will asked"),
              std::string::npos);
    // The prompt stands centred on its row.
    std::size_t rowStart = 0;
    // Skips promptRow - 1 line ends: for row 24 that is 23 of them, which leaves rowStart at the
    // first character of row 24.
    for (int row = 1; row < promptRow; ++row)
        rowStart = firstPage.find('\n', rowStart) + 1;
    // The prompt has 25 characters, so (80 - 25) / 2 gives 27 spaces before it, and 27 + 25 = 52
    // characters are compared.
    EXPECT_EQ(firstPage.substr(rowStart, 52), std::string(27, ' ') + "Press any key to continue");
    const Screen& second = snapshot.shown[1];
    EXPECT_EQ(second.rowText(1).substr(0, 40), "QUENBRADOWICK'S TOLLERVANEWICKERY v 5.3 ");
    EXPECT_EQ(second.rowText(fivedays ? 4 : 8).substr(0, 9), "IMPORTANT");
    const Screen& keys = snapshot.shown[2];
    EXPECT_EQ(keys.rowText(1).substr(0, 28), "THE TOLLERVANEWICKERY v 5.3 ");
    EXPECT_EQ(keys.rowText(2).substr(0, 9), "THE KEYS ");
    EXPECT_EQ(keys.rowText(24),
              std::string(27, ' ') + "Press any key to continue" + std::string(28, ' '));
    // The echoed key lands right after the prompt, at offset 27 + 25 = 52. It is read from the
    // live screen, as the snapshot was taken before the echo.
    EXPECT_EQ(t.screen.rowText(24).substr(52, 1), "c");

    // The second page ends without a prompt: its key is written after its last line.
    t.keys.type("b");
    showTextPage(app, pages[1]);
    EXPECT_EQ(t.screen.rowText(fivedays ? 21 : 22).substr(76, 1), "b");
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, HelpTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
