/*
 * Chooses the result of one ball and leaves it as text in match.outcome, the only match field
 * assigned here. decideDelivery gathers the figures into a Situation, lets a roll pick one of
 * thirty base cases, and hands that case's code by reference through the adjustments, where each
 * step may replace what the one before left. The cases and the adjustments share one Draws object,
 * and many rolls are taken before the test that uses them. Moving a roll behind its condition, or
 * reordering rolls, therefore changes the draws that later steps receive.
 */
#include "engine_test/delivery_model.h"

#include <array>

#include "match/outcome_code.h"

namespace tv {

namespace {

using Code = OutcomeCode;

// What the model weighs: the striker, his partner, the bowler and the state of the innings.
struct Situation {
    // Held by reference, so a Situation must not outlive its match; the other members are copies
    // taken before the ball is decided.
    const MatchState& match;
    int batting;  // the striker's batting average
    int runs;     // his runs this innings
    int faced;    // his balls faced
    int partner;  // the non-striker's batting average
    // Lower is better for a bowler, so a test such as bowling < 30 picks out the stronger ones.
    int bowling;  // the bowler's bowling average
    int pitch;    // 1 excellent, 0 normal, -1 poor
    int innings;
    int wickets;  // wickets down
    int offBat;   // runs off the bat, extras not counted
    int days;
    bool wicketBefore;  // the previous delivery took a wicket
    bool noBallBefore;  // the previous delivery was a no-ball

