#pragma once

#include <string>

#include "match/match_state.h"

namespace tv {

// The dismissal texts of the batting card. Every one but a run out puts the bowler's "b. " at
// the sixteenth character. Names are short names; trailing blanks are dropped except where a
// text says otherwise.

// "c. " and the fielder, filled to fifteen characters, then "b. " and the bowler.
std::string caughtText(const BowlingCard& fielder, const BowlingCard& bowler);
// A catch by the bowler himself: eleven blanks, "c & b. " and his name.
std::string caughtAndBowledText(const BowlingCard& bowler);
// Fifteen blanks, "b. " and the bowler's whole fifteen-character short name.
std::string bowledText(const BowlingCard& bowler);
std::string lbwText(const BowlingCard& bowler);
// "st " and the keeper, filled to fifteen characters, then "b. " and the bowler.
std::string stumpedText(const BowlingCard& keeper, const BowlingCard& bowler);

// Writes the text on the card, cut to the thirty characters a how-out holds.
void setHowOut(BattingCard& card, std::string text);

}  // namespace tv
