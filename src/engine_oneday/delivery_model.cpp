#include "engine_oneday/delivery_model.h"

#include <algorithm>
#include <array>

#include "match/outcome_code.h"

namespace tv {

namespace {

using Code = OutcomeCode;
using Draws = ModelDraws;

// The fractional thresholds as the single-precision values the figures are compared with: a
// strike rate of exactly 0.9 is above 0.89999998, and 1.8 is the float just above it, so the
// 90th ball of 50 overs is still below 1.8 x 50.
constexpr double k1_8 = 1.80000007f;
constexpr double k0_9 = 0.89999998f;
constexpr double k0_86 = 0.86000001f;
constexpr double k0_85 = 0.85000002f;
constexpr double k0_67 = 0.67000002f;
constexpr double k0_3 = 0.30000001f;
constexpr double k0_75 = 0.75;
constexpr double k1_5 = 1.5;

// What the model weighs: the striker, his partner, the bowler, the partnership record and the
// state of the innings and of the chase.
struct Situation {
    int batting;        // the striker's batting average
    int runs;           // his runs this innings
    int faced;          // his balls faced
    int fours;          // his fours
    int partner;        // the non-striker's batting average
    int bowling;        // the bowler's bowling average
    int bowled;         // the bowler's balls this innings
    int bowlerWickets;  // his wickets
    int conceded;       // his runs conceded
    int position;       // the striker's place in the order
    int wickets;        // wickets down
    int ball;           // balls of the innings, this one included
    int overs;          // overs per innings
    int left;           // balls still to come after this one
    int pitch;          // 1 excellent, 0 normal, -1 poor
    int innings;        // 1 or 2
    int offBat;         // runs off the bat, extras not counted
    int total;          // the side's total
    int target;         // the first innings' total; -1000 while it is being made
    int stand;          // the runs the partnership record holds, as it was last written
    bool wicketBefore;  // the previous delivery took a wicket

