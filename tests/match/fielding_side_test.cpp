/*
 * Checks how a bowler's style is read from the free text of his card's bowlType. The table of
 * types compares styleOf with expected flags and with a plain search of the lower-case text, and
 * isPaceBowler must agree with the pace flag. The remaining tests change or copy a card after its
 * style has been asked for, since the answer must follow the text the card holds now.
 */
#include "match/fielding_side.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text_forms.h"

namespace tv {
namespace {

struct StyleCase {
    const char* name;
    const char* type;
    bool keeps;
    bool spins;
    bool breaks;
    bool pace;
};

class StyleOfTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, NamesTheWordsOfTheTypeInAnyCase) {
    const StyleCase& c = GetParam();
    BowlingCard card;
    // Padded to 22 characters, so the words must be found with trailing blanks behind them.
    card.bowlType = fixedWidth(c.type, 22);
    const BowlingStyle& style = styleOf(card);
    EXPECT_EQ(style.keeps, c.keeps);
    EXPECT_EQ(style.spins, c.spins);
    EXPECT_EQ(style.breaks, c.breaks);
    EXPECT_EQ(style.pace, c.pace);
    EXPECT_EQ(isPaceBowler(card), c.pace);
    // The same answers as a search of the lower-case text.
    const std::string lower = lowerCase(card.bowlType);
    EXPECT_EQ(style.keeps, lower.find("keep") != std::string::npos);
    EXPECT_EQ(style.spins, bowlTypeNames(card, "spin"));
    EXPECT_EQ(style.breaks, bowlTypeNames(card, "break"));
}

// The flags are independent of one another: "Medium pace, SPIN" sets both spins and pace, "Leg
// Break Googly" sets breaks but not spins, and "Slow left arm" sets none.
INSTANTIATE_TEST_SUITE_P(
    Types, StyleOfTest,
    ::testing::Values(StyleCase{"Empty", "", false, false, false, false},
                      StyleCase{"RightArmFast", "Right Arm Fast", false, false, false, true},
                      StyleCase{"UpperCaseMedium", "LEFT ARM MEDIUM", false, false, false, true},
                      StyleCase{"FastMedium", "Right arm fast-med", false, false, false, true},
                      StyleCase{"OffSpin", "Right Arm Off Spin", false, true, false, false},
                      StyleCase{"LegBreak", "Leg Break Googly", false, false, true, false},
                      StyleCase{"MixedCaseKeeper", "wicket KeEpEr", true, false, false, false},
                      StyleCase{"MediumSpin", "Medium pace, SPIN", false, true, false, true},
                      StyleCase{"NoWordInIt", "Slow left arm", false, false, false, false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST(StyleOfTest, IsReadAgainWhenTheTypeChanges) {
    BowlingCard card;
    card.bowlType = "Right Arm Off Spin";
    // Asking before the type changes matters: an answer remembered from the first text would show
    // up in the checks after each change.
    EXPECT_TRUE(styleOf(card).spins);
    EXPECT_FALSE(styleOf(card).keeps);
    card.bowlType = "Keeper";
    EXPECT_FALSE(styleOf(card).spins);
    EXPECT_TRUE(styleOf(card).keeps);
    card.bowlType.clear();
    EXPECT_FALSE(styleOf(card).keeps);
}

TEST(StyleOfTest, AnAppointedKeeperIsStyledAsOneForTheInnings) {
    MatchState match;
    match.bowlingCards[7].bowlType = fixedWidth("Right Arm Fast", 22);
    // The style is read once as pace before the appointment, so the checks below prove that
    // appointKeeper replaces an answer already given.
    EXPECT_TRUE(isPaceBowler(match.bowlingCards[7]));
    appointKeeper(match, 7);
    EXPECT_TRUE(styleOf(match.bowlingCards[7]).keeps);
    EXPECT_FALSE(isPaceBowler(match.bowlingCards[7]));
}

TEST(StyleOfTest, ACopiedCardAnswersForItsOwnType) {
    BowlingCard spinner;
    spinner.bowlType = "Leg Break";
    // Read before the copy is made, so that anything the card remembers about its style is copied
    // along and must not answer for the new type.
    EXPECT_TRUE(styleOf(spinner).breaks);
    BowlingCard copy = spinner;
    copy.bowlType = "Fast";
    EXPECT_FALSE(styleOf(copy).breaks);
    EXPECT_TRUE(styleOf(copy).pace);
    EXPECT_TRUE(styleOf(spinner).breaks);
}

}  // namespace
}  // namespace tv
