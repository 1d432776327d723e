#include "engine_test/dismissals.h"

#include <cctype>
#include <string>

#include "commentary/commentary.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "engine_test/scoreboard.h"

namespace tv {

namespace {

constexpr int kLastBatsman = 11;
constexpr std::size_t kNameColumnWidth = 15;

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

std::string paddedToNameColumn(std::string text) {
    if (text.size() < kNameColumnWidth) text.append(kNameColumnWidth - text.size(), ' ');
    return text;
}

// The whole number a fall-of-wicket text starts with: "123/4" gives 123, an empty text 0.
int leadingNumber(const std::string& text) {
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

void recordPartnershipBatsmen(MatchState& match, int wicket) {
    Partnership& stand = match.partnerships[static_cast<std::size_t>(wicket)];
    if (wicket == 1) {
        stand.batsmanA = 1;
        stand.batsmanB = 2;
        return;
    }
    const Partnership& before = match.partnerships[static_cast<std::size_t>(wicket - 1)];
    bool sameOrder = before.batsmanA == match.striker || before.batsmanB == match.nonStriker;
    stand.batsmanA = sameOrder ? match.striker : match.nonStriker;
    stand.batsmanB = sameOrder ? match.nonStriker : match.striker;
}

void recordFallOfWicket(MatchState& match) {
    const int wicket = ++match.wickets;
    match.strikerCard().balls += 1;
    const auto w = static_cast<std::size_t>(wicket);
    match.fallOfWicket[w] =
        bare(static_cast<long>(match.total())) + "/" + bare(static_cast<long>(wicket));
    match.fallOfWicketBall[w] = match.ballsInInnings;
    Partnership& stand = match.partnerships[w];
    stand.balls = match.fallOfWicketBall[w] - match.fallOfWicketBall[w - 1];
    stand.runs = leadingNumber(match.fallOfWicket[w]) - leadingNumber(match.fallOfWicket[w - 1]);
    recordPartnershipBatsmen(match, wicket);
}

// Chooses how the striker was out, writes his how-out text and credits the fielding side.
class Dismissal {
  public:
    Dismissal(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), match_(match), transcripts_(transcripts) {}

    void choose() {
        int kind = firstKind();
        const int bowledByHim = app_.random.roll(1);
        if (kind == match_.bowler && bowledByHim == 1) {
            kind = kFirstBowled;
        } else if (within(kind, 1, kLastBatsman) && !caught(kind)) {
            kind = kFirstLbw;
        }
        settle(kind);
    }

  private:
    // 1-26 with the ends half as likely; the top four fold down to 0-3 unless a keeper low in
    // the order is given the catch.
    int firstKind() {
        app_.reseed();
        int kind = app_.random.roll(25) + 1;
        app_.reseed();
        const int keeperChance = app_.random.roll(5);
        const int keeperAgain = app_.random.roll(5);
        if (kind > 22 && keeperChance == 1 && match_.keeper > 5 && keeperAgain == 1) {
            kind = match_.keeper;
        }
        if (kind > 22) kind = 26 - kind;
        const int toSlips = app_.random.roll(3);
        if ((kind == 2 || kind == 3) && toSlips == 1) kind = 1;
        return kind;
    }

    // Follows a kind to the dismissal it ends in; some kinds hand over to another.
    void settle(int kind) {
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
            if (striker().howOut.find(kNotOut) == std::string::npos) return;
            kind = kFirstLbw;
        }
    }

    // False when the appeal is for lbw instead.
    bool caught(int fielder) {
        app_.reseed();
        const int lbwInstead = app_.random.roll(4);
        if (lbwInstead == 1) return false;
        if (fielder == match_.bowler) {
            setHowOut(std::string(11, ' ') + "c & b. " + bowlerName());
        } else {
            setHowOut(paddedToNameColumn("c. " + trimmed(fielderCard(fielder).shortName)) + "b. " +
                      bowlerName());
        }
        fielderCard(fielder).catches += 1;
        match_.dismissalFielder = fielder;
        creditBowler();
        comment(events::kCaught);
        return true;
    }

    void bowled() {
        setHowOut(std::string(15, ' ') + "b. " + match_.bowlerCard().shortName);
        creditBowler();
        comment(events::kBowled);
    }

    // False when it was bowled instead.
    bool legBeforeWicket() {
        app_.reseed();
        const int bowledInstead = app_.random.roll(3);
        if (bowledInstead == 1) return false;
        setHowOut("lbw" + std::string(12, ' ') + "b. " + bowlerName());
        creditBowler();
        comment(events::kLegBeforeWicket);
        return true;
    }

    // False when it was lbw instead.
    bool stumpedOrRunOut() {
        int fielder = app_.random.roll(11) + 1;
        if (fielder == 12) fielder = 1;
        match_.dismissalFielder = fielder;
        app_.reseed();
        app_.reseed();
        const int backInTime = app_.random.roll(2);
        if (keeperStandsUp() && backInTime != 1) {
            stumped();
            return true;
        }
        app_.reseed();
        const int lbwInstead = app_.random.roll(1);
        if (lbwInstead == 1) return false;
        setHowOut("run out " + trimmed(fielderCard(fielder).shortName));
        comment(events::kRunOut);
        return true;
    }

    void stumped() {
        setHowOut(paddedToNameColumn("st " + trimmed(match_.keeperCard().shortName)) + "b. " +
                  bowlerName());
        creditBowler();
        match_.keeperCard().stumpings += 1;
        comment(events::kStumped);
    }

    void caughtByKeeper() {
        setHowOut(paddedToNameColumn("c. " + trimmed(match_.keeperCard().shortName)) + "b. " +
                  bowlerName());
        match_.keeperCard().catches += 1;
        creditBowler();
        comment(events::kCaughtByKeeper);
    }

    // Spinners and slower bowlers have the keeper up at the stumps.
    bool keeperStandsUp() {
        std::string type = lowerCase(match_.bowlerCard().bowlType);
        return type.find("spin") != std::string::npos || type.find("break") != std::string::npos ||
               type.find("arm medium") != std::string::npos;
    }

    BattingCard& striker() { return match_.strikerCard(); }
    BowlingCard& fielderCard(int fielder) {
        return match_.bowlingCards[static_cast<std::size_t>(fielder)];
    }
    std::string bowlerName() { return trimmed(match_.bowlerCard().shortName); }
    void creditBowler() { match_.bowlerCard().wickets += 1; }
    void comment(int event) { commentOnEvent(app_, match_, transcripts_, event); }

    void setHowOut(std::string text) {
        if (text.size() > kHowOutWidth) text.resize(kHowOutWidth);
        striker().howOut = std::move(text);
    }

    App& app_;
    MatchState& match_;
    Transcripts& transcripts_;
};

bool allOut(const MatchState& match) {
    for (int i = 1; i <= kLastBatsman; ++i) {
        if (match.battingCards[static_cast<std::size_t>(i)].howOut == kHasNotBatted) return false;
    }
    return true;
}

// The next card after the striker's that has not batted. Batsmen come in in card order, so
// this is the lowest such card.
int nextBatsman(const MatchState& match) {
    for (int step = 1; step <= kLastBatsman; ++step) {
        int i = (match.striker - 1 + step) % kLastBatsman + 1;
        if (match.battingCards[static_cast<std::size_t>(i)].howOut == kHasNotBatted) return i;
    }
    return match.striker;
}

void showNewBatsman(App& app, const BattingCard& card) {
    writeAt(app, 17, 1, "New Batsman: " + card.name);
    app.screen.locate(18, 1);
    ScreenOut out(app.screen);
    out.write("Bat Type: " + card.batType);
    tabToColumn(out, 40);
    out.write("Average" + listed(static_cast<long>(card.average)));
    clearRow(app, 18);
    clearRow(app, 19);
}

}  // namespace

void showOutBatsman(App& app, const BattingCard& card) {
    clearRow(app, 17);
    clearRow(app, 18);
    writeAt(app, 17, 1,
            card.name + "  " + picture(card.runs, "###") + "(" +
                bare(static_cast<long>(card.balls)) + ")");
    writeAt(app, 18, 1, card.howOut);
}

bool takeWicket(App& app, MatchState& match, Transcripts& transcripts) {
    recordFallOfWicket(match);
    drawScoreboard(app, match);
    app.screen.locate(17, 40);
    Dismissal(app, match, transcripts).choose();

    showOutBatsman(app, match.strikerCard());
    for (int row = 16; row <= 19; ++row)
        clearRow(app, row);
    app.screen.locate(17, 1);
    if (allOut(match)) {
        match.bowlerCard().balls += 1;
        return true;
    }
    match.striker = nextBatsman(match);
    match.strikerCard().howOut = kNotOut;
    showNewBatsman(app, match.strikerCard());
    return false;
}

}  // namespace tv
