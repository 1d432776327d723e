#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/match_state.h"
#include "scripted_app.h"
#include "scripted_rolls.h"

namespace tv::testing {

// One row of a delivery model's decision table: the situation, the base case drawn, the rolls
// of that case and of the adjustments, and the outcome they must give.
template <class Situation, class Adjustments>
struct Delivery {
    const char* what;
    Situation situation;
    int base;
    std::vector<Roll> caseRolls;
    Adjustments adjustments;
    std::string expected;
};

// Bowls one delivery with exactly the draws given: the scripted generator throws when the
// model draws more, and what is left over shows it drew fewer. Each engine gives its program,
// its model, how a situation becomes a match and how a row becomes draws.
template <class Situation, class Adjustments>
class DeliveryTable : public ::testing::Test {
  public:
    using Row = Delivery<Situation, Adjustments>;
    using Decide = void (*)(App&, MatchState&);
    using MatchIn = MatchState (*)(const Situation&);
    using Draws = std::vector<float> (*)(int, const std::vector<Roll>&, const Adjustments&);

  protected:
    DeliveryTable(Program program, Decide decide, MatchIn matchIn, Draws draws)
        : t(program), decide_(decide), matchIn_(matchIn), draws_(draws) {}

    std::string bowl(const Situation& situation, std::vector<float> draws) {
        t.random = Random::scripted(std::move(draws));
        MatchState match = matchIn_(situation);
        decide_(t.app, match);
        EXPECT_EQ(t.random.drawsLeft(), 0u) << "the model drew fewer rolls than the case names";
        return match.outcome;
    }

    void check(const std::vector<Row>& deliveries) {
        for (const Row& d : deliveries) {
            SCOPED_TRACE(::testing::Message() << "base case " << d.base << ": " << d.what);
            EXPECT_EQ(bowl(d.situation, draws_(d.base, d.caseRolls, d.adjustments)), d.expected);
        }
    }

    ScriptedApp t;

  private:
    Decide decide_;
    MatchIn matchIn_;
    Draws draws_;
};

}  // namespace tv::testing
