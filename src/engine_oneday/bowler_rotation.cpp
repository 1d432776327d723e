#include "engine_oneday/bowler_rotation.h"

#include <string_view>

#include "match/fielding_side.h"
#include "teams/player_record.h"

namespace tv {

namespace {

// The fractional thresholds as the single-precision values the figures are compared with.
constexpr double k0_6 = 0.60000002f;
constexpr double k0_67 = 0.67000002f;
constexpr double k0_7 = 0.69999999f;
constexpr double k0_83 = 0.82999998f;
constexpr double k0_85 = 0.85000002f;
constexpr double k0_15 = 0.15000001f;

// Past these many tries any fresh bowler with quota left will do.
constexpr int kTriesBeforeAnyone = 10200;
// A side in which nobody could take the over (only in made-up cards, never in a match) would
// keep the search going for ever: past these many tries the choice is made plainly.
constexpr int kTriesBeforeGivingUp = 20000;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Player 4 opens when the side has no pace bowler.
constexpr int kDefaultOpener = 4;

// The last of the lowest averages among the pace bowlers who are not spinners.
int firstOpeningBowler(App& app, const MatchState& match) {
    int c = kDefaultOpener;
    for (int i = 1; i <= kPlayingEleven; ++i) {
        app.reseed();
        const BowlingCard& card = match.bowlingCards[at(i)];
        if (!contains(card.bowlType, "pin") && isPaceBowler(card) &&
            match.bowlingCards[at(c)].average >= card.average) {
            c = i;
        }
    }
    return c;
}

// A side whose keeper would also open (no pace bowler and player 4 keeps, or the opener drawn
// as keeper) gives the new ball to the lowest average among the others instead.
int openerOtherThanTheKeeper(const MatchState& match) {
    int c = match.keeper == 1 ? 2 : 1;
    for (int i = 1; i <= kPlayingEleven; ++i) {
        if (i != match.keeper &&
            match.bowlingCards[at(c)].average >= match.bowlingCards[at(i)].average) {
            c = i;
        }
    }
    return c;
}

void giveTheNewBall(MatchState& match, int opener) {
    match.bowlingCards[at(match.bowler)].bowlingOrder = 0;
    match.bowler = opener;
    match.openingBowler[1] = opener;
    match.bowlerCard().bowlingOrder = 1;
}

// The first of the lowest averages among the other pace bowlers; failing one, a player drawn
// who neither keeps nor opens.
int secondOpeningBowler(App& app, const MatchState& match) {
    const int first = match.openingBowler[1];
    int c = match.keeper;
    for (int i = 1; i <= kPlayingEleven; ++i) {
        const BowlingCard& card = match.bowlingCards[at(i)];
        if (card.average < match.bowlingCards[at(c)].average && i != first && isPaceBowler(card)) {
            c = i;
        }
    }
    while (c == match.keeper || c == first || c > kPlayingEleven)
        c = app.random.pick(kPlayingEleven);
    return c;
}

// One choice of the bowler of the next over: candidates drawn and weighed until one is taken.
class NextBowlerChoice {
  public:
    NextBowlerChoice(App& app, const MatchState& match)
        : app_(app),
          match_(match),
          current_(match.bowler),
          ball_(match.ballsInInnings),
          overs_(match.oversPerInnings),
          quota_(match.bowlerQuota),
          first_(match.openingBowler[1]),
          second_(match.openingBowler[2]) {}

    int choose() {
        while (tries_ < kTriesBeforeGivingUp) {
            drawUntilAFreshBowler();
            if (candidate_ == current_) break;
            settle();
            if (hasQuotaLeft(candidate_) && accepted_ && 1 <= candidate_ &&
                candidate_ <= kPlayingEleven) {
                return candidate_;
            }
        }
        return plainChoice();
    }

  private:
    const BowlingCard& card(int i) const { return match_.bowlingCards[at(i)]; }
    bool hasQuotaLeft(int i) const { return card(i).balls < quota_; }
    double rate(int i) const { return static_cast<double>(card(i).runs) / card(i).balls; }
    double shareOfInnings() const { return ball_ / (6.0 * overs_); }
    bool lastOverToCome() const { return ball_ == 6 * overs_ - 6; }
    bool isSpinner(int i) const {
        const BowlingStyle& style = styleOf(card(i));
        return style.breaks || style.spins;
    }

