/*
 * Checks how numbers become text: small tables pin exact strings for the bare, signed, listed,
 * picture, over and ball forms, and large sweeps compare two ways of filling a picture. In a
 * sweep, a test gathers values, withNegatives() adds their mirror images, and
 * expectBothRoadsAgree() runs each one through picture() and pictureByDigits() for every entry of
 * kSweptPictures. A sweep proves only that the two agree, so the tables are what ties them to
 * fixed text. The last tests hold the forms read through view() against digits built with
 * std::to_string.
 */
#include "console/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tv {
namespace {

// The signed form keeps a column for the sign, blank from zero upwards, so 12 and -12 come out
// equally wide. The listed form adds one blank behind that.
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

// At most seven significant digits are kept, and the zero before the point is dropped: 7/3 gives
// 2.333333 and 2/3 gives .6666667. Rounding happens at that length, so 2.99999999 becomes 3 and
// 1234567.8 becomes 1234568. Negative zero loses its sign.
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

// The sign column works as for whole numbers. Negative zero must get the blank, not a minus.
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

// A value too wide for its picture is shown in full behind a percent sign instead of being cut.
// Width is judged after rounding, so 99.996 in ##.## becomes 100.00 and overflows. A minus uses up
// a digit place: -12 fits ### but -123 does not. Other characters in the picture, such as the
// closing % of ###.#%, are copied as they stand.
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

// The pictures the programs use, and some with odd shapes around them.
const char* const kSweptPictures[] = {
    "#",      "##",     "###",       "####",        "#####",    "#######",      ".##",   "#.#",
    "#.##",   "##.#",   "###.#",     "##.##",       "###.##",   "####.##",      "#.###", "###.####",
    "###.#%", "(##.#)", "R/R:##.##", "Total: ####", "##.#####", "#########.##",
};

// Every value is shown by the quick road exactly as by the digit strings.
void expectBothRoadsAgree(const std::vector<double>& values) {
    // ASSERT leaves this helper at the first mismatch, so a broken road gives one message instead
    // of thousands. The hexfloat output names the exact double, which the rounded decimal beside
    // it may not.
    for (double value : values) {
        for (const char* pic : kSweptPictures) {
            ASSERT_EQ(picture(value, pic), pictureByDigits(value, pic))
                << std::hexfloat << value << std::defaultfloat << " (" << value << ") in " << pic;
        }
    }
}

// Zero gains a negative zero here: {0, 5} becomes {0, 5, -0, -5}.
std::vector<double> withNegatives(std::vector<double> values) {
    // Taken before the loop because push_back makes the vector longer; testing size() on each turn
    // would never end.
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(-values[i]);
    return values;
}

TEST(NumberFormsTest, QuickPicturesMatchTheDigitsForWholeNumbersAndHalves) {
    std::vector<double> values;
    // Halves are exact in binary, so in a picture without decimals each n + 0.5 is a true tie and
    // the rounding rule alone decides.
    for (int n = 0; n <= 20000; ++n) {
        values.push_back(n);
        values.push_back(n + 0.5);
    }
    // These lie on both sides of seven digits and of 1e15; 9999999.5 gains an eighth digit when it
    // is rounded to a whole number.
    for (double big : {9999999.0, 10000000.0, 123456789.0, 99999999999999.0, 999999999999999.0,
                       1e15, 1e16, 1234567.5, 9999999.5}) {
        values.push_back(big);
    }
    expectBothRoadsAgree(withNegatives(values));
}

TEST(NumberFormsTest, QuickPicturesMatchTheDigitsForHundredthsAndThousandths) {
    std::vector<double> values;
    // Dividing by 1000 and multiplying by 0.001 can differ in the last bit, so both results are
    // tried. Eighths are exact and bring true ties at two decimals, such as 0.125.
    for (int n = 0; n <= 30000; ++n) {
        values.push_back(n / 100.0);
        values.push_back(n / 1000.0);
        values.push_back(n * 0.001);
        values.push_back(n / 8.0);
    }
    expectBothRoadsAgree(withNegatives(values));
}

// Figures of single precision widened to double, and the quotients the cards and scoreboards
// work out: run rates, averages, economy, strike rates.
TEST(NumberFormsTest, QuickPicturesMatchTheDigitsForTheFiguresOfAMatch) {
    std::vector<double> values;
    for (int n = 0; n <= 20000; ++n) {
        // Widening keeps the single-precision error: 0.1f arrives as about 0.1000000015, not as
        // the double nearest to 0.1.
        values.push_back(static_cast<double>(static_cast<float>(n / 100.0)));
        values.push_back(static_cast<double>(static_cast<float>(n) / 100.0f));
        values.push_back(static_cast<double>(static_cast<float>(n / 10.0)));
    }
    for (int runs = 0; runs <= 500; ++runs) {
        // Starting at 1 avoids a division by zero. The stride of 23 shares no factor with 6, so
        // the counts pass through every remainder of an over.
        for (int balls = 1; balls <= 600; balls += 23) {
            values.push_back(static_cast<double>(runs) / balls * 6);
            values.push_back(static_cast<double>(runs) * 100 / balls);
            values.push_back(static_cast<double>(static_cast<float>(runs) / balls * 6));
            // Whole-number division: the added 1 keeps the divisor above zero when balls is below
            // 6.
            values.push_back(static_cast<double>(runs) / (balls / 6 + 1));
        }
    }
    expectBothRoadsAgree(withNegatives(values));
}

TEST(NumberFormsTest, QuickPicturesMatchTheDigitsNearPowersOfTenAndAtAnyScale) {
    std::vector<double> values;
    for (int e = -20; e <= 20; ++e) {
        const double power = std::pow(10.0, e);
        double below = power;
        double above = power;
        for (int step = 0; step < 8; ++step) {
            // Each turn moves one representable double further out, so the edge is tested at the
            // finest step there is, eight neighbours deep on both sides.
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
            values.insert(values.end(), {below, power, above});
        }
        // Nines that round up into the next power at seven digits, or just fail to.
        values.push_back(9.9999995 * power);
        // To seven digits, 9.9999994 gives 9.999999 while 9.9999996 gives 10.00000.
        values.push_back(9.9999994 * power);
        values.push_back(9.9999996 * power);
    }
    // The fixed seed lets a failing value come back on the next run of the same build.
    std::mt19937_64 generator(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Drawn apart from the mantissa, so each power of ten gets an equal share; one uniform draw
    // over the whole range would hardly ever give a small number.
    std::uniform_int_distribution<int> exponent(-17, 10);
    for (int i = 0; i < 30000; ++i) {
        values.push_back(mantissa(generator) * std::pow(10.0, exponent(generator)));
    }
    // Even infinity, not-a-number and the smallest subnormal, 5e-324, must give the same text on
    // both roads.
    for (double odd :
         {std::numeric_limits<double>::infinity(), std::nan(""), 1e-300, 5e-324, -0.0, 1e300}) {
        values.push_back(odd);
    }
    expectBothRoadsAgree(withNegatives(values));
}

// The digit after the point counts balls from 0 to 5 and is no decimal fraction: 13 balls are two
// overs and one ball, 2.1.
TEST(NumberFormsTest, OversCountCompletedBallsOfTheOver) {
    EXPECT_EQ(oversText(0), "0.0");
    EXPECT_EQ(oversText(5), "0.5");
    EXPECT_EQ(oversText(6), "1.0");
    EXPECT_EQ(oversText(13), "2.1");
    EXPECT_EQ(oversText(300), "50.0");
}

// Ball numbers start at one, so the sixth ball is still 0.6, where oversText(6) has already moved
// on to 1.0.
TEST(NumberFormsTest, BallNumbersRunFromOneToSixInEachOver) {
    EXPECT_EQ(ballNumberText(1), "0.1");
    EXPECT_EQ(ballNumberText(6), "0.6");
    EXPECT_EQ(ballNumberText(7), "1.1");
    EXPECT_EQ(ballNumberText(12), "1.6");
    EXPECT_EQ(ballNumberText(13), "2.1");
}

TEST(NumberFormsTest, WholePicturesReadAsThePictureOfTheirWidth) {
    const long values[] = {0,      1,      -1,      7,           -7,          42,   -42,
                           99,     100,    -100,    999,         1000,        -999, 12345,
                           -12345, 999999, 1000000, 2147483647L, -2147483647L};
    // Narrow widths make many of the values overflow, so the percent form is compared as often as
    // the padded one.
    for (int width = 1; width <= 8; ++width) {
        const std::string pic(static_cast<std::size_t>(width), '#');
        for (long n : values) {
            SCOPED_TRACE(pic + " " + std::to_string(n));
            EXPECT_EQ(std::string(wholePicture(n, width).view()),
                      pictureByDigits(static_cast<double>(n), pic));
            EXPECT_EQ(picture(static_cast<double>(n), pic),
                      pictureByDigits(static_cast<double>(n), pic));
        }
    }
    // Negative zero has no counterpart among the long values above, and the others stand at the
    // edge of 1e15 or are not whole.
    for (double x : {-0.0, 1e15 - 1, -(1e15 - 1), 1e15, 2.5, -0.5}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(picture(x, "####"), pictureByDigits(x, "####"));
    }
    EXPECT_EQ(std::string(wholePicture(5, 3).view()), "  5");
    EXPECT_EQ(std::string(wholePicture(-100, 3).view()), "%-100");
}

// The over and ball forms, the listed and the bare forms, against the digits of each number on its
// own.
TEST(NumberFormsTest, InPlaceFormsReadAsTheirStringForms) {
    // std::to_string writes the minus itself, so only zero and above need the leading blank.
    auto listedDigits = [](long n) { return (n >= 0 ? " " : "") + std::to_string(n) + " "; };
    // Below zero the expected text follows C++ division, which cuts toward zero: overs for -13
    // read -2.-1, and the in-place forms must give the same.
    for (int k = -13; k <= 700; ++k) {
        SCOPED_TRACE(k);
        const std::string ball =
            std::to_string((k - 1) / 6) + "." + std::to_string((k - 1) % 6 + 1);
        const std::string overs = std::to_string(k / 6) + "." + std::to_string(k % 6);
        EXPECT_EQ(std::string(ballNumberForm(k).view()), ball);
        EXPECT_EQ(ballNumberText(k), ball);
        EXPECT_EQ(std::string(oversForm(k).view()), overs);
        EXPECT_EQ(oversText(k), overs);
        EXPECT_EQ(std::string(listedForm(k).view()), listedDigits(k));
        EXPECT_EQ(listed(long{k}), listedDigits(k));
        EXPECT_EQ(std::string(bareForm(k).view()), std::to_string(k));
    }
    // The lowest value of a signed type has no positive counterpart, so code that negates before
    // taking digits would fail here. It is written as a subtraction because its magnitude does not
    // fit the type as a literal.
    for (long n :
         {2147483647L, -2147483647L - 1, 9223372036854775807L, -9223372036854775807L - 1}) {
        EXPECT_EQ(listed(n), listedDigits(n));
        EXPECT_EQ(bare(n), std::to_string(n));
    }
    // 357913941 * 6 is 2147483646, which leaves one ball over at the top of the int range.
    EXPECT_EQ(oversText(2147483647), "357913941.1");
}

}  // namespace
}  // namespace tv
