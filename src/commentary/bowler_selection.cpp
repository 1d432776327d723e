#include "commentary/bowler_selection.h"

#include <algorithm>
#include <string>
#include <utility>

#include "commentary/card_figures.h"
#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "match/ball_play.h"
#include "match/fielding_side.h"

namespace tv {
namespace {

constexpr int kSideSize = 11;
constexpr int kMostTries = 10000;
constexpr int kTryThatTurnsToLastMan = 1000;
constexpr int kAverageLimit = 71;
constexpr int kSpinnersFromBall = 50;
constexpr int kFirstOverEnd = 6;

constexpr int kDarkGrey = 8;

BowlingCard& cardOf(MatchState& match, int index) {
    return match.bowlingCards[static_cast<std::size_t>(index)];
}
const BowlingCard& cardOf(const MatchState& match, int index) {
    return match.bowlingCards[static_cast<std::size_t>(index)];
}

bool keepsWicket(const BowlingCard& card) {
    return styleOf(card).keeps;
}

// pick(11) + 1, with 12 turned into player 1: each of the eleven is equally likely.
int drawCandidate(App& app) {
    int candidate = app.random.pick(kSideSize) + 1;
    return candidate > kSideSize ? 1 : candidate;
}

bool mayBeConsidered(const MatchState& match, int candidate) {
    const BowlingCard& card = cardOf(match, candidate);
    return !keepsWicket(card) && match.automaticChoiceAccepted && card.average < kAverageLimit &&
           candidate != match.bowler && candidate >= 1 && candidate <= kSideSize;
}

// Each test takes its own draw, whether its condition holds or not, so the sequence of draws
// does not depend on the bowler's figures.
bool passesATest(App& app, const BowlingCard& card) {
    struct Test {
        bool holds;
        int scale;
        int hit;
    };
    const int average = card.average;
    const BowlingStyle& style = styleOf(card);
    const Test tests[] = {
        {style.spins && average < 36, 2, 1},
        {style.breaks && average < 36, 2, 1},
        {card.wickets > 0, 4, 1},
        {average < 31, 3, 1},
        {average < 40, 4, 1},
        {average < 80, 90, 11},
        {average < 65, 30, 1},
        {average < 50, 10, 1},
    };
    bool accepted = false;
    for (const Test& test : tests) {
        const bool drawn = app.random.roll(test.scale) == test.hit;
        if (test.holds && drawn) accepted = true;
    }
    return accepted;
}

// The second opener comes on after the first over, unless he is the one who bowled it (the user
// may have opened with him); then the over's choice goes on as at any other over.
bool secondOpenerIsDue(const MatchState& match) {
    const int second = match.openingBowler[2];
    return match.ballsInInnings == kFirstOverEnd && second >= 1 && second <= kSideSize &&
           second != match.bowler;
}

void bringOn(MatchState& match, int choice) {
    match.lastOverBowler = match.bowler;
    match.bowler = choice;
    placeInBowlingOrder(match, choice);
}

template <typename Allowed>
int lowestAverage(const MatchState& match, Allowed allowed) {
    int best = 0;
    for (int i = 1; i <= kSideSize; ++i) {
        if (!allowed(i)) continue;
        if (best == 0 || cardOf(match, i).average < cardOf(match, best).average) best = i;
    }
    return best;
}

bool selectionNotNeeded(const App& app, const MatchState& match) {
    if (match.quitRequested == 1 || match.inningsOver == 1 || match.wickets >= 10) return true;
    if (inningsDecided(app, match)) return true;
    return !app.isFivedays() && match.userControl == -1;
}

// The bowler who may not bowl the over being chosen for: the one of the over just ended or,
// when the cards are asked for during an over's last ball, the one bowling it.
int barredBowler(const MatchState& match) {
    return match.ballInPlay ? match.bowler : match.lastOverBowler;
}

// The bowler ENTER keeps: the automatic choice at an over end; during an over the user's own
// earlier choice for the next one, if any (the automatic choice is made when the over ends).
int proposedBowler(const MatchState& match) {
    return match.ballInPlay ? match.nextOverBowler : match.bowler;
}

bool hasBowledQuota(const MatchState& match, int index) {
    return index >= 1 && index <= kSideSize && cardOf(match, index).balls >= match.bowlerQuota;
}

bool isDimmed(const MatchState& match, int index) {
    return index == barredBowler(match) || index == match.keeper || hasBowledQuota(match, index);
}

void writeInningsHeader(App& app, const MatchState& match) {
    printCentred(app,
                 upperCase(" " + match.battingTeamName + signedForm(long{match.total()}) + "/" +
                           bare(long{match.wickets}) + " (" + bare(long{match.ballsInInnings / 6}) +
                           " overs) "),
                 1);
    if (app.isFivedays() && match.ballsInInnings > 0) {
        const bool ahead = match.lead >= 0;
        const std::string& side = ahead ? match.battingTeamName : match.fieldingTeamName;
        printCentred(
            app,
            " " + side + " lead by" + signedForm(long{ahead ? match.lead : -match.lead}) + " runs ",
            2);
    }
    printCentred(app, " " + upperCase(fieldingSideName(match)) + " BOWLERS ",
                 app.isFivedays() ? 4 : 3);
}

void writeColumnTitles(App& app) {
    CardLine(app, 6, 1)
        .then("No")
        .at(5, "Name")
        .at(27, "Bowl Kind")
        .at(50, "Avge")
        .at(55, "Overs")
        .at(61, "Mdns")
        .at(66, "Runs")
        .at(71, "Wkts")
        .at(76, "E/R");
}

void writeBowlerRow(App& app, const MatchState& match, int index) {
    const BowlingCard& card = cardOf(match, index);
    app.screen.setColours(isDimmed(match, index) ? kDarkGrey : kYellow, kBlue);
    const std::string maidens =
        app.isFivedays() ? picture(card.maidens, "##") : listed(long{card.maidens});
    CardLine(app, index + 6, 1)
        .then(picture(index, "##"))
        .at(5, fixedWidth(card.name, 20))
        .at(27, fixedWidth(card.bowlType, 22))
        .at(50, listed(long{card.average}))
        .at(55, oversFigure(card.balls))
        .at(62, maidens)
        .at(66, picture(card.runs, "###"))
        .at(72, picture(card.wickets, "##"))
        .at(75, economyFigure(card.runs, card.balls));
}

void writeBowlerPrompt(App& app, const MatchState& match) {
    setNormalColours(app);
    writeAt(app, 20, 1, "Pick Next Bowler No: ");
    app.screen.newLine();
    app.screen.write(app.isFivedays() ? "Press ENTER to auto select"
                                      : "Press ENTER to auto-select");
    const int proposed = proposedBowler(match);
    if (proposed > 0) app.screen.write(listed(long{proposed}));
}

// fivedays asks again, silently, for a number beyond the side.
int readBowlerNumber(App& app) {
    int n = numberEntry(app, 20, 25, 2, 0).value;
    while (app.isFivedays() && n > kSideSize)
        n = numberEntry(app, 20, 25, 2, 0).value;
    return n;
}

void writeLine(App& app, const std::string& text) {
    app.screen.write(text);
    app.screen.newLine();
}

// Each refusal on its own line from row 22, over whatever an earlier attempt left there.
void writeRefusals(App& app, const MatchState& match, int n) {
    clearRow(app, 21);
    app.screen.locate(22, 1);
    if (n > kSideSize) return;
    const std::string name = trimmed(cardOf(match, n).name);
    const int barred = barredBowler(match);
    if (barred > 0 && n == barred) writeLine(app, name + " just bowled the last over");
    if (hasBowledQuota(match, n)) {
        writeLine(app, name + " has already bowled the quota of" +
                           listed(long{match.bowlerQuota / 6}) + "overs");
    }
    if (n == match.keeper) writeLine(app, name + " is the keeper, he can not bowl");
}

bool isRefused(const MatchState& match, int n) {
    if (n == 0) return false;
    return n == barredBowler(match) || n > kSideSize || n == match.keeper ||
           hasBowledQuota(match, n);
}

int askForBowler(App& app, const MatchState& match) {
    int n = 0;
    do {
        writeBowlerPrompt(app, match);
        n = readBowlerNumber(app);
        writeRefusals(app, match, n);
    } while (isRefused(match, n));
    return n;
}

}  // namespace

int highestBowlingOrder(const MatchState& match) {
    int highest = 0;
    for (int i = 1; i <= kSideSize; ++i)
        highest = std::max(highest, cardOf(match, i).bowlingOrder);
    return highest;
}

void placeInBowlingOrder(MatchState& match, int index) {
    if (index < 1 || index > kSideSize) return;
    BowlingCard& card = cardOf(match, index);
    if (card.balls == 0) card.bowlingOrder = highestBowlingOrder(match) + 1;
}

int fallbackBowler(const MatchState& match) {
    int choice = lowestAverage(match, [&](int i) {
        return i != match.bowler && i != match.keeper && !keepsWicket(cardOf(match, i));
    });
    // A side whose every other player is styled as a keeper still has nine who may bowl.
    if (choice == 0) {
        choice =
            lowestAverage(match, [&](int i) { return i != match.bowler && i != match.keeper; });
    }
    return choice;
}

int automaticBowlerChoice(App& app, MatchState& match) {
    for (int tries = 1; tries <= kMostTries; ++tries) {
        int candidate = drawCandidate(app);
        if (cardOf(match, candidate).average < kAverageLimit &&
            cardOf(match, match.bowler).average > 0) {
            match.automaticChoiceAccepted = true;
        }
        if (tries == kTryThatTurnsToLastMan && match.bowler != kSideSize) candidate = kSideSize;
        app.reseed();
        if (!mayBeConsidered(match, candidate)) continue;

        bool accepted = passesATest(app, cardOf(match, candidate));
        if (isSpinner(cardOf(match, candidate)) && match.ballsInInnings < kSpinnersFromBall)
            accepted = false;
        if (secondOpenerIsDue(match)) return match.openingBowler[2];
        if (accepted) return candidate;
    }
    return fallbackBowler(match);
}

void chooseNextBowler(App& app, MatchState& match) {
    const int automatic = automaticBowlerChoice(app, match);
    bringOn(match, bowlerForNextOver(match, automatic));
}

int bowlerForNextOver(MatchState& match, int automaticChoice) {
    const int chosen = std::exchange(match.nextOverBowler, 0);
    return chosen > 0 ? chosen : automaticChoice;
}

void pickBowler(App& app, MatchState& match, int) {
    // A headless match has no user to choose.
    if (!app.showsScreen()) return;
    app.screen.clear();
    if (selectionNotNeeded(app, match)) return;
    app.screen.setColours(kYellow, kBlue);
    for (int row = 5; row <= 19; ++row)
        clearRow(app, row);
    writeInningsHeader(app, match);
    writeColumnTitles(app);
    for (int i = 1; i <= kSideSize; ++i)
        writeBowlerRow(app, match, i);
    const int n = askForBowler(app, match);
    // Chosen during an over, he takes over when it ends: an over is one bowler's.
    if (n > 0) (match.ballInPlay ? match.nextOverBowler : match.bowler) = n;
    setNormalColours(app);
    app.screen.clear();
}

}  // namespace tv