    // Step 1: the inner loop, repeated while the candidate is the bowler of the over just ended.
    void drawUntilAFreshBowler() {
        do {
            accepted_ = false;
            ++tries_;
            candidate_ = withPlayerElevenAtLast(drawnCandidate());
            if (isEligible(candidate_)) weigh();
        } while (candidate_ == current_ && tries_ < kTriesBeforeGivingUp);
    }

    // 3-13, the ends folded back: player 7 is a little likelier, player 2 half as likely.
    int drawnCandidate() {
        int c = app_.random.pick(kPlayingEleven) + 2;
        if (c == 12) c = app_.random.roll(1) == 1 ? 7 : 1;
        if (c > kPlayingEleven) c = app_.random.roll(1) == 1 ? 1 : 2;
        return c;
    }

    int withPlayerElevenAtLast(int c) const {
        return tries_ == 1000 && current_ != kPlayingEleven ? kPlayingEleven : c;
    }

    bool isEligible(int c) const {
        return card(c).average < 81 && c != current_ && 1 <= c && c <= kPlayingEleven &&
               !styleOf(card(c)).keeps && hasQuotaLeft(c);
    }

    void weigh() {
        weighHisFigures(candidate_);
        weighTheInnings();
        weighTheOpeners();
        const int lastOver = app_.random.roll(1);
        if (lastOver == 1 && lastOverToCome()) chooseForTheLastOver();
    }

    // Tests a-j: economy, type and average may each bring him on.
    void weighHisFigures(int c) {
        const BowlingCard& his = card(c);
        const bool bowled = his.balls > 0;
        const int economical = app_.random.roll(2);
        if (bowled && rate(c) < k0_7 && economical == 1) accepted_ = true;
        const int partnerHasWickets = app_.random.roll(2);
        if (bowled && rate(c) < k0_83 && card(current_).wickets > 0 && partnerHasWickets == 1) {
            accepted_ = true;
        }
        if (styleOf(his).spins && his.average < 35) accepted_ = true;
        if (styleOf(his).breaks && his.average < 35) accepted_ = true;
        const int best = app_.random.roll(2);
        if (his.average < 31 && best == 1) accepted_ = true;
        const int good = app_.random.roll(4);
        if (his.average < 40 && good == 1) accepted_ = true;
        const int anyone = app_.random.roll(30);
        if (his.average < 65 && anyone == 1) accepted_ = true;
        const int fair = app_.random.roll(10);
        if (his.average < 50 && fair == 1) accepted_ = true;
        const int tight = app_.random.roll(1);
        if (bowled && rate(c) < k0_67 && tight == 1) accepted_ = true;
        if (bowled && shareOfInnings() > k0_7 && rate(c) < k0_6) accepted_ = true;
    }

    // Tests k-o: expensive bowlers without a wicket, spinners early and poor bowlers are kept
    // off, unless the search has gone on very long.
    void weighTheInnings() {
        const BowlingCard& his = card(candidate_);
        const bool settled = his.balls >= 18;
        const int expensive = app_.random.roll(1);
        if (settled && his.runs > his.balls && his.wickets == 0 && expensive == 1) {
            accepted_ = false;
        }
        const int costly = app_.random.roll(3);
        if (settled && rate(candidate_) > k0_85 && costly == 1 && his.wickets == 0) {
            accepted_ = false;
        }
        if (isSpinner(candidate_) && shareOfInnings() < k0_15) accepted_ = false;
        app_.reseed();
        const int poor = app_.random.roll(1);
        if (his.average > 35 && poor == 1) accepted_ = false;
        if (tries_ > 10000) accepted_ = true;
    }

    bool openerSavedForLater(int opener) const {
        return candidate_ == opener && card(opener).balls >= k0_6 * quota_ &&
               ball_ < k0_6 * 6 * overs_;
    }

