/*
 * Composes each dismissal text in two parts, a catcher, keeper or fixed prefix brought to fifteen
 * characters and then the bowler, with names read from the bowling cards. A finished text goes to
 * setHowOut, which cuts it to the card's width and moves it in.
 */
#include "match/how_out.h"

#include <utility>

#include "console/text_forms.h"

namespace tv {

namespace {

constexpr std::size_t kNameColumnWidth = 15;

// Fills up but never cuts: "st " and a thirteen-character name already make sixteen, so nothing is
// added.
std::string paddedToNameColumn(std::string text) {
    if (text.size() < kNameColumnWidth) text.append(kNameColumnWidth - text.size(), ' ');
    return text;
}

std::string byBowler(const BowlingCard& bowler) {
    return "b. " + trimmed(bowler.shortName);
}

}  // namespace

std::string caughtText(const BowlingCard& fielder, const BowlingCard& bowler) {
    return paddedToNameColumn("c. " + trimmed(fielder.shortName)) + byBowler(bowler);
}

std::string caughtAndBowledText(const BowlingCard& bowler) {
    return std::string(11, ' ') + "c & " + byBowler(bowler);
}

// The name is left untrimmed here: 15 blanks, 3 characters and a 15-wide name make 33, of which
// setHowOut keeps 30.
std::string bowledText(const BowlingCard& bowler) {
    return std::string(kNameColumnWidth, ' ') + "b. " + bowler.shortName;
}

std::string lbwText(const BowlingCard& bowler) {
    return "lbw" + std::string(12, ' ') + byBowler(bowler);
}

std::string stumpedText(const BowlingCard& keeper, const BowlingCard& bowler) {
    return paddedToNameColumn("st " + trimmed(keeper.shortName)) + byBowler(bowler);
}

void setHowOut(BattingCard& card, std::string text) {
    if (text.size() > kHowOutWidth) text.resize(kHowOutWidth);
    card.howOut = std::move(text);
}

}  // namespace tv
