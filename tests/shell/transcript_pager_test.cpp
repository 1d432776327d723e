/*
 * Checks how score cards and commentary are cut into screen pages in the two programs. Lines are
 * handed to pageScoreTranscript() or pageCommentary() with the answers to the pauses already
 * queued. The recorded pictures hold the screen at the pauses, while the text after the last pause
 * is read from the live screen. Keys left over tell whether the pager stopped early. Made-up overs
 * test single rules, and a golden transcript tests them together.
 */
#include "shell/transcript_pager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/text_forms.h"
#include "program_case_name.h"
#include "screen_watch.h"

namespace tv {
namespace {

using Page = testing::ScreenPicture;

// The divider line of a transcript. The pagers treat it as a place to pause and never print it.
const std::string kSectionRule = std::string(37, ' ') + "-X-";

using Pager = testing::RecordedApp;

// The last row with text above the prompt row.
std::string lastShown(const Page& page) {
    // Row 24 holds the prompt, so the search starts one row above it. A page with no text gives an
    // empty string.
    for (int r = 23; r >= 1; --r) {
        if (!page[static_cast<std::size_t>(r - 1)].empty())
            return page[static_cast<std::size_t>(r - 1)];
    }
    return {};
}

// Gives the index of the first page with the text, or pages.size() when there is none, so callers
// must check the result before using it as an index.
std::size_t pageHolding(const std::vector<Page>& pages, const std::string& text) {
    for (std::size_t n = 0; n < pages.size(); ++n) {
        for (const std::string& row : pages[n]) {
            if (row.find(text) != std::string::npos) return n;
        }
    }
    return pages.size();
}

// The bytes pass through the workspace so that its readLines() does the splitting into lines. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::string> goldenCommentary(Workspace& workspace) {
    std::ifstream in(std::string(SOURCE_DIR) + "/tests/e2e/golden/comm.txt", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(workspace.writeFileAtomic("golden.txt", bytes).isOk());
    std::vector<std::string> lines;
    EXPECT_TRUE(workspace.readLines("golden.txt", lines).isOk());
    return lines;
}

// Over n of a made-up innings: six balls, the summary, and the empty lines around it.
std::vector<std::string> overLines(int over) {
    std::vector<std::string> lines;
    for (int ball = 1; ball <= 6; ++ball) {
        // Overs are numbered from 0 in the ball labels but from 1 in the summary: overLines(1)
        // gives balls 0.1 to 0.6 and then "End of over 1".
        lines.push_back(std::to_string(over - 1) + "." + std::to_string(ball) +
                        "  Smith to Jones, no run");
    }
    lines.push_back("");
    lines.push_back("         End of over " + std::to_string(over) + "  (0 runs)");
    lines.push_back("         GRIMSBY              0/0");
    lines.push_back("         Smith         1.0-0-0-0");
    lines.push_back("         Jones         0(6b)");
    lines.push_back("         Brown         0(0b)");
    lines.push_back("");
    return lines;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Carries no state of its own; it exists so that the tests below run once for each program.
class BothProgramsPagerTest : public ::testing::TestWithParam<Program> {};

TEST_P(BothProgramsPagerTest, ScorePagerPausesAtEveryRuleWithoutShowingIt) {
    Pager p(GetParam());
    // One key for each of the two rules. The text after the last rule brings no further pause.
    p.t.keys.type("  ");
    pageScoreTranscript(p.app, {"Date: 06-15-1996", "ENGLAND vs AUSTRALIA", kSectionRule, "Batting",
                                "Smith 10", kSectionRule, "Result"});

    ASSERT_EQ(p.pictures().size(), 2u);
    // The first page starts at row 7, and later pages at row 1.
    EXPECT_EQ(p.row(0, 7), "Date: 06-15-1996");
    EXPECT_EQ(p.row(0, 8), "ENGLAND vs AUSTRALIA");
    EXPECT_EQ(p.row(0, 9), "");
    EXPECT_EQ(p.row(0, 24), std::string(24, ' ') + std::string(kPagerPrompt));
    EXPECT_EQ(p.row(1, 1), "Batting");
    EXPECT_EQ(p.row(1, 2), "Smith 10");
    EXPECT_EQ(p.row(1, 3), "");
    // The last part is never followed by a pause, so it is in no picture and has to be read from
    // the live screen.
    EXPECT_EQ(p.t.row(1).substr(0, 6), "Result");
    EXPECT_FALSE(p.t.screen.contains("-X-"));
    EXPECT_EQ(p.t.keys.keysLeft(), 0u);
}

TEST_P(BothProgramsPagerTest, ScorePagerStopsOnEscapeWithTheScreenCleared) {
    Pager p(GetParam());
    // The space after ESC is bait: one key left at the end proves that the pager returned at the
    // first pause instead of asking again.
    p.t.keys.press(keys::kEscape).type(" ");
    pageScoreTranscript(p.app, {"Card", kSectionRule, "Bowling", kSectionRule, "Result"});

    EXPECT_EQ(p.pictures().size(), 1u);
    EXPECT_EQ(p.t.keys.keysLeft(), 1u);
    EXPECT_FALSE(p.t.screen.contains("Bowling"));
    // A dump made of nothing but line ends means that every row is blank.
    EXPECT_EQ(p.t.screen.dump().find_first_not_of('\n'), std::string::npos);
}

// Once the first over has ended, each over's balls and summary make one page, the empty line
// closing the summary its last line.
TEST_P(BothProgramsPagerTest, CommentaryPagerShowsOneOverToAPage) {
    Pager p(GetParam());
    // The three pauses come at the header's rule, after over 1 and after over 2. Over 3 then stays
    // on the live screen.
    p.t.keys.type("   ");
    pageCommentary(
        p.app,
        joined({{"Date: 06-15-1996", kSectionRule}, overLines(1), overLines(2), overLines(3)}));

    ASSERT_EQ(p.pictures().size(), 3u);
    EXPECT_EQ(p.row(0, 7), "Date: 06-15-1996");
    for (std::size_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> over = overLines(static_cast<int>(n));
        for (std::size_t i = 0; i < over.size(); ++i)
            EXPECT_EQ(p.row(n, static_cast<int>(i) + 1), trimmed(over[i]));
        EXPECT_EQ(lastShown(p.pictures()[n]), "         Brown         0(0b)");
    }
    EXPECT_EQ(p.t.row(1).substr(0, 23), "2.1  Smith to Jones, no");
    EXPECT_FALSE(p.t.screen.contains("-X-"));
}

TEST_P(BothProgramsPagerTest, CommentaryPagerPausesBeforeTheScreenFills) {
    Pager p(GetParam());
    std::vector<std::string> lines;
    for (int n = 1; n <= 40; ++n)
        lines.push_back("line " + std::to_string(n));
    p.t.keys.type("  ");
    pageCommentary(p.app, lines);

    // Rows 7-22 on the first page, 1-22 on the next.
    ASSERT_EQ(p.pictures().size(), 2u);
    EXPECT_EQ(p.row(0, 22), "line 16");
    EXPECT_EQ(p.row(0, 23), "");
    EXPECT_EQ(p.row(1, 1), "line 17");
    EXPECT_EQ(p.row(1, 22), "line 38");
    EXPECT_EQ(p.t.row(1).substr(0, 8), "line 39 ");
}

TEST_P(BothProgramsPagerTest, CommentaryPagerStopsOnEscape) {
    Pager p(GetParam());
    p.t.keys.press(keys::kEscape).type(" ");
    pageCommentary(p.app, joined({{"Header", kSectionRule}, overLines(1)}));

    EXPECT_EQ(p.pictures().size(), 1u);
    EXPECT_EQ(p.t.keys.keysLeft(), 1u);
    EXPECT_EQ(p.t.screen.dump().find_first_not_of('\n'), std::string::npos);
}

// fivedays wraps a long line under its second word, fiftyover from the first column.
TEST_P(BothProgramsPagerTest, CommentaryPagerWrapsLongLines) {
    Pager p(GetParam());
    std::string words;
    // Each " great" has 6 characters, so the loop stops at 15 of them, exactly 90. With the 21
    // characters before them the line has 111, too long for one row.
    while (words.size() < 90)
        words += " great";
    pageCommentary(p.app, {"12.3  Smith to Jones," + words + "   "});

    const bool fivedays = GetParam() == Program::kFivedays;
    EXPECT_EQ(p.t.row(7).substr(0, 12), "12.3  Smith ");
    // The 6 blanks match the width of "12.3  ", which puts the continuation under "Smith".
    EXPECT_EQ(p.t.row(8).substr(0, 13), fivedays ? "      great g" : "great great g");
    // The text takes rows 7 and 8 and the cursor waits on row 9, so the trailing blanks made no
    // row of their own.
    EXPECT_EQ(p.t.screen.row(), 9);
}

// Paging the golden transcript: an over to a page, the lunch break inside its over's page in
// fivedays only, no rule shown and the screen never filled past row 23.
TEST_P(BothProgramsPagerTest, GoldenCommentaryPagesOverByOver) {
    Pager p(GetParam());
    std::vector<std::string> lines = goldenCommentary(p.t.workspace);
    // Far more keys than there are pages; the surplus is harmless because this test does not count
    // the keys left.
    for (int n = 0; n < 2000; ++n)
        p.t.keys.type(" ");
    pageCommentary(p.app, lines);

    const std::vector<Page>& pages = p.pictures();
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(p.row(0, 7), "Date: 06-15-1996");
    EXPECT_EQ(p.row(1, 1), "");
    EXPECT_EQ(p.row(1, 2).substr(0, 17), "0.1  Aldersey to ");
    EXPECT_EQ(lastShown(pages[1]), "         Brody McAllister      0(0b)");
    EXPECT_EQ(p.row(2, 1).substr(0, 19), "1.1  Cottingham to ");
    for (const Page& page : pages) {
        // A picture is taken at a pause, so the prompt must stand on row 24 of each one, with row
        // 25 untouched.
        EXPECT_EQ(page[24 - 1], std::string(24, ' ') + std::string(kPagerPrompt));
        EXPECT_EQ(page[25 - 1], "");
        for (const std::string& row : page)
            EXPECT_EQ(row.find("-X-"), std::string::npos);
    }
    const std::size_t lunch = pageHolding(pages, "LUNCH: DAY 1 of 5");
    ASSERT_LT(lunch, pages.size());
    // fivedays goes on past the break to the batsmen's lines that close the over, while fiftyover
    // ends the page earlier, at a bowler's line.
    EXPECT_EQ(lastShown(pages[lunch]), GetParam() == Program::kFivedays
                                           ? "         Jack Wollaston       83(88b 14X4 2X6)"
                                           : "         Harry Blackwood      1.0-0-4-0");
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BothProgramsPagerTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

// fivedays restarts its count at any line holding "tea", such as the overthrow phrase.
TEST(CommentaryPagerTest, WordsHoldingTeaRestartTheCountInFivedaysOnly) {
    // The "tea" here sits inside "instead". fivedays counts from that line and pauses with the
    // sixth line, ball 0.5, on the screen, leaving 0.6 for the next page. fiftyover meets neither
    // an over's end nor a full screen in seven lines and does not pause.
    const std::vector<std::string> lines = {
        "0.1  Smith to Jones, two runs, Overthrow by Brown instead of 1 they get 2",
        "0.2  Smith to Jones, no ball , no run",
        "0.2  Smith to Jones, no run",
        "0.3  Smith to Jones, no run",
        "0.4  Smith to Jones, no run",
        "0.5  Smith to Jones, no run",
        "0.6  Smith to Jones, no run",
    };
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        Pager p(program);
        p.t.keys.type(" ");
        pageCommentary(p.app, lines);
        if (program == Program::kFivedays) {
            ASSERT_EQ(p.pictures().size(), 1u);
            EXPECT_EQ(lastShown(p.pictures()[0]), "0.5  Smith to Jones, no run");
            EXPECT_EQ(p.t.row(1).substr(0, 27), "0.6  Smith to Jones, no run");
        } else {
            EXPECT_EQ(p.pictures().size(), 0u);
        }
    }
}

// "q" at a pause skips to the next end of a day, an innings or the match in fivedays; "Q" and
// fiftyover's "q" only turn the page.
TEST(CommentaryPagerTest, LowerCaseQSkipsToTheEndOfTheDayInFivedaysOnly) {
    struct Case {
        Program program;
        const char* key;
        const char* nextPage;
    };
    const Case cases[] = {
        {Program::kFivedays, "q", "         END OF DAY 1"},
        {Program::kFivedays, "Q", "1.1  Cottingham to McAllister, no run"},
        {Program::kFiftyover, "q", "1.1  Cottingham to McAllister, no run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Pager p(c.program);
        std::vector<std::string> lines = goldenCommentary(p.t.workspace);
        // The first space leaves the header page, the tested key answers the pause after the first
        // over, the next space leaves the page that key led to, and ESC ends at the fourth pause.
        // The page to examine is therefore picture 2.
        p.t.keys.type(" ").type(c.key).type(" ").press(keys::kEscape);
        pageCommentary(p.app, lines);

        ASSERT_EQ(p.pictures().size(), 4u);
        EXPECT_EQ(p.row(2, 1).substr(0, std::string(c.nextPage).size()), c.nextPage);
    }
}

TEST(CommentaryPagerTest, SkipThatFindsNoEndShowsTheLastLine) {
    Pager p(Program::kFivedays);
    // The q is given at the header's rule. With no end of day, innings or match ahead, the skip
    // runs through the remaining lines and leaves just the last one, at row 1.
    p.t.keys.type("q");
    pageCommentary(p.app, {"Header", kSectionRule, "0.1  Smith to Jones", "0.2  Smith to Jones",
                           "0.3  Smith to Jones"});

    EXPECT_EQ(p.pictures().size(), 1u);
    EXPECT_EQ(p.t.row(1).substr(0, 20), "0.3  Smith to Jones ");
    EXPECT_FALSE(p.t.screen.contains("0.2"));
}

TEST(CommentaryPagerTest, EndOfMatchStartsAFreshScreenInFivedays) {
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        Pager p(program);
        pageCommentary(p.app, {"Last ball", " ", "END OF MATCH", "Thats yet another draw"});
        const bool fivedays = program == Program::kFivedays;
        // fiftyover keeps writing down the first page, which starts at row 7, so its row 1 stays
        // empty and "Last ball" is still visible.
        EXPECT_EQ(trimmed(p.t.row(1)), fivedays ? "END OF MATCH" : "");
        EXPECT_EQ(p.t.screen.contains("Last ball"), !fivedays);
    }
}

}  // namespace
}  // namespace tv
