/*
 * Plays out a fallen wicket. takeWicket closes the stand while the out man is still the striker,
 * refreshes the scoreboard, then lets Dismissal turn random rolls into a number, the kind, that
 * leads to one way of being out. Some kinds fail a further roll and are handed on, from stumped or
 * run out to lbw and from lbw to bowled, where the chain ends. The striker's how-out text doubles
 * as the sign that a dismissal is settled, so it should still hold the not-out text on entry. The
 * next batsman takes the striker's place last, after cards and commentary have used the old one.
 */
#include "engine_test/dismissals.h"

#include <string>
#include <utility>

#include "commentary/commentary.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "engine_test/scoreboard.h"
#include "match/fall_of_wicket.h"
#include "match/fielding_side.h"
#include "match/how_out.h"

namespace tv {

namespace {

// Serves as the highest fielder number too: kinds 1 to 11 index bowlingCards directly.
constexpr int kLastBatsman = 11;

// The kinds a dismissal roll stands for: 1-11 caught by that fielder, then these ranges.
constexpr int kFirstBowled = 12;
constexpr int kLastBowled = 15;
constexpr int kFirstLbw = 16;
constexpr int kLastLbw = 19;
constexpr int kStumpedOrRunOut = 20;
constexpr int kFirstKeeperCatch = 21;
constexpr int kLastKeeperCatch = 22;

bool within(int value, int low, int high) {
    return low <= value && value <= high;
}

// Fills the pair for this wicket's stand, and must run before the next batsman replaces the
// striker. Each later stand reads the one before it, so a survivor keeps his A or B place.
void recordPartnershipBatsmen(MatchState& match, int wicket) {
    Partnership& stand = match.partnerships[static_cast<std::size_t>(wicket)];
    if (wicket == 1) {
        stand.batsmanA = 1;
        stand.batsmanB = 2;
        return;
    }
    const Partnership& before = match.partnerships[static_cast<std::size_t>(wicket - 1)];
    // If the last stand was 1 and 2 and batsman 1 fell, then with 2 on strike and 3 at the other
    // end neither test holds, so 3 goes into A and 2 stays in B.
    bool sameOrder = before.batsmanA == match.striker || before.batsmanB == match.nonStriker;
    stand.batsmanA = sameOrder ? match.striker : match.nonStriker;
    stand.batsmanB = sameOrder ? match.nonStriker : match.striker;
}

// The Test ball loop leaves the striker's ball of a wicket to be counted here.
void closeStand(MatchState& match) {
    // The number returned is the slot in partnerships that the pair is written to.
    const int wicket = recordFallOfWicket(match);
    match.strikerCard().balls += 1;
    recordPartnershipBatsmen(match, wicket);
}

// Chooses how the striker was out, writes his how-out text and credits the fielding side.
class Dismissal {
  public:
    Dismissal(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), match_(match), transcripts_(transcripts) {}

    void choose() {
        int kind = firstKind();
        // Rolled before the kind is looked at, so the draw is taken whichever kind came up.
        const int bowledByHim = app_.random.roll(1);
        // The bowler's own number would mean caught and bowled; a 1 here makes it bowled instead.
        if (kind == match_.bowler && bowledByHim == 1) {
            kind = kFirstBowled;
        } else if (within(kind, 1, kLastBatsman) && !caught(kind)) {
            kind = kFirstLbw;
        }
        // After a successful catch the kind is still the fielder's number. settle() then matches
        // none of its ranges, sees that the how-out text has changed and returns.
        settle(kind);
    }

  private:
    // 1-26 with the ends half as likely; the top four fold down to 0-3 unless a keeper low in
    // the order is given the catch.
    int firstKind() {
        app_.reseed();
        int kind = app_.random.roll(25) + 1;
        app_.reseed();
        // Both keeper rolls are drawn even when the kind is too low to use them, which keeps the
        // number of draws the same.
        const int keeperChance = app_.random.roll(5);
        const int keeperAgain = app_.random.roll(5);
        if (kind > 22 && keeperChance == 1 && match_.keeper > 5 && keeperAgain == 1) {
            kind = match_.keeper;
        }
        // 23 becomes 3, 24 becomes 2, 25 becomes 1 and 26 becomes 0. No fielder has number 0, so
        // settle() sends that one on to lbw.
        if (kind > 22) kind = 26 - kind;
        const int toSlips = app_.random.roll(3);
        if ((kind == 2 || kind == 3) && toSlips == 1) kind = 1;
        return kind;
    }

