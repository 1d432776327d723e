/*
 * Checks how a pair of DOS colours turns into a terminal style, given the number of colours the
 * terminal has. Each expected style lists foreground, background, bold and reverse, in that order.
 */
#include "platform/dos_palette.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct StyleCase {
    int foreground;
    int background;
    int terminalColours;
    TerminalStyle expected;
};

TEST(DosPaletteTest, DosColoursShowAsTheirTerminalColours) {
    // DOS and terminals number red and blue the other way round, so 1 becomes 4 and 4 becomes 1.
    // Bright colours add 8: 14 is 8 + 6, and 6 becomes 3, which gives 11 with 16 colours, or 3 in
    // bold with 8.
    const StyleCase cases[] = {
        {7, 0, 256, {7, 0, false, false}},   // normal
        {0, 7, 256, {0, 7, false, false}},   // reverse
        {1, 0, 16, {4, 0, false, false}},    // blue
        {2, 0, 8, {2, 0, false, false}},     // green
        {3, 0, 8, {6, 0, false, false}},     // cyan
        {4, 0, 8, {1, 0, false, false}},     // red
        {5, 0, 8, {5, 0, false, false}},     // magenta
        {6, 0, 8, {3, 0, false, false}},     // brown
        {14, 0, 16, {11, 0, false, false}},  // yellow, bright
        {14, 0, 8, {3, 0, true, false}},     // yellow, bold
        {8, 0, 256, {8, 0, false, false}},   // dark grey, bright black
        {8, 0, 8, {0, 0, true, false}},      // dark grey, bold black
        {15, 4, 16, {15, 1, false, false}},
    };
    for (const StyleCase& c : cases) {
        EXPECT_EQ(terminalStyle(c.foreground, c.background, c.terminalColours), c.expected)
            << c.foreground << " on " << c.background << " with " << c.terminalColours;
    }
}

TEST(DosPaletteTest, BrightBackgroundsShowAsTheirDarkForms) {
    // A background loses its 8 before it is translated: 9 becomes 1, then 4. The foreground keeps
    // its own, so 8 on 8 stays visible as 8 on 0.
    const StyleCase cases[] = {
        {14, 9, 256, {11, 4, false, false}},  // the style key: yellow on blue
        {4, 8, 16, {1, 0, false, false}},     // the quit question
        {8, 8, 256, {8, 0, false, false}},    // reserves stay readable
        {8, 8, 8, {0, 0, true, false}},      {7, 15, 16, {7, 7, false, false}},
    };
    for (const StyleCase& c : cases) {
        EXPECT_EQ(terminalStyle(c.foreground, c.background, c.terminalColours), c.expected)
            << c.foreground << " on " << c.background << " with " << c.terminalColours;
    }
}

TEST(DosPaletteTest, WithoutColoursBackgroundsReverseAndBrightIsBold) {
    EXPECT_EQ(terminalStyle(7, 0, 0), (TerminalStyle{7, 0, false, false}));
    // Without colours the numbers stay at 7 on 0, and a background other than black shows as
    // reverse.
    EXPECT_EQ(terminalStyle(0, 7, 0), (TerminalStyle{7, 0, false, true}));
    EXPECT_EQ(terminalStyle(15, 1, 2), (TerminalStyle{7, 0, true, true}));
}

}  // namespace
}  // namespace tv