    double strikeRate() const { return static_cast<double>(runs) / faced; }
    double bowlerRate() const { return static_cast<double>(conceded) / bowled; }
    // The share of the innings' balls bowled, this one included.
    double shareOfInnings() const { return ball / (6.0 * overs); }
    // n > 54 x O / 10, the last five overs of fifty; exact in whole numbers.
    bool inLastTenthOfInnings() const { return 10 * ball > 54 * overs; }
    bool withinInnings() const { return ball < 6 * overs; }
    // The runs still wanted per over; only while a ball of the innings is still to come.
    double requiredRate() const { return (target + 1 - total) * 6.0 / left; }
    // A chase of a first innings that made nothing is past any share of it once a run is
    // scored: the limit of total > share x target, and a run there ends the innings anyway.
    bool chasePast(double share) const {
        if (target <= 0) return total > 0;
        return static_cast<double>(total) / target > share;
    }
    // (total - T) / (O - n / 6) < 15: past the target's pace in the chase, never in the first
    // innings, where T is -1000.
    bool chaseWithinReach() const { return (total - target) / (overs - ball / 6.0) < 15; }
};

Situation situationOf(MatchState& match) {
    const BattingCard& striker = match.strikerCard();
    const BowlingCard& bowler = match.bowlerCard();
    const int wickets = match.wickets;
    // The record of the stand in progress; the tenth wicket has none to come.
    const auto standIndex = static_cast<std::size_t>(std::min(wickets + 1, kAllOut));
    return Situation{
        .batting = striker.average,
        .runs = striker.runs,
        .faced = striker.balls,
        .fours = striker.fours,
        .partner = match.nonStrikerCard().average,
        .bowling = bowler.average,
        .bowled = bowler.balls,
        .bowlerWickets = bowler.wickets,
        .conceded = bowler.runs,
        .position = match.striker,
        .wickets = wickets,
        .ball = match.ballsInInnings,
        .overs = match.oversPerInnings,
        .left = 6 * match.oversPerInnings - match.ballsInInnings,
        .pitch = match.pitch,
        .innings = match.innings,
        .offBat = match.runsOffBat,
        .total = match.total(),
        .target = match.target,
        .stand = match.partnerships[standIndex].runs,
        .wicketBefore = isOutcome(match.previousOutcome, 'W'),
    };
}

using BaseCase = Code (*)(Draws&, const Situation&);

constexpr Code kNoRun = Code::kNoRun;
constexpr Code kOne = Code::kOne;
constexpr Code kTwo = Code::kTwo;
constexpr Code kFour = Code::kFour;
constexpr Code kSix = Code::kSix;
constexpr Code kWicket = Code::kWicket;
constexpr Code kProvisional = Code::kProvisional;

// Thirty-one equally likely cases; within a case a later assignment replaces an earlier one, and
// an "otherwise" branch draws only when it is taken.
constexpr std::array<BaseCase, 31> kBaseCases = {
    [](Draws&, const Situation&) { return kNoRun; },
    [](Draws&, const Situation&) { return kOne; },
    [](Draws& d, const Situation& s) {
        const int chance = d.roll(6);
        if (!(s.bowling < 30 && s.wickets < 6 && chance == 1)) return kNoRun;
        if (s.batting > 33) return d.roll(5) == 1 ? kWicket : kNoRun;
        return d.roll(2) == 1 ? kWicket : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        const int anyBatsman = d.roll(1);
        const int wicket = d.roll(3);
        if (s.bowling < 50 && (s.batting < 30 || anyBatsman == 1) && wicket == 1) code = kWicket;
        const int boundary = d.roll(6);
        if (s.ball < k1_8 * s.overs && boundary == 5 && s.batting > 30 && s.wickets < 5) {
            code = kFour;
        }
        const int single = d.roll(1);
        if (s.faced > 1 && code == kFour && single == 1 && s.strikeRate() > 1) code = kOne;
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(10);
        return s.bowling < 26 && r == 3 ? kWicket : kOne;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        const int wicket = d.roll(7);
        if (s.batting < 40 && wicket == 1) {
            code = kWicket;
        } else {
            const int boundary = d.roll(1);
            if (s.pitch == 1 && boundary == 1) code = kFour;
        }
        const int single = d.roll(3);
        if (s.faced > 1 && code == kFour && single == 1 && s.strikeRate() > k0_9) code = kOne;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = Code::kWide;
        const int anyBatsman = d.roll(1);
        const int wicket = d.roll(2);
        if (s.bowling < 40 && (s.batting < 30 || anyBatsman == 1) && wicket == 1) code = kWicket;
        const int longStand = d.roll(5);
        if (s.stand > 100 && s.bowling < 30 && longStand == 1) code = kWicket;
        return code;
    },
    [](Draws&, const Situation&) { return kProvisional; },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(10);
        return s.batting < 70 && s.batting > 39 && r == 1 ? kWicket : kOne;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(1);
        return s.batting > 40 && s.wickets < 6 && r == 1 ? kFour : kOne;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(6);
        return s.ball > 60 && s.batting > 35 && s.wickets < 4 && r == 1 ? kFour : Code::kThree;
    },
    [](Draws& d, const Situation& s) {
        const int first = d.roll(4);
        Code code = s.batting < 25 && first == 1 ? kWicket : kNoRun;
        const int second = d.roll(4);
        if (2 * s.batting < s.runs && second == 1) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int boundary = d.roll(3);
        if (s.batting > 35 && s.ball > 240 && s.wickets < 7 && boundary == 1) return kFour;
        const int wicket = d.roll(3);
        return s.batting < 35 && wicket == 1 ? kWicket : kOne;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        const int anyBowler = d.roll(1);
        const int boundary = d.roll(5);
        if (s.batting > 30 && s.wickets < 6 &&
            (s.bowling < 26 || (s.bowling < 30 && anyBowler == 1)) && boundary == 1) {
            code = kFour;
        }
        const int pastAverage = d.roll(10);
        if (s.batting < s.runs && s.bowling < 40 && pastAverage == 1) code = kWicket;
        const int longStand = d.roll(1);
        if (s.batting + s.partner < s.stand && longStand == 1) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        d.reseed();
        const int six = d.roll(1);
        Code code = s.fours > 0 && six == 1 ? kSix : kOne;
        const int wicket = d.roll(3);
        // pRuns > (sAvg + nAvg) / 2 with the exact half.
        if (2 * s.stand > s.batting + s.partner && s.bowling < 25 && wicket == 1) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = s.wickets < 6 && s.batting > 10 ? kFour : kNoRun;
        const int wicket = d.roll(1);
        if (2 * s.batting < s.runs && s.bowling < 35 && wicket == 1) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = s.batting > 30 && s.bowling > 35 ? kFour : Code::kLegBye;
        const int lastOver = d.roll(2);
        if (s.left < 7 && s.batting > 30 && lastOver == 1) code = kFour;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = kTwo;
        if (d.roll(20) == 1) code = kWicket;
        if (s.bowling > 80) code = kFour;
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = Code::kNoBall;
        d.reseed();
        if (d.roll(20) == 1) code = Code::kOneBye;
        if (d.roll(35) == 1) code = Code::kFourByes;
        if (s.pitch == 1 && s.batting > 30) code = kFour;
        const int openingStand = d.roll(5);
        if (s.wickets == 0 && s.offBat > 50 && s.bowling < 26 && openingStand == 1) code = kWicket;
        return code;
    },
    [](Draws&, const Situation& s) {
        return s.withinInnings() && s.batting <= 29 && s.requiredRate() > 8 && s.bowling < 25
                   ? kWicket
                   : kOne;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        const int boundary = d.roll(4);
        if (s.left < 60 && s.wickets < 7 && s.batting >= 31 && s.bowling > 25 && boundary == 1) {
            code = kFour;
        }
        const int past = d.roll(16);
        if (s.runs > k1_5 * s.batting && s.bowling < 45 && past == 1) code = kWicket;
        const int pastTwice = d.roll(16);
        if (2 * s.batting < s.runs && s.bowling < 55 && pastTwice == 1) code = kWicket;
        const int pastThrice = d.roll(16);
        if (3 * s.batting < s.runs && s.bowling < 65 && pastThrice == 1) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(1);
        return s.wickets < 4 && s.batting > 30 && r == 0 ? kFour : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        if (s.inLastTenthOfInnings() && s.wickets < 5) {
            const int two = d.roll(3);
            if (s.batting < 35 && two == 1) {
                code = Code::kTwo;
            } else if (d.roll(2) == 0) {
                code = kFour;
            }
        }
        const int wicket = d.roll(8);
        const bool lateInTheInnings =
            (s.innings == 1 && s.shareOfInnings() > k0_9) || (s.innings == 2 && s.chasePast(k0_85));
        if (s.batting < s.runs && s.position < 6 && s.wickets < 5 && lateInTheInnings &&
            wicket == 1) {
            code = kWicket;
        }
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int anyBowler = d.roll(1);
        Code code = s.batting < 35 && ((anyBowler == 1 && s.bowling < 30) || s.bowling < 25)
                        ? kWicket
                        : kNoRun;
        const int longStand = d.roll(5);
        if (s.batting + s.partner < s.stand && s.bowling < 35 && longStand == 1) code = kWicket;
        const int openingStand = d.roll(20);
        if (s.wickets == 0 && s.offBat > 50 && s.bowling < 30 && openingStand == 1) code = kWicket;
        const int poorPitch = d.roll(10);
        // sRuns > sAvg / 2 with the exact half.
        if (s.pitch == -1 && 2 * s.runs > s.batting && s.bowling < 40 && poorPitch == 1) {
            code = kWicket;
        }
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        if (s.inLastTenthOfInnings()) {
            const int wicket = d.roll(5);
            code = s.batting < 40 && s.bowling < 35 && wicket == 1 ? kWicket : kFour;
        }
        const int weakBatsman = d.roll(5);
        if (s.batting < 30 && s.bowling < 41 && weakBatsman == 1) code = kWicket;
        if (s.bowled > 0 && s.bowlerWickets == 0 && s.batting < s.runs && s.bowlerRate() < k0_67) {
            code = kWicket;
        }
        const int lateOrder = d.roll(5);
        if (s.position <= 5 && s.wickets <= 5 && s.shareOfInnings() > k0_86 && s.faced < s.runs &&
            s.bowling < 40 && lateOrder == 1) {
            code = kWicket;
        }
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int r = d.roll(3);
        return s.bowling < 25 && r == 1 ? kWicket : kProvisional;
    },
    [](Draws& d, const Situation& s) {
        Code code = kOne;
        if (s.inLastTenthOfInnings()) {
            const int wicket = d.roll(3);
            code = s.batting <= 29 && s.bowling < 30 && wicket == 1 ? kWicket : kFour;
        }
        const int pastTwice = d.roll(2);
        if (2 * s.batting < s.runs && s.bowling < 35 && pastTwice == 1) code = kWicket;
        const int poorPitch = d.roll(10);
        if (s.pitch == -1 && s.batting < s.runs && s.bowling < 40 && poorPitch == 1) {
            code = kWicket;
        }
        return code;
    },
    [](Draws& d, const Situation& s) {
        Code code = kNoRun;
        if (s.inLastTenthOfInnings()) {
            const int wicket = d.roll(3);
            code = s.batting < 25 && s.bowling < 30 && wicket == 1 ? kWicket : kFour;
        }
        const int past = d.roll(15);
        if (s.batting < s.runs && s.bowling < 40 && past == 2) code = kWicket;
        return code;
    },
    [](Draws& d, const Situation& s) {
        const int chance = d.roll(5);
        if (!(s.left < 60 && s.wickets < 5 && chance != 5)) return kNoRun;
        if (s.bowling > 25) return kFour;
        return d.roll(1) == 1 ? kWicket : kNoRun;
    },
    [](Draws& d, const Situation& s) {
        const int lastOver = d.roll(2);
        return s.left < 7 && s.batting > 30 && lastOver == 1 ? kFour : kOne;
    },
    [](Draws& d, const Situation& s) {
        const int anyBowler = d.roll(1);
        Code code = s.batting < 34 && s.bowling < 30 && anyBowler == 1 ? kWicket : kNoRun;
        const int middling = d.roll(3);
        if (s.batting < 30 && 30 <= s.bowling && s.bowling <= 39 && middling == 1) code = kWicket;
        return code;
    },
};

// Strictly between low and high.
bool between(int value, int low, int high) {
    return low < value && value < high;
}

// Boundaries for a batsman averaging under 10 come down to runs; a batsman far past his average
// is out more easily; one averaging over 65 is never out before he has 10.
void weighTheBatsman(Code& code, Draws& d, const Situation& s) {
    const int single = d.roll(1);
    if (s.batting < 10 && code == kFour && single == 1) code = kOne;
    const int two = d.roll(1);
    if (s.batting < 10 && code == kFour && two == 1) code = kTwo;
    const int pastThrice = d.roll(20);
    if (3 * s.batting < s.runs && s.bowling < 26 && pastThrice == 1) code = kWicket;
    const int pastFourTimes = d.roll(10);
    if (4 * s.batting < s.runs && s.bowling < 40 && pastFourTimes == 1) code = kWicket;
    if (s.batting > 65 && s.runs < 10 && code == kWicket) code = kSix;
}

// The provisional code of base cases 7 and 25 settles by the batsman's and bowler's averages.
void resolveProvisional(Code& code, const Situation& s) {
    if (code != kProvisional) return;
    if (s.batting < 30 && s.bowling < 26) {
        code = kWicket;
    } else if (s.batting < 20 && s.bowling < 30) {
        code = kWicket;
    } else if (s.batting < 21 && s.bowling > 29) {
        code = kNoRun;
    } else if (between(s.batting, 19, 31) || between(s.batting, 30, 41)) {
        code = kNoRun;
    } else if (between(s.batting, 40, 51)) {
        code = kOne;
    } else if (s.batting > 50) {
        code = kFour;
    } else {
        code = kNoRun;
    }
}

bool isExtra(Code code) {
    return code == Code::kLegBye || code == Code::kNoBall || code == Code::kWide;
}

// Poor pitches hold boundaries back in the middle overs; tail-enders scratching for runs, the
// excellent pitch and a third of the extras undo wickets and extras.
void weighThePitch(Code& code, Draws& d, const Situation& s) {
    const int heldBack = d.roll(1);
    const double share = s.shareOfInnings();
    if (s.pitch == -1 && k0_3 < share && share < k0_75 && code == kFour && heldBack == 1) {
        code = kNoRun;
    }
    d.reseed();
    const int tail = d.roll(3);
    if (s.wickets > 6 && s.offBat / static_cast<double>(s.overs) < 3 && code == kWicket &&
        tail == 2) {
        code = kNoRun;
    }
    const int poorPitch = d.roll(20);
    if (s.pitch == -1 && code == kFour && poorPitch == 5) code = kOne;
    const int excellentPitch = d.roll(10);
    if (s.pitch == 1 && code == kWicket && excellentPitch == 1) code = kOne;
    const int extraVanishes = d.roll(3);
    if (isExtra(code) && extraVanishes == 1) code = kNoRun;
}

// A wicket straight after a wicket is rarer, and a quarter of all wickets go down as dots.
void spareWickets(Code& code, Draws& d, const Situation& s) {
    d.reseed();
    const int second = d.roll(2);
    if (s.wicketBefore && code == kWicket && second != 1) code = kNoRun;
    if (code == kWicket && d.roll(2) == 2) code = kNoRun;
    const int edged = d.roll(30);
    if (code == kWicket && edged == 1) code = kFour;
    const int scratching = d.roll(2);
    if (s.wickets >= 4 && s.offBat < 50 && code == kWicket && scratching == 1) code = kOne;
}

// Fewer runs than this off the bat with more wickets down than that.
struct Trouble {
    int offBatBelow;
    int wicketsAbove;
};
constexpr std::array<Trouble, 4> kTrouble = {{{50, 1}, {100, 4}, {150, 6}, {180, 7}}};

// On a pitch that is not poor, a side in trouble loses fewer wickets.
void spareTheSideInTrouble(Code& code, Draws& d, const Situation& s) {
    const bool fairPitch = s.pitch >= 0;
    const int sixDown = d.roll(3);
    if (fairPitch && s.wickets >= 6 && s.offBat < 200 && code == kWicket && sixDown == 1) {
        code = kNoRun;
    }
    const int fiveDown = d.roll(3);
    if (fairPitch && s.wickets >= 5 && s.offBat < 140 && code == kWicket && fiveDown == 1) {
        code = kNoRun;
    }
    const int slog = d.roll(6);
    if (s.ball > 6 * s.overs - 60 && s.batting >= 31 && code == kFour && slog == 1) code = kSix;
    const int newStand = d.roll(3);
    if (fairPitch && s.stand < 15 && 2 <= s.wickets && s.wickets < 8 && s.runs < s.batting &&
        code == kWicket && newStand == 1) {
        code = kNoRun;
    }
    for (Trouble t : kTrouble) {
        const int spared = d.roll(3);
        if (fairPitch && s.offBat < t.offBatBelow && s.wickets > t.wicketsAbove &&
            code == kWicket && spared == 1) {
            code = kNoRun;
        }
    }
}

// Batsmen short of their average may survive a wicket with a single: those averaging 30-34 one
// time in 340 / sAvg, those averaging 10-29 in the chase one time in 40 / sAvg.
void spareShortInnings(Code& code, Draws& d, const Situation& s) {
    const double thirties = d.uniform();
    if (between(s.batting, 29, 35) && s.runs < s.batting && code == kWicket &&
        Random::nearest(thirties * 340.0 / s.batting) == 1) {
        code = kOne;
    }
    const double lower = d.uniform();
    if (between(s.batting, 9, 30) && s.runs < s.batting && code == kWicket &&
        Random::nearest(lower * 40.0 / s.batting) == 1 && s.withinInnings() &&
        s.chaseWithinReach()) {
        code = kOne;
    }
}

void applyAdjustments(Code& code, Draws& d, const Situation& s) {
    weighTheBatsman(code, d, s);
    resolveProvisional(code, s);
    weighThePitch(code, d, s);
    spareWickets(code, d, s);
    spareTheSideInTrouble(code, d, s);
    spareShortInnings(code, d, s);
}

}  // namespace

void decideOneDayDelivery(App& app, MatchState& match) {
    const Situation situation = situationOf(match);
    Draws draws(app);
    draws.reseed();
    const int base = app.random.baseRoll(31);
    draws.reseed();
    Code code = kBaseCases[static_cast<std::size_t>(base)](draws, situation);
    applyAdjustments(code, draws, situation);
    match.outcome = outcomeText(code);
}

}  // namespace tv
