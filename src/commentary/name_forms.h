#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

class Screen;

// The short forms in which cards, commentary and statistics name a player. A name is at most
// 20 characters; every form works on it without its trailing blanks.

// What follows the last blank of the name (the whole name when it has none). This overload
// also removes the trailing blanks of the caller's text.
std::string lastWord(std::string& name);
std::string lastWord(std::string_view name);

// The initial, a blank and the last word when the last word has at most 8 characters; the
// last word alone when it has 9 or 10; the shortened last word when it is longer.
std::string initialName(std::string_view name);

// A last word longer than 10 characters cut to its first 5 and last 4, joined by "'".
std::string shortenedWord(std::string_view word);

// The 22 players of the match: battingCards[1..11].name and bowlingCards[1..11].name; index 0
// unused.
struct MatchNames {
    std::array<std::string, 12> batting;
    std::array<std::string, 12> bowling;
};

// The names on the cards of the innings in play.
MatchNames namesOf(const MatchState& match);

// The last word alone, with the initial added when another of the 22 players shares the last
// name. fivedays drops the initial again from a last word of 9 or 10 characters; both programs
// shorten one longer than 10.
std::string commentaryName(std::string_view name, const MatchNames& names, Program program);
// The same among the names on the cards of the innings in play, without copying them.
std::string commentaryName(std::string_view name, const MatchState& match, Program program);

// Every card of the innings in play gets its short name: the commentary name, 15 wide.
void giveShortNames(MatchState& match, Program program);

// Writes text at the cursor, breaking lines between words so that no word is cut at the right
// edge, and ends with a line break. In mode 1 continuation lines start under the text's second
// word (the column of its first blank + 2), in any other mode at the starting column.
void printWrapped(Screen& screen, std::string_view text, int mode);

}  // namespace tv
