/*
 * Draws the partnerships card from the match record and keeps the record of the stand in progress
 * current. That stand is refreshed first, from the innings totals less those at the last fall of a
 * wicket, and the bars are then scaled against the largest stand. The row of the last stand
 * written is handed on from step to step, so the fall of wickets, the totals and the closing blank
 * row move down as stands are added. Stands count from 1; entry 0 of the fall-of-wicket records is
 * the start of the innings.
 */
#include "commentary/partnerships.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "commentary/card_figures.h"
#include "commentary/name_forms.h"
#include "console/cp437_chars.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "match/scoreboard_frame.h"

namespace tv {
namespace {

constexpr int kSmallestScale = 80;
constexpr int kLongestBar = 35;

Partnership& stand(MatchState& match, int w) {
    return match.partnerships[static_cast<std::size_t>(w)];
}
const Partnership& stand(const MatchState& match, int w) {
    return match.partnerships[static_cast<std::size_t>(w)];
}

// The total part of a fall-of-wicket text such as "123/4"; 0 for the empty start of the innings.
int totalAtFall(const std::string& fall) {
    int total = 0;
    for (char c : fall) {
        // The cast is needed because isdigit is undefined for a negative char. Stopping at the
        // first non-digit drops the slash and the wickets, so "123/4" builds 1, 12, 123.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        total = total * 10 + (c - '0');
    }
    return total;
}

const std::string& batsmanName(const MatchState& match, int index) {
    return match.battingCards[static_cast<std::size_t>(index)].name;
}

// Returns the row of the last stand written (the title row when there is none).
int writeStands(App& app, const MatchState& match) {
    const int largest = largestPartnership(match);
    int lastRow = 4;
    for (int w = 1; w <= kAllOut; ++w) {
        const Partnership& p = stand(match, w);
        // A stand without two batsmen has not begun: it gets no row, and lastRow stays at the last
        // stand written.
        if (p.batsmanA <= 0 || p.batsmanB <= 0) continue;
        lastRow = w + 4;
        clearRow(app, lastRow);
        const auto blocks = static_cast<std::size_t>(partnershipBarBlocks(p.runs, largest));
        CardLine(app, lastRow, 2)
            .then(initialName(batsmanName(match, p.batsmanA)))
            .at(15, initialName(batsmanName(match, p.batsmanB)))
            .at(28, std::string(blocks, kBlock254))
            .at(69, picture(p.runs, "###") + " (" + bare(long{p.balls}) + ")");
    }
    return lastRow;
}

void writeFallOfWickets(App& app, const MatchState& match, int lastRow) {
    for (int row = lastRow + 1; row <= lastRow + 6; ++row)
        clearRow(app, row);
    CardLine first(app, lastRow + 4, 6);
    first.then("Fall of Wickets");
    for (int w = 1; w <= 5; ++w)
        first.at(15 + 10 * w, match.fallOfWicket[static_cast<std::size_t>(w)]);
    CardLine second(app, lastRow + 5, 25);
    // The sixth wicket lands in column 25, directly under the first, and the later ones follow ten
    // columns apart.
    for (int w = 6; w <= 11; ++w)
        second.at(10 * w - 35, match.fallOfWicket[static_cast<std::size_t>(w)]);
}

std::string scoreText(const MatchState& match, const char* title) {
    return title + signedForm(long{match.total()}) + "/" + bare(long{match.wickets});
}

void writeTestTotals(App& app, MatchState& match, int row) {
    // The overs text is read back from the match below, so it must be refreshed first; this is why
    // the match is not const here.
    updateOversText(match);
    const std::string lead = match.lead >= 0 ? "Lead:" + listed(long{match.lead})
                                             : "Deficit:" + listed(long{-match.lead});
    CardLine line(app, row, 3);
    line.then(scoreText(match, "Total:"))
        .at(20, lead)
        .at(36, "Extras:" + listed(long{match.extras()}))
        .at(50, "Overs: " + match.oversText())
        .at(65, "Run rate:" + picture(runRate(match.total(), match.ballsInInnings), "##.##"))
        .at(80, " ")
        .end();
}

void writeOneDayTotals(App& app, const MatchState& match, int row) {
    const double rate = inningsRunRate(app.program, match);
    CardLine line(app, row, 3);
    line.then(scoreText(match, "Total: "))
        .at(22, " Extras: " + listed(long{match.extras()}))
        .at(45, "Overs:  " + oversText(match.ballsInInnings))
        .at(65, "Run rate: " + picture(rate, "##.##"))
        .at(80, " ")
        .end();
}

}  // namespace

int partnershipBarBlocks(int runs, int largest) {
    const int scale = std::max(largest, kSmallestScale);
    int blocks = runs * kLongestBar / scale;
    // Integer division can leave a scoring stand without a block: 2 runs at scale 80 give 70 / 80
    // = 0. Whenever the product with 35 falls short of the scale, the one with 30 does too, so
    // such a stand gets one block.
    if (runs * 30 / scale == 0 && runs > 0) ++blocks;
    return blocks;
}

int largestPartnership(const MatchState& match) {
    int largest = 0;
    // Records beyond the stand in progress are left out. Once all wickets are down no further
    // stand exists, hence the cap.
    const int lastStand = std::min(match.wickets + 1, kAllOut);
    for (int w = 1; w <= lastStand; ++w)
        largest = std::max(largest, stand(match, w).runs);
    return largest;
}

void updatePartnership(MatchState& match) {
    if (match.wickets >= kAllOut) return;
    const int fallen = match.wickets;
    Partnership& current = stand(match, fallen + 1);
    // Balls and runs are what was added since the last wicket: with "57/2" recorded and the total
    // at 80, the third stand has made 23.
    current.balls = match.ballsInInnings - match.fallOfWicketBall[static_cast<std::size_t>(fallen)];
    current.runs =
        match.total() - totalAtFall(match.fallOfWicket[static_cast<std::size_t>(fallen)]);
    if (fallen == 0) {
        current.batsmanA = 1;
        current.batsmanB = 2;
        return;
    }
    const Partnership& previous = stand(match, fallen);
    // The survivor is recognised by his old column. If 1 and 2 were in, 2 is out and 3 takes
    // strike, neither test holds, so the non-striker 1 stays in column A and 3 goes to B.
    const bool sameSides =
        previous.batsmanA == match.striker || previous.batsmanB == match.nonStriker;
    current.batsmanA = sameSides ? match.striker : match.nonStriker;
    current.batsmanB = sameSides ? match.nonStriker : match.striker;
}

void showPartnerships(App& app, MatchState& match) {
    // The stand in progress is brought up to date whether or not it is shown.
    updatePartnership(match);
    if (!app.showsScreen()) return;
    app.screen.clear();
    app.screen.setColours(kYellow, kBlue);
    printCentred(app, " " + upperCase(match.battingTeamName) + " Partnerships ", 1);
    clearRow(app, 3);
    clearRow(app, 4);
    CardLine(app, 4, 2).then("Batsmen").at(68, "Runs (Balls)");
    const int lastRow = writeStands(app, match);
    writeFallOfWickets(app, match, lastRow);
    if (app.isFivedays()) {
        writeTestTotals(app, match, lastRow + 7);
    } else {
        writeOneDayTotals(app, match, lastRow + 7);
    }
    clearRow(app, lastRow + 8);

    setNormalColours(app);
    if (holdCard(app, 1)) confirmQuit(app, match.quitRequested);
    app.screen.clear();
}

}  // namespace tv
