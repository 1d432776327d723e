/*
 * Pins down how players are named in the commentary and how long commentary text is broken across
 * the screen. The name tests build up from the last word of a name, through the form with an
 * initial, to commentaryName, which picks a form by looking for the same last name among both
 * sides, and giveShortNames, which stores the result on the cards. The program matters too, as the
 * two differ on when a shared name keeps its initial. The wrapping tests print words of known
 * length, so the column at which each break falls can be worked out by hand.
 */
#include "commentary/name_forms.h"

#include <gtest/gtest.h>

#include "console/text_forms.h"
#include "platform/screen.h"

namespace tv {
namespace {

TEST(LastWordTest, IsWhatFollowsTheLastBlank) {
    EXPECT_EQ(lastWord(std::string_view("Mary Ann de Silva")), "Silva");
    EXPECT_EQ(lastWord(std::string_view("Tolliver")), "Tolliver");
    EXPECT_EQ(lastWord(std::string_view("")), "");
}

TEST(LastWordTest, RemovesTheCallersTrailingBlanks) {
    // A non-const string is trimmed in place, so the caller's variable changes as well as the
    // result being returned.
    std::string name = "Tom Hardwick        ";
    EXPECT_EQ(lastWord(name), "Hardwick");
    EXPECT_EQ(name, "Tom Hardwick");

    // A name of nothing but blanks is trimmed away completely and gives an empty word.
    std::string blank = "    ";
    EXPECT_EQ(lastWord(blank), "");
    EXPECT_EQ(blank, "");
}

TEST(LastWordTest, ReadOnlyFormIgnoresTrailingBlanks) {
    // The const matters: it selects the form that cannot trim the caller's string.
    const std::string name = "Tom Hardwick   ";
    EXPECT_EQ(lastWord(name), "Hardwick");
}

TEST(InitialNameTest, KeepsTheInitialOnlyForShortLastNames) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Up to 8 letters the last name gets an initial, 9 or 10 letters stand alone, and from 11 the
    // first five and last four are joined by an apostrophe: "Quillfordya" becomes "Quill" + "'" +
    // "rdya". No result here is longer than 10 characters. A name without a blank supplies its own
    // initial.
    const Case cases[] = {
        {"Tom Hardwick", "T Hardwick"},          // 8 characters
        {"Tom Hardwick        ", "T Hardwick"},  // the padded field
        {"Tolliver", "T Tolliver"},              // no blank
        {"Sam Quillford", "Quillford"},          // 9
        {"Sam Quillfordy", "Quillfordy"},        // 10
        {"Sam Quillfordya", "Quill'rdya"},       // 11
        {"Jon Pemberthwaite", "Pembe'aite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialName(c.name), c.expected);
    }
}

MatchNames matchWith(std::initializer_list<std::pair<int, const char*>> batting,
                     std::initializer_list<std::pair<int, const char*>> bowling) {
    MatchNames names;
    // Positions run from 1 to 11; index 0 is left unused. The number is joined to the word without
    // a blank, so the last words "Player3" and "Fielder3" stay distinct and no filler name is
    // shared by accident.
    for (int i = 1; i <= 11; ++i) {
        names.batting[i] = "Bat Player" + std::to_string(i);
        names.bowling[i] = "Bowl Fielder" + std::to_string(i);
    }
    // Named players replace the fillers, so a test lists only those it cares about.
    for (auto [i, name] : batting)
        names.batting[i] = name;
    for (auto [i, name] : bowling)
        names.bowling[i] = name;
    return names;
}

TEST(CommentaryNameTest, NameWithoutBlankIsItsOwnLastWord) {
    MatchNames alone = matchWith({{1, "Tolliver"}}, {});
    MatchNames shared = matchWith({{1, "Tolliver"}}, {{6, "Tolliver"}});
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        EXPECT_EQ(commentaryName("Tolliver", alone, program), "Tolliver");
        EXPECT_EQ(commentaryName("Tolliver", shared, program), "T Tolliver");
    }
}

// Last names are compared whole and without regard to case: SMITH shares with Smith and keeps its
// own capitals, while Smithson merely begins the same way.
TEST(CommentaryNameTest, SharedLastNameGetsInitialsButLongerNameDoesNot) {
    MatchNames names =
        matchWith({{3, "John Smith          "}, {7, "Alan Smithson"}}, {{5, "Pete SMITH"}});
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        EXPECT_EQ(commentaryName("John Smith          ", names, program), "J Smith");
        EXPECT_EQ(commentaryName("Pete SMITH", names, program), "P SMITH");
        EXPECT_EQ(commentaryName("Alan Smithson", names, program), "Smithson");
    }
}