    bool openerCheaperThanTheInnings(int opener) const {
        const double runRate = static_cast<double>(match_.runsOffBat + match_.wideExtras +
                                                   match_.noBallExtras + match_.legByeExtras) /
                               overs_ * 6;
        return candidate_ == opener && card(opener).balls > 0 && ball_ > k0_7 * 6 * overs_ &&
               rate(opener) < runRate;
    }

    // Tests p-w: the openers keep part of their quota for the end, the second opener takes the
    // second over, and cheap openers, the last over and a last over of quota bring him on.
    void weighTheOpeners() {
        if (openerSavedForLater(first_)) accepted_ = false;
        if (openerSavedForLater(second_)) accepted_ = false;
        if (ball_ == 6 && current_ != second_) candidate_ = second_;
        if (openerCheaperThanTheInnings(first_)) accepted_ = true;
        if (openerCheaperThanTheInnings(second_)) accepted_ = true;
        if (lastOverToCome() && candidate_ == first_) accepted_ = true;
        if (lastOverToCome() && candidate_ == second_) accepted_ = true;
        if (card(candidate_).balls == quota_ - 6) accepted_ = true;
    }

    // Test x: an opener with quota left, else the best average with two overs of quota left.
    void chooseForTheLastOver() {
        for (int opener : {first_, second_}) {
            if (hasQuotaLeft(opener) && candidate_ != current_) {
                candidate_ = opener;
                accepted_ = true;
                return;
            }
        }
        const int best = bestRemainingBowler();
        if (best != current_) {
            candidate_ = best;
            accepted_ = true;
            return;
        }
        // pick(11) is 1-11: a drawn 12 cannot come up to be taken as 1.
        candidate_ = withPlayerElevenAtLast(app_.random.pick(kPlayingEleven));
        if (isEligible(candidate_)) weighHisFigures(candidate_);
    }

    int bestRemainingBowler() {
        int b = 1;
        for (int j = 1; j <= kPlayingEleven; ++j) {
            app_.reseed();
            if (card(b).average >= card(j).average && card(j).balls < quota_ - 6) b = j;
        }
        return b;
    }

    // Steps 2-4: a bowler above 98 just finished refuses everyone, a long search takes anyone
    // fresh with quota left, and the keeper never bowls.
    void settle() {
        if (card(current_).average > 98) accepted_ = false;
        if (candidate_ != current_ && candidate_ != match_.keeper && tries_ >= kTriesBeforeAnyone &&
            hasQuotaLeft(candidate_) && candidate_ <= kPlayingEleven) {
            accepted_ = true;
        }
        if (candidate_ == match_.keeper) accepted_ = false;
    }

    // The first player, keeper aside, who did not bowl the last over and has quota left; in a
    // side with none, the bowler just finished if he has, else whoever has bowled least.
    int plainChoice() const {
        for (int i = 1; i <= kPlayingEleven; ++i) {
            if (i != match_.keeper && i != current_ && hasQuotaLeft(i)) return i;
        }
        if (current_ != match_.keeper && 1 <= current_ && current_ <= kPlayingEleven &&
            hasQuotaLeft(current_)) {
            return current_;
        }
        int least = match_.keeper == 1 ? 2 : 1;
        for (int i = 1; i <= kPlayingEleven; ++i) {
            if (i != match_.keeper && card(i).balls < card(least).balls) least = i;
        }
        return least;
    }

    App& app_;
    const MatchState& match_;
    const int current_;
    const int ball_;
    const int overs_;
    const int quota_;
    const int first_;
    const int second_;
    int tries_ = 0;
    int candidate_ = 0;
    bool accepted_ = false;
};

}  // namespace

void chooseOpeningBowlers(App& app, MatchState& match) {
    const int first = firstOpeningBowler(app, match);
    match.bowler = first;
    match.openingBowler[1] = first;
    match.bowlerCard().bowlingOrder = 1;
    appointKeeper(match, wicketKeeper(app, match, first));
    if (match.keeper == first) giveTheNewBall(match, openerOtherThanTheKeeper(match));
    match.wickets = 0;
    match.openingBowler[2] = secondOpeningBowler(app, match);
}

int chooseNextOneDayBowler(App& app, MatchState& match) {
    return NextBowlerChoice(app, match).choose();
}

}  // namespace tv
