#include "console/number_forms.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(NumberFormsTest, WholeNumbersInBareSignedAndListedForms) {
    EXPECT_EQ(bare(0L), "0");
    EXPECT_EQ(bare(-12L), "-12");
    EXPECT_EQ(signedForm(12L), " 12");
    EXPECT_EQ(signedForm(0L), " 0");
    EXPECT_EQ(signedForm(-12L), "-12");
    EXPECT_EQ(listed(5L), " 5 ");
    EXPECT_EQ(listed(-3L), "-3 ");
}

struct RealCase {
    double value;
    const char* bare;
};

TEST(NumberFormsTest, RealsReadAsSinglePrecisionPrint) {
    const RealCase cases[] = {
        {12.0, "12"},
        {250.0, "250"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {7.0 / 3, "2.333333"},
        {2.0 / 3, ".6666667"},
        {100.0 / 3, "33.33333"},
        {2.99999999, "3"},
        {1234567.8, "1234568"},
        {0.05, ".05"},
        {0.001, ".001"},
        // Single-precision constants read as they were written.
        {0.9f, ".9"},
        {1.8f, "1.8"},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(bare(c.value), c.bare) << c.value;
    }
}

TEST(NumberFormsTest, RealsInSignedAndListedForms) {
    EXPECT_EQ(signedForm(0.5), " .5");
    EXPECT_EQ(signedForm(-2.5), "-2.5");
    EXPECT_EQ(signedForm(-0.0), " 0");
    EXPECT_EQ(listed(2.5), " 2.5 ");
    EXPECT_EQ(listed(-4.0), "-4 ");
}

struct PictureCase {
    double value;
    const char* pic;
    const char* shown;
};

TEST(NumberFormsTest, PicturesAlignRoundAndOverflow) {
    const PictureCase cases[] = {
        {5, "###", "  5"},
        {0, "###", "  0"},
        {123, "###", "123"},
        {1234, "###", "%1234"},
        {5, "####", "   5"},
        {-12, "###", "-12"},
        {-123, "###", "%-123"},
        {7, "##.##", " 7.00"},
        {3.14159, "###.##", "  3.14"},
        {0.5, "##.##", " 0.50"},
        {0.04, "##.#", " 0.0"},
        // Halves go up, also where the binary value lies just below the half.
        {2.5, "###", "  3"},
        {1.125, "##.##", " 1.13"},
        {2.675, "#.##", "2.68"},
        {99.996, "##.##", "%100.00"},
        {1234.5, "##.##", "%1234.50"},
        // The sign takes the place of the zero before the point when there is no other.
        {-0.5, "#.##", "-.50"},
        {-0.5, "##.##", "-0.50"},
        {0.5, ".##", ".50"},
        {45.67, "###.#%", " 45.7%"},
        {100, "###.#%", "100.0%"},
        // Whole numbers take a shorter road; these are its edges.
        {0, ".##", ".00"},
        {0, "#.##", "0.00"},
        {-0.0, "##", " 0"},
        {10, "#.#", "%10.0"},
        {-1, "#", "%-1"},
        {-1, "##", "-1"},
        {1e14, "###", "%100000000000000"},
        {25, "Total: ####", "Total:   25"},
    };
    for (const PictureCase& c : cases) {
        EXPECT_EQ(picture(c.value, c.pic), c.shown) << c.value << " in " << c.pic;
    }
}

TEST(NumberFormsTest, OversCountCompletedBallsOfTheOver) {
    EXPECT_EQ(oversText(0), "0.0");
    EXPECT_EQ(oversText(5), "0.5");
    EXPECT_EQ(oversText(6), "1.0");
    EXPECT_EQ(oversText(13), "2.1");
    EXPECT_EQ(oversText(300), "50.0");
}

TEST(NumberFormsTest, BallNumbersRunFromOneToSixInEachOver) {
    EXPECT_EQ(ballNumberText(1), "0.1");
    EXPECT_EQ(ballNumberText(6), "0.6");
    EXPECT_EQ(ballNumberText(7), "1.1");
    EXPECT_EQ(ballNumberText(12), "1.6");
    EXPECT_EQ(ballNumberText(13), "2.1");
}

}  // namespace
}  // namespace tv