// A scan that started at index 0 would find Tolliver in a second position and answer "T Tolliver".
TEST(CommentaryNameTest, UnusedIndexZeroHoldsNoPlayer) {
    MatchNames names = matchWith({{1, "Tolliver"}}, {});
    names.batting[0] = "Tolliver";
    names.bowling[0] = "Tolliver";
    EXPECT_EQ(commentaryName("Tolliver", names, Program::kFiftyover), "Tolliver");
}

TEST(CommentaryNameTest, FirstNameMatchingLastNameDoesNotShareIt) {
    MatchNames names = matchWith({{2, "John Smith"}}, {{2, "Smith Jones"}});
    EXPECT_EQ(commentaryName("John Smith", names, Program::kFivedays), "Smith");
}

// What is counted is positions, not players. Two Khans both at 4 make one position, so neither
// gets an initial; at 4 and 5 they make two and the name counts as shared.
TEST(CommentaryNameTest, PositionCountsOnceWhenBothItsPlayersMatch) {
    MatchNames samePosition = matchWith({{4, "Ali Khan"}}, {{4, "Bilal Khan"}});
    EXPECT_EQ(commentaryName("Ali Khan", samePosition, Program::kFivedays), "Khan");
    EXPECT_EQ(commentaryName("Bilal Khan", samePosition, Program::kFiftyover), "Khan");

    MatchNames otherPositions = matchWith({{4, "Ali Khan"}}, {{5, "Bilal Khan"}});
    EXPECT_EQ(commentaryName("Ali Khan", otherPositions, Program::kFivedays), "A Khan");
}

// The commentary reads the names straight off the cards; it must name everyone as the list of
// the 22 names does.
TEST(CommentaryNameTest, NamesOnTheCardsGiveTheFormsOfTheNameList) {
    MatchState match;
    const MatchNames names = matchWith(
        {{3, "John Smith          "}, {4, "Ali Khan"}, {7, "Alan Smithson"}, {9, "Tolliver"}},
        {{5, "Pete SMITH"}, {6, "tolliver"}, {8, "Bilal Khan"}, {2, "Jon Pemberthwaite"}});
    for (std::size_t i = 1; i <= 11; ++i) {
        match.battingCards[i].name = names.batting[i];
        match.bowlingCards[i].name = names.bowling[i];
    }
    for (Program program : {Program::kFivedays, Program::kFiftyover}) {
        for (std::size_t i = 1; i <= 11; ++i) {
            for (const std::string& name : {names.batting[i], names.bowling[i]}) {
                SCOPED_TRACE(name);
                EXPECT_EQ(commentaryName(name, match, program),
                          commentaryName(name, names, program));
            }
        }
    }
    // The loop only shows that both sources agree. This fixed answer makes sure they agree on the
    // right form, with "tolliver" in lower case still counting as the same name.
    EXPECT_EQ(commentaryName("Tolliver", match, Program::kFivedays), "T Tolliver");
}

