/*
 * Checks the how-out texts built from the short names on the bowling cards, and the cut that
 * setHowOut makes when it stores one on a batting card.
 */
#include "match/how_out.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text_forms.h"

namespace tv {
namespace {

// Short names are padded to 15 characters, and the column positions below depend on that width.
BowlingCard named(const char* shortName) {
    BowlingCard card;
    card.shortName = fixedWidth(shortName, 15);
    return card;
}

TEST(HowOutTest, EveryTextButARunOutPutsTheBowlerAtTheSixteenthCharacter) {
    const BowlingCard fielder = named("Dalton");
    const BowlingCard bowler = named("Hollis");
    EXPECT_EQ(caughtText(fielder, bowler), "c. Dalton      b. Hollis");
    // Eleven blanks and "c & " make fifteen characters, which puts the "b." at the sixteenth.
    EXPECT_EQ(caughtAndBowledText(bowler), "           c & b. Hollis");
    EXPECT_EQ(lbwText(bowler), "lbw            b. Hollis");
    EXPECT_EQ(stumpedText(fielder, bowler), "st Dalton      b. Hollis");
    // The bowled text keeps the short name's trailing blanks; the card cuts them at thirty.
    EXPECT_EQ(bowledText(bowler), std::string(15, ' ') + "b. Hollis         ");
}

TEST(HowOutTest, AFullFifteenCharacterFielderRunsStraightIntoTheBowler) {
    EXPECT_EQ(caughtText(named("Featherstonehau"), named("Hollis")), "c. Featherstonehaub. Hollis");
}

TEST(HowOutTest, TheCardHoldsThirtyCharacters) {
    BattingCard card;
    // "c. " and the fielder take 18 characters and "b. " three more, leaving room for nine letters
    // of the bowler.
    setHowOut(card, caughtText(named("Featherstonehau"), named("Worthingtonsmit")));
    EXPECT_EQ(card.howOut, "c. Featherstonehaub. Worthingt");
    setHowOut(card, bowledText(named("Worthingtonsmit")));
    EXPECT_EQ(card.howOut, std::string(15, ' ') + "b. Worthingtons");
}

}  // namespace
}  // namespace tv