    // R > B / 2 with the exact half.
    bool pastHalfHisAverage() const { return 2 * runs > batting; }
    // Needs homeTeam to be 1 or 2; with any other value neither side counts as away and the result
    // is false.
    bool awaySideBatting() const {
        bool teamOne = match.teamOneBatting();
        return (match.homeTeam == 1 && !teamOne) || (match.homeTeam == 2 && teamOne);
    }
};

Situation situationOf(MatchState& match) {
    const BattingCard& striker = match.strikerCard();
    return Situation{
        .match = match,
        .batting = striker.average,
        .runs = striker.runs,
        .faced = striker.balls,
        .partner = match.nonStrikerCard().average,
        .bowling = match.bowlerCard().average,
        .pitch = match.pitch,
        .innings = match.innings,
        .wickets = match.wickets,
        .offBat = match.runsOffBat,
        .days = match.matchDays,
        .wicketBefore = isOutcome(match.previousOutcome, 'W'),
        .noBallBefore = isOutcome(match.previousOutcome, 'N'),
    };
}

using Draws = ModelDraws;

using BaseCase = Code (*)(Draws&, const Situation&);

// Ends the same as kNoRun: applyAdjustments converts it before any other step looks at the code,
// so a base case may return either.
constexpr Code kEmpty = Code::kEmpty;
constexpr Code kNoRun = Code::kNoRun;
constexpr Code kWicket = Code::kWicket;
constexpr Code kFour = Code::kFour;

// Thirty equally likely cases; within a case a later assignment replaces an earlier one.
constexpr std::array<BaseCase, 30> kBaseCases = {
    [](Draws&, const Situation&) { return kEmpty; },
    [](Draws&, const Situation&) { return kNoRun; },
    [](Draws&, const Situation& s) { return s.bowling > 45 && s.batting > 35 ? kFour : kNoRun; },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(10);
        return s.bowling < 50 && r == 5 && s.batting < 21 ? kWicket : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        // A boundary unless one of three wicket chances comes up, and more of them open as the
        // innings outgrows the average. Against a bowler averaging 35, a batsman averaging 20 who
        // has 45 faces the first two (45 > 20 and 45 > 40), but not the third, which needs more
        // than 80.
        Code code = kFour;
        const int first = d.roll(20);
        if (s.bowling < 50 && first == 1 && s.runs > s.batting) code = kWicket;
        const int second = d.roll(7);
        if (s.bowling < 40 && second == 1 && s.runs > 2 * s.batting) code = kWicket;
        const int third = d.roll(1);
        if (s.bowling < 40 && third == 1 && s.runs > 4 * s.batting) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        const int r = d.roll(6);
        return s.bowling < 50 && r == 5 && s.batting < 21 ? kWicket : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(3);
        return s.pitch == 1 && r == 1 && s.innings < 4 && s.batting >= 11 ? kFour : Code::kWide;
    },
    [](Draws&, const Situation&) { return Code::kProvisional; },
    [](Draws&, const Situation& s) { return s.batting > 40 && s.bowling > 40 ? kFour : kNoRun; },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(8);
        return r == 1 && s.bowling < 30 && s.pastHalfHisAverage() && s.innings == 4 ? kWicket
                                                                                    : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        Code code = kEmpty;
        const int first = d.roll(5);
        if (first == 2) code = Code::kThree;
        const int second = d.roll(10);
        if (second == 1 && s.batting < 50 && s.bowling < 26) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        // The later rolls win: one bye replaces the four or the single, and four byes replace all
        // of these.
        const int first = d.roll(1);
        Code code = first == 1 && s.days < 5 ? kFour : Code::kOne;
        const int second = d.roll(20);
        if (second == 1) code = Code::kOneBye;
        const int third = d.roll(40);
        if (third == 1) code = Code::kFourByes;
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(1);
        return r == 1 && s.batting > 40 ? kFour : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        Code code = kEmpty;
        const int first = d.roll(2);
        if (first == 1) code = kFour;
        const int second = d.roll(5);
        if (second == 1 && s.pastHalfHisAverage() && s.bowling < 40 && s.pitch == -1) {
            code = kWicket;
        }
        const int third = d.roll(8);
        if (third == 1 && (s.pastHalfHisAverage() || s.batting < 25) && s.bowling < 40 &&
            s.innings == 4) {
            code = kWicket;
        }
        return code;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        const int first = d.roll(20);
        Code code = first == 2 ? Code::kSix : Code::kOne;
        const int second = d.roll(10);
        if (second == 2 && s.batting > 44) code = Code::kSix;
        const int third = d.roll(2);
        if (third == 1 && s.wickets == 9 && s.pastHalfHisAverage()) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        const int first = d.roll(5);
        if (first == 1 && s.runs > 25 && s.bowling > 25 && s.pitch == 1) code = kFour;
        const int second = d.roll(10);
        if (second == 1 && s.wickets == 9 && s.pastHalfHisAverage()) code = kWicket;
        return code;
    },
    [](Draws&, const Situation&) { return Code::kLegBye; },
    [](Draws& d, const Situation& s) {
        Code code = s.batting > 40 ? kFour : kNoRun;
        const int r = d.roll(15);
        // The last condition asks for an unbroken opening stand worth more than both averages
        // together: with averages of 40 and 35 the runs off the bat must reach 76.
        if (r == 1 && s.bowling < 50 && s.wickets == 0 && s.partner + s.batting < s.offBat) {
            code = kWicket;
        }
        return code;
    },
    [](Draws& d, const Situation&) {
        const int r = d.roll(1);
        return r == 1 ? kFour : Code::kNoBall;
    },
    [](Draws& d, const Situation&) {
        d.reseed();
        const int r = d.roll(2);
        return r == 2 ? Code::kOne : kEmpty;
    },
    [](Draws& d, const Situation& s) {
        // The run limits leave a gap for averages of 15 and up. At an average of 20, a score from
        // 45 to 60 cannot fall here, while 44 or 61 can.
        const int r = d.roll(14);
        return s.bowling < 35 && r == 1 && (s.runs < 45 || s.runs > 3 * s.batting) ? kWicket
                                                                                   : kEmpty;
    },
    [](Draws& d, const Situation&) {
        d.reseed();
        const int r = d.roll(2);
        return r == 2 ? Code::kTwo : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        Code code = kEmpty;
        const int first = d.roll(16);
        // Drawn even when the first roll fails. It matters only against a bowler averaging 35 or
        // more, who needs both rolls to come up for this wicket.
        const int second = d.roll(10);
        if (first == 1 && s.batting < 70 && (s.bowling < 35 || second == 1)) code = kWicket;
        const int third = d.roll(8);
        if (third == 1 && s.bowling < 40 && s.runs > s.batting) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(8);
        return r == 1 && s.bowling < 35 && s.awaySideBatting() ? kWicket : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        d.reseed();
        const int r = d.roll(18);
        return r == 1 && s.bowling < 30 ? kWicket : kNoRun;
    },
    [](Draws&, const Situation&) { return Code::kProvisional; },
    [](Draws& d, const Situation& s) {
        Code code = s.innings == 4 && s.batting > 30 ? kFour : kNoRun;
        const int r = d.roll(22);
        if (r == 1 && s.bowling < 40 && s.batting < 60) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        if (s.bowling > 26 && s.days < 5 && s.batting > 20) code = kFour;
        const int r = d.roll(8);
        if (r == 1 && s.bowling >= 30 && s.bowling <= 50 &&
            (s.batting < 30 || s.runs > s.batting)) {
            code = kWicket;
        }
        return code;
    },
    [](Draws&, const Situation&) { return kNoRun; },
    [](Draws&, const Situation&) { return kNoRun; },
};