TEST(CommentaryNameTest, SharedNameFormDependsOnLengthAndProgram) {
    struct Case {
        const char* name;
        const char* fivedays;
        const char* fiftyover;
    };
    // The programs part at 9 and 10 letters, where fiftyover keeps the initial and fivedays drops
    // it. At 8 letters both keep it, and the 13 of Pemberthwaite are shortened by both.
    const Case cases[] = {
        {"Tom Hardwick", "T Hardwick", "T Hardwick"},
        {"Sam Quillford", "Quillford", "S Quillford"},
        {"Sam Quillfordy", "Quillfordy", "S Quillfordy"},
        {"Jon Pemberthwaite", "Pembe'aite", "Pembe'aite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The namesake goes to position 9 and the player to 1, because the same position would
        // count only once and leave the name unshared.
        std::string other = "Xavier " + lastWord(std::string_view(c.name));
        MatchNames names = matchWith({{1, c.name}}, {{9, other.c_str()}});
        EXPECT_EQ(commentaryName(c.name, names, Program::kFivedays), c.fivedays);
        EXPECT_EQ(commentaryName(c.name, names, Program::kFiftyover), c.fiftyover);
    }
}

TEST(CommentaryNameTest, LongUnsharedNameIsShortenedInBothPrograms) {
    MatchNames names = matchWith({{1, "Jon Pemberthwaite"}}, {});
    EXPECT_EQ(commentaryName("Jon Pemberthwaite", names, Program::kFivedays), "Pembe'aite");
    EXPECT_EQ(commentaryName("Jon Pemberthwaite", names, Program::kFiftyover), "Pembe'aite");
    // This player is not in `names` at all, which is treated like an unshared name; ten letters
    // are still short enough to stay whole.
    EXPECT_EQ(commentaryName("Sam Quillfordy", names, Program::kFiftyover), "Quillfordy");
}

// `count` words of four letters, each followed by a blank: word k fills positions 5k+1 to 5k+4.
std::string fourLetterWords(int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "abcd ";
    return text;
}

std::string trimmedRow(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    // On an empty row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(GiveShortNamesTest, EveryCardGetsItsCommentaryNameInTheProgramsForm) {
    struct Case {
        const char* what;
        Program program;
        const char* shared;
    };
    const Case cases[] = {
        {"fivedays drops the initial of a nine-letter name", Program::kFivedays, "Blackwood"},
        {"fiftyover keeps it", Program::kFiftyover, "H Blackwood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState match;
        for (std::size_t i = 1; i <= 11; ++i) {
            match.battingCards[i].name = "Batsman Number" + std::to_string(i);
            match.bowlingCards[i].name = "Bowler Number" + std::to_string(i);
        }
        // Positions 3 and 5 share Blackwood, nine letters long, which is where the programs choose
        // different forms. Hardwick appears once and so gets no initial.
        match.battingCards[3].name = "Harry Blackwood     ";
        match.bowlingCards[5].name = "Ian Blackwood";
        match.bowlingCards[6].name = "Tom Hardwick";
        giveShortNames(match, c.program);
        EXPECT_EQ(match.battingCards[3].shortName, fixedWidth(c.shared, 15));
        EXPECT_EQ(match.bowlingCards[6].shortName, fixedWidth("Hardwick", 15));
        // Both sides have a "Number1" at position 1. It stays without an initial because one
        // position counts once, however many of its players match.
        EXPECT_EQ(match.battingCards[1].shortName, fixedWidth("Number1", 15));
    }
}

TEST(PrintWrappedTest, TextShorterThanTheWidthGoesOnOneLine) {
    Screen screen;
    std::string phrase = fourLetterWords(15);  // 75 characters with its last blank
    ASSERT_EQ(phrase.size(), 75u);
    // 80 characters go in, but the trailing blanks cause no second row: the cursor ends at the
    // start of row 2.
    printWrapped(screen, phrase + "     ", 0);
    EXPECT_EQ(screen.rowText(1), phrase + std::string(5, ' '));
    EXPECT_EQ(screen.row(), 2);
    EXPECT_EQ(screen.column(), 1);
}

// The width is 80 less the starting column, so 79 here. Fifteen words stay on row 1, and the other
// four move down with "wxyzv".
TEST(PrintWrappedTest, HundredCharactersBreakOnceBeforeTheWordCrossingTheWidth) {
    Screen screen;
    // Word 15 fills positions 76 to 79, so it is the one that crosses position 79.
    std::string text = fourLetterWords(19) + "wxyzv";
    ASSERT_EQ(text.size(), 100u);
    printWrapped(screen, text, 0);
    EXPECT_EQ(trimmedRow(screen, 1), fourLetterWords(14) + "abcd");
    EXPECT_EQ(trimmedRow(screen, 2), fourLetterWords(4) + "wxyzv");
    EXPECT_EQ(screen.row(), 3);
    EXPECT_EQ(screen.column(), 1);
}

TEST(PrintWrappedTest, OneCharacterMoreThanFitsMovesTheLastWord) {
    Screen screen;
    printWrapped(screen, fourLetterWords(15) + "xy", 0);  // s has 78 characters
    EXPECT_EQ(trimmedRow(screen, 1), fourLetterWords(15) + "xy");

    // The second half expects its text on rows 1 and 2 again, so it relies on clear() also sending
    // the cursor back to the top left.
    screen.clear();
    printWrapped(screen, fourLetterWords(15) + "xyz", 0);  // s has 79: 76 + 3 + 2 reaches 80
    EXPECT_EQ(trimmedRow(screen, 1), fourLetterWords(14) + "abcd");
    EXPECT_EQ(trimmedRow(screen, 2), "xyz");
}

// Both rows begin with one blank because text starts in column 2. Words 0 to 14 fit on row 4;
// words 15, 16 and "end" continue on row 5.
TEST(PrintWrappedTest, ContinuationStartsAtTheStartingColumn) {
    Screen screen;
    screen.locate(4, 2);
    // From column 2 the width is 78: word 15 (positions 76 to 79) crosses it.
    printWrapped(screen, fourLetterWords(17) + "end", 0);
    EXPECT_EQ(trimmedRow(screen, 4), " " + fourLetterWords(14) + "abcd");
    EXPECT_EQ(trimmedRow(screen, 5), " " + fourLetterWords(1) + "abcd end");
}

// Mode 1 keeps the leading over number clear: continuation lines are indented by its six
// characters. The narrower width, 80 - 7 = 73, applies to the first line too.
TEST(PrintWrappedTest, ModeOneContinuesUnderTheSecondWord) {
    Screen screen;
    screen.locate(10, 1);
    // First blank at position 5, so continuation lines start at column 7 and the width is 73.
    std::string text = "12.3  " + fourLetterWords(17) + "end";
    printWrapped(screen, text, 1);
    // Word k of the list fills positions 5k+7 to 5k+10: word 13 (72 to 75) crosses.
    EXPECT_EQ(trimmedRow(screen, 10), "12.3  " + fourLetterWords(12) + "abcd");
    EXPECT_EQ(trimmedRow(screen, 11), "      " + fourLetterWords(4) + "end");
}

TEST(PrintWrappedTest, LastWordIsMovedOnlyWhenItWouldReachTheEdge) {
    // Mode 1 with width 73: the last word starts at position 70 and crosses position 73, but
    // only the last-word rule applies to it.
    std::string lead = "12.3  " + fourLetterWords(12) + "ab ";
    ASSERT_EQ(lead.size(), 69u);
    Screen screen;
    // The sum stays below 80, so the word remains on row 1 although it runs past position 73. One
    // more letter, as in the second half, sends it to the next row.
    printWrapped(screen, lead + "abcdefg", 1);  // 70 + 7 + 2 = 79
    EXPECT_EQ(trimmedRow(screen, 1), lead + "abcdefg");
    EXPECT_EQ(screen.row(), 2);

    screen.clear();
    printWrapped(screen, lead + "abcdefgh", 1);  // 70 + 8 + 2 = 80
    EXPECT_EQ(trimmedRow(screen, 1), lead.substr(0, lead.size() - 1));
    EXPECT_EQ(trimmedRow(screen, 2), "      abcdefgh");
    EXPECT_EQ(screen.row(), 3);
}

TEST(PrintWrappedTest, BreakOnTheLastRowScrollsTheScreen) {
    Screen screen;
    screen.locate(1, 1);
    screen.write("top");
    screen.locate(25, 1);
    // The text scrolls the screen twice, once at the break and once at the line end after the last
    // word. Its two lines therefore finish on rows 23 and 24, with the cursor still on row 25.
    printWrapped(screen, fourLetterWords(19) + "wxyzv", 0);
    EXPECT_EQ(trimmedRow(screen, 23), fourLetterWords(14) + "abcd");
    EXPECT_EQ(trimmedRow(screen, 24), fourLetterWords(4) + "wxyzv");
    EXPECT_EQ(screen.row(), 25);
}

}  // namespace
}  // namespace tv
