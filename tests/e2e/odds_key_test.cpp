// The odds key in whole seeded matches: the card stands over the match and leaves it exactly as
// it would have gone without it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "console/screen_routines.h"
#include "match/match_odds.h"
#include "match_driver.h"
#include "program_case_name.h"
#include "shell/program.h"

namespace tv {
namespace {

constexpr std::uint64_t kOddsMatchSeed = 2718;

struct OddsMatch {
    std::map<std::string, std::string> files;
    std::vector<Screen> cards;
};

// The keyboard of the match, keeping the screen at every wait that shows the odds card.
class CardsSeen : public Keyboard {
  public:
    CardsSeen(Keyboard& keys, const Screen& screen, std::vector<Screen>& cards)
        : keys_(keys), screen_(screen), cards_(cards) {}
    std::string waitKey() override {
        if (screen_.contains("THE ODDS FROM HERE")) cards_.push_back(screen_);
        return keys_.waitKey();
    }
    std::string pollKey() override { return keys_.pollKey(); }
    std::string pollKeyInPlay() override { return keys_.pollKeyInPlay(); }
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

  private:
    Keyboard& keys_;
    const Screen& screen_;
    std::vector<Screen>& cards_;
};

// A seeded match between England and Australia with the computer playing both, in fast mode,
// with the odds key pressed at the polls given; each card is left with F, which would turn fast
// mode off if the match took it.
OddsMatch seededMatchWithOddsAt(Program program, const std::vector<long>& polls) {
    OddsMatch seen;
    ScratchDirectory directory;
    Workspace workspace(directory.path());
    for (const char* code : {"ENG", "AUS"})
        EXPECT_TRUE(testing::installSampleTeam(workspace, program, code).isOk());
    Screen screen;
    ScriptedKeyboard keys(screen);
    CardsSeen keyboard(keys, screen, seen.cards);
    ScriptedClock clock(keyboard);
    Random random = Random::replayable(kOddsMatchSeed);
    App app(screen, keyboard, clock, workspace, random, program);
    testing::scriptComputerMatchWithCardsAt(
        keys, program, polls, [](std::size_t i) { return i % 2 == 0 ? "O" : "o"; },
        "THE ODDS FROM HERE");
    EXPECT_EQ(runProgram(app, ""), 0);
    EXPECT_EQ(keys.keysLeft(), 0u) << screen.dump();
    EXPECT_EQ(keys.playKeysLeft(), 0u);
    seen.files = testing::directorySnapshot(workspace);
    return seen;
}

class OddsKeyTest : public ::testing::TestWithParam<Program> {};

TEST_P(OddsKeyTest, TheSameSeedAndKeysButTheOddsGiveTheSameTranscriptsAndTeamFiles) {
    const OddsMatch plain = seededMatchWithOddsAt(GetParam(), {});
    const OddsMatch asked = seededMatchWithOddsAt(GetParam(), {60, 200, 201, 300});
    ASSERT_EQ(plain.files.count("comm.txt"), 1u);
    ASSERT_EQ(plain.files.count("score.txt"), 1u);
    EXPECT_EQ(asked.files.size(), plain.files.size());
    for (const auto& [name, bytes] : plain.files) {
        ASSERT_EQ(asked.files.count(name), 1u) << name;
        EXPECT_TRUE(asked.files.at(name) == bytes) << name << " differs";
    }
    EXPECT_EQ(asked.cards.size(), 4u);
}

// Each card names both sides and every result the program has, with figures that add up to the
// whole, and the number of matches played on.
TEST_P(OddsKeyTest, TheCardListsEveryResultOfTheProgram) {
    const bool fivedays = GetParam() == Program::kFivedays;
    const OddsMatch asked = seededMatchWithOddsAt(GetParam(), {100});
    ASSERT_EQ(asked.cards.size(), 1u);
    const Screen& card = asked.cards[0];
    std::vector<std::string> results = {"ENGLAND WIN", "AUSTRALIA WIN", "TIE"};
    if (fivedays) results.insert(results.begin() + 2, "DRAW");
    double sum = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::string row = card.rowText(7 + static_cast<int>(i));
        EXPECT_EQ(row.substr(21, results[i].size()), results[i]) << card.dump();
        EXPECT_EQ(row.substr(55, 1), "%") << row;
        sum += std::stod(row.substr(49, 5));
    }
    EXPECT_NEAR(sum, 100.0, 0.25);
    EXPECT_TRUE(card.contains("From " + std::to_string(kOddsContinuations) + " matches played on"))
        << card.dump();
    EXPECT_TRUE(card.rowText(24).find("Press any key to return") != std::string::npos);
    EXPECT_EQ(card.cell(7, 22).fg, kYellow);
    EXPECT_EQ(card.cell(7, 22).bg, kBlue);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, OddsKeyTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

}  // namespace
}  // namespace tv
