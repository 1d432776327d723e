/*
 * Checks how a quick-start line is read into days, two team codes and a venue, and when such a
 * line is enough to play a match. The first tests feed text straight to the parser. The fixture
 * then passes parsed lines on with a workspace, where the team files must exist before the
 * question is asked.
 */
#include "shell/quick_start.h"

#include <gtest/gtest.h>

#include "scripted_app.h"
#include "teams/team_file.h"

namespace tv {
namespace {

struct ParseCase {
    const char* line;
    int days;
    const char* team1;
    const char* team2;
    const char* venue;
};

// Columns count from the first character that is not blank: one for the days, one skipped, three
// for each team, one skipped, then up to 20 for the venue. In "5  EN AU" the teams are " EN" and "
// AU", which trim to two letters. A days column that is no digit gives 0, yet the line still
// counts as given.
TEST(QuickStartTest, ReadsFixedColumns) {
    const ParseCase cases[] = {
        {"5 ENGAUS LORDS", 5, "ENG", "AUS", "LORDS"},
        {"5XENGAUSXLORDS", 5, "ENG", "AUS", "LORDS"},
        {"   5 engaus lords", 5, "ENG", "AUS", "LORDS"},
        {"5  EN AU", 5, "EN", "AU", ""},
        {"3 ENGAUS", 3, "ENG", "AUS", ""},
        {"X ENGAUS", 0, "ENG", "AUS", ""},
        {"5 ENG", 5, "ENG", "", ""},
        {"4 INDPAK THE OVAL AT KENNINGTON PARK", 4, "IND", "PAK", "THE OVAL AT KENNINGT"},
    };
    for (const auto& c : cases) {
        QuickStart q = parseQuickStart(c.line);
        EXPECT_TRUE(q.given) << c.line;
        EXPECT_EQ(q.days, c.days) << c.line;
        EXPECT_EQ(q.team1Code, c.team1) << c.line;
        EXPECT_EQ(q.team2Code, c.team2) << c.line;
        EXPECT_EQ(q.venue, c.venue) << c.line;
    }
}

TEST(QuickStartTest, EmptyLineIsNotGiven) {
    EXPECT_FALSE(parseQuickStart("").given);
    EXPECT_FALSE(parseQuickStart("    ").given);
}

class QuickStartMatchTest : public ::testing::Test {
  protected:
    void makeTeam(const std::string& fileName) {
        ASSERT_TRUE(writeMarker(t.workspace, fileName).isOk());
    }
    testing::ScriptedApp t;
};

// Four days play and three do not. Lower case "engaus" finds the files because the parser has
// raised it to capitals, and ENGNZL fails because no NZL.stc was made.
TEST_F(QuickStartMatchTest, PlaysOnlyWithTwoValidTeamsAndMoreThanThreeDays) {
    makeTeam("ENG.stc");
    makeTeam("AUS.stc");
    EXPECT_TRUE(quickStartPlaysMatch(t.app, parseQuickStart("5 ENGAUS LORDS")));
    EXPECT_TRUE(quickStartPlaysMatch(t.app, parseQuickStart("4 engaus")));
    EXPECT_FALSE(quickStartPlaysMatch(t.app, parseQuickStart("3 ENGAUS")));
    EXPECT_FALSE(quickStartPlaysMatch(t.app, parseQuickStart("5 ENGNZL")));
    EXPECT_FALSE(quickStartPlaysMatch(t.app, parseQuickStart("")));
}

}  // namespace
}  // namespace tv
