#include "engine_oneday/dismissals.h"

#include <string>
#include <utility>

#include "commentary/card_figures.h"
#include "commentary/commentary.h"
#include "commentary/partnerships.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "engine_oneday/scoreboard.h"
#include "match/fall_of_wicket.h"
#include "match/how_out.h"

namespace tv {

namespace {

constexpr int kLastFielder = 11;

// The kinds a dismissal roll stands for: 1-11 caught by that fielder, then these ranges.
constexpr int kFirstBowled = 12;
constexpr int kLastBowled = 15;
constexpr int kFirstLbw = 16;
constexpr int kLastLbw = 19;
constexpr int kKeeperCatch = 20;
constexpr int kFirstStumpedOrRunOut = 21;
constexpr int kLastStumpedOrRunOut = 22;

bool within(int value, int low, int high) {
    return low <= value && value <= high;
}

// The partnership update brings stand `wickets` + 1 up to date, so it is called with the count
// of the wicket that ended the stand taken back by one.
void closeStand(MatchState& match) {
    const int wicket = recordFallOfWicket(match);
    match.wickets = wicket - 1;
    updatePartnership(match);
    match.wickets = wicket;
}

// Chooses how the striker was out, writes his how-out text and credits the fielding side.
class OneDayDismissal {
  public:
    OneDayDismissal(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), match_(match), transcripts_(transcripts) {}

    void choose() {
        int kind = firstKind();
        const int lbwInstead = app_.random.roll(1);
        if (kind == match_.bowler && lbwInstead == 1) kind = kFirstLbw;
        settle(kind);
    }

  private:
    // 1-30 with the ends half as likely; the top four become a bowled or a catch behind, and
    // 23-26 fold down to 3-0.
    int firstKind() {
        app_.reseed();
        int kind = app_.random.roll(29) + 1;
        if (kind > 26) kind = app_.random.roll(1) == 1 ? kFirstBowled : kKeeperCatch;
        if (kind > 22) kind = 26 - kind;
        return kind;
    }

    void settle(int kind) {
        if (within(kind, 1, kLastFielder)) {
            caught(kind);
        } else if (within(kind, kFirstBowled, kLastBowled)) {
            bowled();
        } else if (within(kind, kFirstLbw, kLastLbw)) {
            legBeforeWicket();
        } else if (kind == kKeeperCatch) {
            caughtByKeeper();
        } else if (within(kind, kFirstStumpedOrRunOut, kLastStumpedOrRunOut)) {
            stumpedOrRunOut();
        }
        // Only a kind of 0 is left without a dismissal.
        if (!written_) {
            if (app_.random.roll(1) == 1) {
                bowled();
            } else {
                legBeforeWicket();
            }
        }
    }

    void caught(int fielder) {
        setHowOut(fielder == match_.bowler ? caughtAndBowledText(bowler())
                                           : caughtText(fielderCard(fielder), bowler()));
        fielderCard(fielder).catches += 1;
        match_.dismissalFielder = fielder;
        creditBowler();
        comment(events::kCaught);
    }

    void bowled() {
        const int lbwInstead = app_.random.roll(5);
        if (lbwInstead == 1) {
            legBeforeWicket();
            return;
        }
        setHowOut(bowledText(bowler()));
        creditBowler();
        comment(events::kBowled);
    }

    void legBeforeWicket() {
        setHowOut(lbwText(bowler()));
        creditBowler();
        comment(events::kLegBeforeWicket);
    }

    // The catch behind leaves `dismissalFielder` as the last catch or run out left it.
    void caughtByKeeper() {
        setHowOut(caughtText(match_.keeperCard(), bowler()));
        match_.keeperCard().catches += 1;
        creditBowler();
        comment(events::kCaughtByKeeper);
    }

    // Only a spinner has the keeper up to stump; anyone in the field may run a batsman out.
    void stumpedOrRunOut() {
        int fielder = app_.random.roll(11) + 1;
        if (fielder == 12) fielder = 1;
        match_.dismissalFielder = fielder;
        app_.reseed();
        app_.reseed();
        const int stumping = app_.random.roll(1);
        if (isSpinner(bowler()) && stumping == 1) {
            setHowOut(stumpedText(match_.keeperCard(), bowler()));
            creditBowler();
            match_.keeperCard().stumpings += 1;
            comment(events::kStumped);
            return;
        }
        app_.reseed();
        setHowOut("run out (" + trimmed(fielderCard(fielder).shortName) + ")");
        comment(events::kRunOut);
    }

    BowlingCard& bowler() { return match_.bowlerCard(); }
    BowlingCard& fielderCard(int fielder) {
        return match_.bowlingCards[static_cast<std::size_t>(fielder)];
    }
    void creditBowler() { bowler().wickets += 1; }
    void comment(int event) { commentOnEvent(app_, match_, transcripts_, event); }

    void setHowOut(std::string text) {
        tv::setHowOut(match_.strikerCard(), std::move(text));
        written_ = true;
    }

    App& app_;
    MatchState& match_;
    Transcripts& transcripts_;
    bool written_ = false;
};

// The length of a pause of play, which fast mode leaves out.
double unlessFast(const MatchState& match, double seconds) {
    return match.fastMode == 1 ? 0 : seconds;
}

void pauseUnlessFast(App& app, const MatchState& match, double seconds) {
    if (const double length = unlessFast(match, seconds); length > 0) app.clock.pause(length);
}

// The out batsman stands on rows 17 and 18 for a moment, then rows 16-19 are cleared.
void showDismissedBatsman(App& app, MatchState& match) {
    pauseUnlessFast(app, match, 1);
    showOutBatsman(app, match.strikerCard());
    pauseUnlessFast(app, match, 2);
    for (int row = 16; row <= 19; ++row)
        clearRow(app, row);
}

// The numbers of the cards still to come, from row 17, column 1.
void listWaitingBatsmen(App& app, const MatchState& match) {
    app.screen.locate(17, 1);
    ScreenOut out(app.screen);
    bool anyWaiting = false;
    for (int i = 1; i <= kLastFielder; ++i) {
        if (match.battingCards[static_cast<std::size_t>(i)].howOut != kHasNotBatted) continue;
        out.write(listed(long{i}));
        anyWaiting = true;
    }
    if (anyWaiting) out.endLine();
}

}  // namespace

bool takeOneDayWicket(App& app, MatchState& match, Transcripts& transcripts) {
    closeStand(match);
    updateOneDayScoreboard(app, match);
    if (app.showsScreen()) app.screen.locate(17, 40);
    OneDayDismissal(app, match, transcripts).choose();

    if (app.showsScreen()) {
        showDismissedBatsman(app, match);
        listWaitingBatsmen(app, match);
    }
    if (!batsmanWaiting(match)) {
        match.bowlerCard().balls += 1;
        return true;
    }
    match.striker = nextBatsman(match);
    match.strikerCard().howOut = kNotOut;
    if (app.showsScreen()) showNewBatsman(app, match.strikerCard(), unlessFast(match, 1));
    return false;
}

}  // namespace tv