    // Follows a kind to the dismissal it ends in; some kinds hand over to another.
    void settle(int kind) {
        // Cannot run on for ever: a refused stumping or run out goes to lbw, a refused lbw goes to
        // bowled, and bowled always returns.
        for (;;) {
            if (within(kind, kFirstBowled, kLastBowled)) {
                bowled();
                return;
            }
            if (within(kind, kFirstLbw, kLastLbw)) {
                if (!legBeforeWicket()) {
                    kind = kFirstBowled;
                    continue;
                }
                return;
            }
            if (kind == kStumpedOrRunOut) {
                if (!stumpedOrRunOut()) {
                    kind = kFirstLbw;
                    continue;
                }
                return;
            }
            if (within(kind, kFirstKeeperCatch, kLastKeeperCatch)) {
                caughtByKeeper();
                return;
            }
            // Reached by kinds 0 to 11. A how-out text without the not-out words means caught()
            // has already done the work; otherwise the kind is still open and lbw is tried.
            if (striker().howOut.find(kNotOut) == std::string::npos) return;
            kind = kFirstLbw;
        }
    }

    // False when the appeal is for lbw instead.
    bool caught(int fielder) {
        app_.reseed();
        const int lbwInstead = app_.random.roll(4);
        if (lbwInstead == 1) return false;
        setHowOut(fielder == match_.bowler ? caughtAndBowledText(match_.bowlerCard())
                                           : caughtText(fielderCard(fielder), match_.bowlerCard()));
        fielderCard(fielder).catches += 1;
        // Set before comment(), so the match handed to the commentary already names the catcher.
        match_.dismissalFielder = fielder;
        creditBowler();
        comment(events::kCaught);
        return true;
    }

    void bowled() {
        setHowOut(bowledText(match_.bowlerCard()));
        creditBowler();
        comment(events::kBowled);
    }

    // False when it was bowled instead.
    bool legBeforeWicket() {
        app_.reseed();
        const int bowledInstead = app_.random.roll(3);
        if (bowledInstead == 1) return false;
        setHowOut(lbwText(match_.bowlerCard()));
        creditBowler();
        comment(events::kLegBeforeWicket);
        return true;
    }

    // False when it was lbw instead.
    bool stumpedOrRunOut() {
        // The sum can reach 12, one past the last fielder, and that counts as fielder 1.
        int fielder = app_.random.roll(11) + 1;
        if (fielder == 12) fielder = 1;
        match_.dismissalFielder = fielder;
        app_.reseed();
        app_.reseed();
        const int backInTime = app_.random.roll(2);
        // The bowler's style alone does not give a stumping: a 1 on the roll sends it on to the
        // run-out branch.
        if (keeperStandsUp() && backInTime != 1) {
            stumped();
            return true;
        }
        app_.reseed();
        const int lbwInstead = app_.random.roll(1);
        if (lbwInstead == 1) return false;
        // It is the striker who goes, and the bowler gets no wicket for a run out.
        setHowOut("run out " + trimmed(fielderCard(fielder).shortName));
        comment(events::kRunOut);
        return true;
    }

    void stumped() {
        setHowOut(stumpedText(match_.keeperCard(), match_.bowlerCard()));
        creditBowler();
        match_.keeperCard().stumpings += 1;
        comment(events::kStumped);
    }

    void caughtByKeeper() {
        setHowOut(caughtText(match_.keeperCard(), match_.bowlerCard()));
        match_.keeperCard().catches += 1;
        creditBowler();
        comment(events::kCaughtByKeeper);
    }

    // Spinners and slower bowlers have the keeper up at the stumps.
    bool keeperStandsUp() {
        const BowlingCard& bowler = match_.bowlerCard();
        const BowlingStyle& style = styleOf(bowler);
        return style.spins || style.breaks || holdsInLowerCase(bowler.bowlType, "arm medium");
    }

    BattingCard& striker() { return match_.strikerCard(); }
    BowlingCard& fielderCard(int fielder) {
        return match_.bowlingCards[static_cast<std::size_t>(fielder)];
    }
    void creditBowler() { match_.bowlerCard().wickets += 1; }
    void comment(int event) { commentOnEvent(app_, match_, transcripts_, event); }

    // The tv:: is needed because this member hides the free function of the same name.
    void setHowOut(std::string text) { tv::setHowOut(striker(), std::move(text)); }

    App& app_;
    MatchState& match_;
    Transcripts& transcripts_;
};

}  // namespace

bool takeWicket(App& app, MatchState& match, Transcripts& transcripts) {
    // Stand and scoreboard come first, as both work from the striker who is about to be replaced.
    closeStand(match);
    updateScoreboard(app, match);
    if (app.showsScreen()) app.screen.locate(17, 40);
    Dismissal(app, match, transcripts).choose();

    if (app.showsScreen()) {
        showOutBatsman(app, match.strikerCard());
        for (int row = 16; row <= 19; ++row)
            clearRow(app, row);
        app.screen.locate(17, 1);
    }
    // Asked after the dismissal is complete, so the last man out still gets his how-out text and
    // the bowler his credit.
    if (!batsmanWaiting(match)) {
        match.bowlerCard().balls += 1;
        return true;
    }
    match.striker = nextBatsman(match);
    // Marks the new man as batting; settle() looks for this text when his own wicket falls.
    match.strikerCard().howOut = kNotOut;
    if (app.showsScreen()) showNewBatsman(app, match.strikerCard(), 0);
    return false;
}

}  // namespace tv
