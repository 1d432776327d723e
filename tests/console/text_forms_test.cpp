/*
 * Checks a search for a part within a text read in lower case, holding each table row against both
 * the direct search and a search of a lowered copy.
 */
#include "console/text_forms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tv {
namespace {

struct HoldsCase {
    const char* name;
    std::string text;
    std::string part;
    bool holds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const HoldsCase& c, std::ostream* out) {
    *out << c.name;
}

class HoldsInLowerCaseTest : public ::testing::TestWithParam<HoldsCase> {};

TEST_P(HoldsInLowerCaseTest, TellsWhatTheLowerCaseCopyWouldHold) {
    const HoldsCase& c = GetParam();
    EXPECT_EQ(holdsInLowerCase(c.text, c.part), c.holds);
    // Both ways share one expected result, so neither can drift from the other unnoticed.
    EXPECT_EQ(lowerCase(c.text).find(c.part) != std::string::npos, c.holds);
}

// Only the text is lowered, so a part with a capital cannot match. In "spispin" the match begins
// at position 3, after "spi" has failed on its fourth letter. The \x8e literals are split because
// B and C are hex digits and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    TextForms, HoldsInLowerCaseTest,
    ::testing::Values(HoldsCase{"CapitalsInTheStyle", "Right Arm Leg SPIN     ", "spin", true},
                      HoldsCase{"AtTheStart", "Keeper                ", "keep", true},
                      HoldsCase{"AtTheVeryEnd", "Off break", "break", true},
                      HoldsCase{"NowhereInIt", "Right Arm Fast        ", "spin", false},
                      HoldsCase{"CutShortByTheEnd", "Leg brea", "break", false},
                      HoldsCase{"CapitalsInThePartNeverMatch", "Off Break", "Break", false},
                      HoldsCase{"LongerThanTheText", "spi", "spin", false},
                      HoldsCase{"EmptyPartInAnyText", "Fast", "", true},
                      HoldsCase{"EmptyPartInEmptyText", "", "", true},
                      HoldsCase{"OnlyAsciiLettersAreLowered",
                                "\x8e"
                                "BC",
                                "\x8e"
                                "bc",
                                true},
                      HoldsCase{"AfterAFalseStart", "spispin", "spin", true}),
    [](const ::testing::TestParamInfo<HoldsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
