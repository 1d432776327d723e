/*
 * Checks that fillCardsFromSheets turns two team sheets into the batting and bowling cards of an
 * innings, whichever team bats. Card 4 is dirtied first with figures of an earlier innings, then
 * read back to see that names, styles and averages come from the right sheet and that the old
 * figures are gone.
 */
#include "match/innings_cards.h"

#include <gtest/gtest.h>

#include "console/text_forms.h"

namespace tv {
namespace {

// Builds eleven players, numbered from 1, whose values depend on their position: with an average
// of 10, player 4 bats at 14 and bowls at 2 * 10 + 4 = 24. A card filled from the wrong player or
// team therefore shows in its name.
TeamSheet sheetOf(const std::string& prefix, int average) {
    TeamSheet sheet;
    for (std::size_t i = 1; i <= 11; ++i) {
        TeamSheetEntry& player = sheet.players[i];
        player.name = prefix + " " + std::to_string(i);
        player.batType = "Left Handed Batsman";
        player.battingAverage = average + static_cast<int>(i);
        player.bowlType = "Right Arm Fast";
        player.bowlingAverage = 2 * average + static_cast<int>(i);
    }
    return sheet;
}

TEST(InningsCardsTest, BattingSideBatsAndTheOtherFieldsWithFreshCards) {
    // Both directions run in one test, and the trace says which pass a failure belongs to.
    for (bool teamTwoBats : {false, true}) {
        SCOPED_TRACE(teamTwoBats ? "team 2 bats" : "team 1 bats");
        MatchState match;
        match.team1Name = "Grimsby";
        match.team1Code = "GRM";
        match.team2Name = "Ashford";
        match.team2Code = "ASH";
        match.teamSheet1 = sheetOf("Grim", 10);
        match.teamSheet2 = sheetOf("Ash", 20);
        // Leftovers of an earlier innings; without them the checks for zero and empty values would
        // pass on cards that were never reset.
        match.battingCards[4].runs = 77;
        match.battingCards[4].howOut = "bowled";
        match.bowlingCards[4].wickets = 3;
        match.bowlingCards[4].bowlingOrder = 2;
        match.battingCards[4].ballLineName = "Grim 4";
        match.battingCards[4].ballLineNameFrom = "Grim 4";
        fillCardsFromSheets(match, teamTwoBats);

        const std::string batting = teamTwoBats ? "Ash" : "Grim";
        const std::string fielding = teamTwoBats ? "Grim" : "Ash";
        EXPECT_EQ(match.battingTeamName, teamTwoBats ? "Ashford" : "Grimsby");
        EXPECT_EQ(match.battingTeamCode, teamTwoBats ? "ASH" : "GRM");
        EXPECT_EQ(match.fieldingTeamName, teamTwoBats ? "Grimsby" : "Ashford");
        EXPECT_EQ(match.fieldingTeamCode, teamTwoBats ? "GRM" : "ASH");
        EXPECT_EQ(match.battingCards[4].name, fixedWidth(batting + " 4", 20));
        EXPECT_EQ(match.battingCards[4].batType, fixedWidth("Left Handed Batsman", 20));
        EXPECT_EQ(match.battingCards[4].average, (teamTwoBats ? 20 : 10) + 4);
        EXPECT_EQ(match.battingCards[4].runs, 0);
        EXPECT_EQ(match.battingCards[4].howOut, kHasNotBatted);
        EXPECT_EQ(match.battingCards[4].ballLineName, "");
        EXPECT_EQ(match.battingCards[4].ballLineNameFrom, "");
        EXPECT_EQ(match.bowlingCards[4].name, fixedWidth(fielding + " 4", 20));
        EXPECT_EQ(match.bowlingCards[4].bowlType, fixedWidth("Right Arm Fast", 22));
        // The bowling average comes from the side in the field: 2 * 10 + 4 = 24 when team 2 bats,
        // 2 * 20 + 4 = 44 when team 1 does.
        EXPECT_EQ(match.bowlingCards[4].average, (teamTwoBats ? 20 : 40) + 4);
        EXPECT_EQ(match.bowlingCards[4].wickets, 0);
        EXPECT_EQ(match.bowlingCards[4].bowlingOrder, 0);
    }
}

}  // namespace
}  // namespace tv
