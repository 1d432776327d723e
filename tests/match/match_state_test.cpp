#include "match/match_state.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct BattingSide {
    const char* name;
    const char* battingCode;
    const char* teamOneCode;
    bool teamOneBats;
};

class TeamOneBattingTest : public ::testing::TestWithParam<BattingSide> {};

// The batting code names team one in any case and with blanks after it; another side's code,
// one with a blank before it, or none at all does not.
TEST_P(TeamOneBattingTest, CodesMatchIgnoringCaseAndTrailingBlanks) {
    MatchState match;
    match.battingTeamCode = GetParam().battingCode;
    match.team1Code = GetParam().teamOneCode;
    EXPECT_EQ(match.teamOneBatting(), GetParam().teamOneBats);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TeamOneBattingTest,
    ::testing::Values(BattingSide{"SpelledAlike", "ENG", "ENG", true},
                      BattingSide{"OtherCase", "eng", "ENG", true},
                      BattingSide{"PaddedToThree", "NZ ", "NZ", true},
                      BattingSide{"PaddedOtherCase", "nz ", "Nz", true},
                      BattingSide{"OtherSide", "AUS", "ENG", false},
                      BattingSide{"OtherSideSameFirstLetter", "IRE", "IND", false},
                      BattingSide{"LongerCode", "ENGL", "ENG", false},
                      BattingSide{"BlankBefore", " ENG", "ENG", false},
                      BattingSide{"NoBattingCode", "", "ENG", false},
                      BattingSide{"NoTeamOneCode", "ENG", "", false}),
    [](const ::testing::TestParamInfo<BattingSide>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
