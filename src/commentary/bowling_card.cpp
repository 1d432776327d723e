#include "commentary/bowling_card.h"

#include <algorithm>

#include "commentary/bowler_selection.h"
#include "commentary/card_figures.h"
#include "commentary/partnerships.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "match/ball_play.h"
#include "platform/random.h"

namespace tv {
namespace {

constexpr int kFirstBowlerRow = 5;

// At an over end the user chooses for his fielding side: in fivedays only when he plays team 1,
// in fiftyover the screen itself knows when the computer plays both sides.
void offerBowlerChoice(App& app, MatchState& match) {
    const bool overEnd = match.ballsInInnings % 6 == 0;
    const bool userMayChoose = !app.isFivedays() || match.userControl == 1;
    if (overEnd && !match.teamOneBatting() && userMayChoose) pickBowler(app, match, 0);
}

void writeColumnTitles(App& app) {
    CardLine(app, 4, 4)
        .then("Player")
        .at(25, "Overs")
        .at(34, "Mdns")
        .at(42, "Runs")
        .at(49, "Wkts")
        .at(58, " E/R")
        .at(66, "Wds")
        .at(73, "NBs");
}

void writeBowler(App& app, const BowlingCard& card, int row) {
    const std::string maidens =
        app.isFivedays() ? picture(card.maidens, "##") : listed(long{card.maidens});
    CardLine(app, row, 4)
        .then(trimmed(card.name))
        .at(25, oversFigure(card.balls))
        .at(35, maidens)
        .at(42, picture(card.runs, "###"))
        .at(50, picture(card.wickets, "##"))
        .at(57, economyFigure(card.runs, card.balls))
        .at(66, listed(long{card.wides}))
        .at(73, listed(long{card.noBalls}));
}

// Bowlers in the order they came on; one given his place who has not bowled a ball has no row,
// nor takes the row of the one who has: the opener the user replaced at the start of the innings
// keeps the first place beside the bowler who opened. Returns the row below the last bowler.
int writeBowlers(App& app, const MatchState& match) {
    int row = kFirstBowlerRow;
    const int lastOrder = std::max(highestBowlingOrder(match), 1);
    for (int order = 1; order <= lastOrder; ++order) {
        for (std::size_t i = 1; i <= 11; ++i) {
            const BowlingCard& card = match.bowlingCards[i];
            if (card.bowlingOrder == order && card.balls > 0) writeBowler(app, card, row++);
        }
    }
    return row;
}

void writeInningsFigures(App& app, const MatchState& match, int belowBowlers) {
    for (int row = belowBowlers; row < belowBowlers + 5; ++row)
        clearRow(app, row);
    CardLine(app, belowBowlers + 2, 5)
        .then(" EXTRAS ")
        .at(18, "Wides:" + listed(long{match.wideExtras}))
        .at(32, "No Balls:" + listed(long{match.noBallExtras}))
        .at(49, "Leg Byes:" + listed(long{match.legByeExtras}))
        .at(66, "Byes:" + listed(long{match.byeExtras}));
    CardLine line(app, belowBowlers + 4, 5);
    line.then(" Overs: " + oversText(match.ballsInInnings))
        .at(33, "Total:" + signedForm(long{match.total()}) + "/" + bare(long{match.wickets}));
    if (!app.isFivedays() || match.ballsInInnings > 0) {
        line.at(59, "Run Rate:" + picture(runRate(match.total(), match.ballsInInnings), "##.##"));
    }
    clearRow(app, belowBowlers + 5);
}

// fivedays has no overs limit: its limit of 0 only holds before the first ball.
bool nextBowlerIsDue(const App& app, const MatchState& match) {
    const int oversLimit = app.isFivedays() ? 0 : match.oversPerInnings;
    return match.inningsOver != 1 && match.wickets < kAllOut &&
           match.ballsInInnings != 6 * oversLimit && !inningsDecided(app, match);
}

void announceNextBowler(App& app, const MatchState& match) {
    setNormalColours(app);
    clearRow(app, 21);
    clearRow(app, 22);
    if (!nextBowlerIsDue(app, match)) return;
    const BowlingCard& next = match.bowlingCards[static_cast<std::size_t>(match.bowler)];
    writeAt(app, 21, 6, "    Next Bowler: " + fixedWidth(next.name, 20));
    const std::string style =
        app.isFivedays() ? trimmed(next.bowlType) : fixedWidth(next.bowlType, 22);
    const char* averageTitle = app.isFivedays() ? "   Average:" : "    Average: ";
    writeAt(app, 22, 6, "    Bowl Type: " + style + averageTitle + signedForm(long{next.average}));
}

void pauseOnCard(App& app, MatchState& match) {
    setNormalColours(app);
    if (holdCard(app, 2)) confirmQuit(app, match.quitRequested);
}

void drawBowlingCard(App& app, MatchState& match) {
    setNormalColours(app);
    app.screen.clear();
    app.screen.setColours(kYellow, kBlue);
    printCentred(app, " " + upperCase(fieldingSideName(match)) + " BOWLING SCORECARD ", 1);
    clearRow(app, 3);
    clearRow(app, 4);
    writeColumnTitles(app);
    writeInningsFigures(app, match, writeBowlers(app, match));
    announceNextBowler(app, match);
    pauseOnCard(app, match);

    app.screen.clear();
    setNormalColours(app);
    app.screen.clear();
}

bool partnershipsAreDue(const App& app, const MatchState& match) {
    const int every = app.isFivedays() ? 4 : 5;
    const int overs = Random::nearest(match.ballsInInnings / 6.0);
    return overs % every == 0 || match.inningsOver == 1;
}

}  // namespace

void showBowlingCard(App& app, MatchState& match) {
    offerBowlerChoice(app, match);
    placeInBowlingOrder(match, match.bowler);
    if (app.showsScreen()) drawBowlingCard(app, match);
    if (partnershipsAreDue(app, match)) showPartnerships(app, match);
}

}  // namespace tv