bool within(int value, int low, int high) {
    return low <= value && value <= high;
}

// The provisional code of base cases 7 and 25 settles by the batsman's average.
void resolveProvisional(Code& code, Draws& d, const Situation& s) {
    constexpr Code kProvisional = Code::kProvisional;
    // All four rolls in this function are taken whatever the code is, so an ordinary case uses as
    // many draws here as a provisional one. Each test checks for kProvisional again, so the first
    // rule that settles the code shuts out the rest.
    const int tailWicket = d.roll(3);
    if (code == kProvisional && tailWicket == 3 && s.batting < 30 && s.bowling < 26) code = kWicket;
    const int rabbitWicket = d.roll(3);
    if (code == kProvisional && rabbitWicket == 3 && s.batting < 20 && s.bowling < 30) {
        code = kWicket;
    }
    if (code == kProvisional && s.bowling > 29 && s.batting < 21) code = kNoRun;
    if (code == kProvisional && within(s.batting, 20, 30)) code = kNoRun;
    if (code == kProvisional && within(s.batting, 31, 40)) code = kNoRun;
    const int single = d.roll(1);
    if (code == kProvisional && within(s.batting, 41, 50) && single == 1) code = Code::kOne;
    const int boundary = d.roll(2);
    if (code == kProvisional && s.batting > 50 && boundary == 1) code = kFour;
    // Catches what no rule above settled, so kProvisional never leaves this function. For example,
    // averages of 15 with the bat and 28 with the ball miss every no-run rule and end here if the
    // second wicket roll fails.
    if (code == kProvisional) code = kNoRun;
}

// Three in four leg byes, no-balls and wides vanish; half the wides left become no-balls.
void thinOutExtras(Code& code, Draws& d) {
    d.reseed();
    // Thinning comes before the conversion, so only a surviving wide can become a no-ball: of
    // eight wides about two survive, one staying a wide and one turning into a no-ball.
    const int survives = d.roll(4);
    if ((code == Code::kLegBye || code == Code::kNoBall || code == Code::kWide) && survives != 1) {
        code = kNoRun;
    }
    const int overstepped = d.roll(1);
    if (code == Code::kWide && overstepped == 1) code = Code::kNoBall;
}

