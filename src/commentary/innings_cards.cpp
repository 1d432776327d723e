#include "commentary/innings_cards.h"

#include "commentary/name_forms.h"
#include "console/text_forms.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr std::size_t kBatTypeWidth = 20;
constexpr std::size_t kBowlTypeWidth = 22;

bool teamTwoBats(const MatchState& match) {
    const bool oddInnings = match.innings % 2 == 1;
    return (match.firstBattingTeam == 2) == oddInnings;
}

void giveShortNames(MatchState& match, Program program) {
    const MatchNames names = namesOf(match);
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        BattingCard& batsman = match.battingCards[i];
        batsman.shortName =
            fixedWidth(commentaryName(batsman.name, names, program), kShortNameWidth);
        BowlingCard& fielder = match.bowlingCards[i];
        fielder.shortName =
            fixedWidth(commentaryName(fielder.name, names, program), kShortNameWidth);
    }
}

}  // namespace

void fillInningsCards(MatchState& match, Program program) {
    const bool teamTwo = teamTwoBats(match);
    const TeamSheet& batting = teamTwo ? match.teamSheet2 : match.teamSheet1;
    const TeamSheet& fielding = teamTwo ? match.teamSheet1 : match.teamSheet2;
    match.battingTeamName = teamTwo ? match.team2Name : match.team1Name;
    match.battingTeamCode = teamTwo ? match.team2Code : match.team1Code;
    match.fieldingTeamName = teamTwo ? match.team1Name : match.team2Name;
    match.fieldingTeamCode = teamTwo ? match.team1Code : match.team2Code;
    for (std::size_t i = 1; i <= kPlayingEleven; ++i) {
        const TeamSheetEntry& batsman = batting.players[i];
        BattingCard& battingCard = match.battingCards[i];
        battingCard = BattingCard{};
        battingCard.name = fixedWidth(batsman.name, kNameWidth);
        battingCard.batType = fixedWidth(batsman.batType, kBatTypeWidth);
        battingCard.average = batsman.battingAverage;

        const TeamSheetEntry& fielder = fielding.players[i];
        BowlingCard& bowlingCard = match.bowlingCards[i];
        bowlingCard = BowlingCard{};
        bowlingCard.name = fixedWidth(fielder.name, kNameWidth);
        bowlingCard.bowlType = fixedWidth(fielder.bowlType, kBowlTypeWidth);
        bowlingCard.average = fielder.bowlingAverage;
    }
    giveShortNames(match, program);
}

}  // namespace tv
