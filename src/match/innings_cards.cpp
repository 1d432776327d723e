/*
 * Prepares a MatchState for an innings: cards and side names come from the team sheets, the
 * running figures go back to zero, and the first two batsmen are put in. sendInOpeners has to run
 * after fillCardsFromSheets, which replaces the cards and would wipe the openers' "not out".
 */
#include "match/innings_cards.h"

#include "console/text_forms.h"
#include "teams/player_record.h"

namespace tv {

void fillCardsFromSheets(MatchState& match, bool teamTwoBats) {
    const TeamSheet& batting = teamTwoBats ? match.teamSheet2 : match.teamSheet1;
    const TeamSheet& fielding = teamTwoBats ? match.teamSheet1 : match.teamSheet2;
    match.battingTeamName = teamTwoBats ? match.team2Name : match.team1Name;
    // teamOneBatting compares this code with team1Code, so it has to change sides together with
    // the sheets.
    match.battingTeamCode = teamTwoBats ? match.team2Code : match.team1Code;
    match.fieldingTeamName = teamTwoBats ? match.team1Name : match.team2Name;
    match.fieldingTeamCode = teamTwoBats ? match.team1Code : match.team2Code;
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        const TeamSheetEntry& batsman = batting.players[i];
        BattingCard& battingCard = match.battingCards[i];
        // A whole new card drops the last innings' runs, short name and ball line name, and sets
        // howOut back to kHasNotBatted.
        battingCard = BattingCard{};
        battingCard.name = fixedWidth(batsman.name, kNameWidth);
        battingCard.batType = fixedWidth(batsman.batType, kBattingStyleWidth);
        battingCard.average = batsman.battingAverage;

        const TeamSheetEntry& fielder = fielding.players[i];
        BowlingCard& bowlingCard = match.bowlingCards[i];
        bowlingCard = BowlingCard{};
        bowlingCard.name = fixedWidth(fielder.name, kNameWidth);
        bowlingCard.bowlType = fixedWidth(fielder.bowlType, kBowlingStyleWidth);
        bowlingCard.average = fielder.bowlingAverage;
    }
}

void clearInningsFigures(MatchState& match) {
    match.wickets = 0;
    match.totalAtOverStart = 0;
    match.ballsInInnings = 0;
    match.runsOffBat = 0;
    match.noBallExtras = 0;
    match.wideExtras = 0;
    match.byeExtras = 0;
    match.legByeExtras = 0;
    // A choice left over from the last innings would otherwise bring on whoever holds that index
    // now.
    match.nextOverBowler = 0;
    match.ballInPlay = false;
}

void sendInOpeners(MatchState& match) {
    match.striker = 1;
    match.nonStriker = 2;
    // This text is what makes hasBatted and isIn true for the card.
    match.strikerCard().howOut = kNotOut;
    match.nonStrikerCard().howOut = kNotOut;
}

}  // namespace tv