// The tests run in order on the same code, so once a wicket has been changed the later wicket
// tests pass it by. The rolls are still taken.
void spareWickets(Code& code, Draws& d, const Situation& s) {
    // A batsman averaging over 60 is never out before he has 10.
    if (code == kWicket && s.batting > 60 && s.runs < 10) code = Code::kSix;
    if (code == kEmpty) code = kNoRun;
    const int reprieve = d.roll(1);
    if (code == kWicket && s.wicketBefore && reprieve == 1) code = kNoRun;
    const int edgedForFour = d.roll(30);
    if (code == kWicket && edgedForFour == 1 && s.pitch == 1) code = kFour;
    if (code == Code::kSix && s.batting < 10) code = Code::kOne;
    const int tailSwing = d.roll(1);
    if (code == kWicket && s.offBat < 100 && s.wickets > 5 && tailSwing == 1) code = kFour;
    const int lastStand = d.roll(2);
    // Overlaps the test before it: eight down with 90 off the bat, on a pitch that is not poor, a
    // wicket gets both chances to become a four.
    if (code == kWicket && s.pitch >= 0 && s.offBat < 170 && s.wickets > 7 && lastStand == 1) {
        code = kFour;
    }
}

// True from seven wickets down with under 170 off the bat. Both callers then skip the need for
// their first roll to come up, though they still draw it.
bool collapsing(const Situation& s) {
    return s.offBat < 170 && s.wickets > 6;
}

// Batsmen averaging 30-34 short of their average: a wicket may become a single, and a long
// innings brings it back.
void spareThirties(Code& code, Draws& d, const Situation& s) {
    if (!(s.batting > 0 && code == kWicket && within(s.batting, 30, 34) && s.runs < s.batting)) {
        return;
    }
    const int chance = d.roll(2);
    if (collapsing(s) || chance == 1) {
        // Drawn only when the reprieve is in play: a single one time in 500 / B.
        const float u = d.uniform();
        // At an average of 30 the value is about u * 16.7, which rounds to 1 only for u between
        // roughly 0.03 and 0.09.
        if (Random::nearest(u / static_cast<float>(s.batting) * 500.0f) == 1) code = Code::kOne;
    }
    const int tired = d.roll(2);
    // Can take back the single just given: a batsman averaging 32 is exposed from his 65th ball.
    if (tired == 1 && s.faced > 2 * s.batting) code = kWicket;
}

// Covers averages 10 to 29, so it never meets a wicket spareThirties has handled. Averages below
// 10 or above 34 get neither reprieve.
void spareLowerAverages(Code& code, Draws& d, const Situation& s) {
    if (!(s.batting > 0 && code == kWicket && within(s.batting, 10, 29) && s.runs < s.batting)) {
        return;
    }
    const int chance = d.roll(3);
    if (collapsing(s) || chance == 1) {
        const int single = d.roll(2);
        if (single == 1) code = Code::kOne;
    }
}

// The order matters. Provisional codes settle first because they can become wickets, which the
// sparing steps must see. The no-ball rule comes last because spareThirties can restore a wicket,
// and nothing after that rule may bring one back.
void applyAdjustments(Code& code, Draws& d, const Situation& s) {
    d.reseed();
    if (code == kEmpty) code = kNoRun;
    resolveProvisional(code, d, s);
    thinOutExtras(code, d);
    spareWickets(code, d, s);
    spareThirties(code, d, s);
    spareLowerAverages(code, d, s);
    // No wicket falls off the delivery that follows a no-ball.
    if (code == kWicket && s.noBallBefore) code = kNoRun;
}

}  // namespace

void decideDelivery(App& app, MatchState& match) {
    match.outcome.clear();
    const Situation situation = situationOf(match);
    Draws draws(app);
    draws.reseed();
    // Used unchecked as an index into kBaseCases, so it must lie from 0 to 29; the argument has to
    // change with the table's size.
    const int base = app.random.baseRoll(30);
    draws.reseed();
    Code code = kBaseCases[static_cast<std::size_t>(base)](draws, situation);
    applyAdjustments(code, draws, situation);
    match.outcome = outcomeText(code);
}

}  // namespace tv
