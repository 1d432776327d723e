#pragma once

#include <cstddef>

#include "console/text_forms.h"
#include "match/match_state.h"

namespace tv::testing {

// England, team 1, batting against Australia in a five-day match, with the eleven names of each
// side on the cards (index 0 unused). The tests set the figures they need.
inline MatchState englandBattingAgainstAustralia() {
    static const char* const kBatsmen[] = {
        "",          "Tom Hardwick", "Sam Quillford", "Jon Pemberthwaite", "Ray Tolliver",
        "Ned Oakes", "Abe Lyle",     "Kim Orr",       "Lou Penn",          "Max Rudd",
        "Nat Shaw",  "Olly Tate"};
    static const char* const kBowlers[] = {"",          "Alan Ash", "Bob Birch",  "Carl Cedar",
                                           "Dan Elm",   "Ed Fir",   "Fred Hazel", "Gus Larch",
                                           "Hal Maple", "Ian Oak",  "Jim Pine",   "Ken Yew"};
    MatchState match;
    match.matchDays = 5;
    match.team1Name = match.battingTeamName = "England";
    match.team2Name = match.fieldingTeamName = "Australia";
    match.team1Code = match.battingTeamCode = "ENG";
    match.team2Code = match.fieldingTeamCode = "AUS";
    for (std::size_t i = 1; i <= 11; ++i) {
        match.battingCards[i].name = fixedWidth(kBatsmen[i], 20);
        match.bowlingCards[i].name = fixedWidth(kBowlers[i], 20);
    }
    return match;
}

}  // namespace tv::testing
