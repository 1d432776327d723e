/*
 * Keeps the record of each wicket and shows the batsmen who leave and come in. Scores are stored
 * as text such as "123/4", so the runs of a stand are found by reading two neighbouring entries
 * back as numbers. Whether a batsman is still to come is read from his how-out text alone; nothing
 * here changes that text, so the caller must do so when he comes in.
 */
#include "match/fall_of_wicket.h"

#include <string>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_out.h"

namespace tv {

namespace {

constexpr int kLastBatsman = 11;

// The whole number a fall-of-wicket text starts with: "123/4" gives 123, an empty text 0.
int leadingNumber(const std::string& text) {
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string runsForm(const App& app, int runs) {
    return app.isFivedays() ? picture(runs, "###") : listed(long{runs});
}

}  // namespace

// The total and ball count must already include the ball that took the wicket. Each stand is the
// difference from the entry before: 123/4 at ball 300 after 98/3 at ball 251 gives 25 runs from 49
// balls. The first wicket is measured from entry 0, where an empty text counts as 0 runs.
int recordFallOfWicket(MatchState& match) {
    const int wicket = ++match.wickets;
    const auto w = static_cast<std::size_t>(wicket);
    match.fallOfWicket[w] = bare(long{match.total()}) + "/" + bare(long{wicket});
    match.fallOfWicketBall[w] = match.ballsInInnings;
    Partnership& stand = match.partnerships[w];
    stand.balls = match.fallOfWicketBall[w] - match.fallOfWicketBall[w - 1];
    stand.runs = leadingNumber(match.fallOfWicket[w]) - leadingNumber(match.fallOfWicket[w - 1]);
    return wicket;
}

void showOutBatsman(App& app, const BattingCard& card) {
    clearRow(app, 17);
    clearRow(app, 18);
    writeAt(app, 17, 1,
            card.name + "  " + runsForm(app, card.runs) + "(" + bare(long{card.balls}) + ")");
    writeAt(app, 18, 1, card.howOut);
}

bool batsmanWaiting(const MatchState& match) {
    for (int i = 1; i <= kLastBatsman; ++i) {
        if (match.battingCards[static_cast<std::size_t>(i)].howOut == kHasNotBatted) return true;
    }
    return false;
}

int nextBatsman(const MatchState& match) {
    for (int step = 1; step <= kLastBatsman; ++step) {
        // Walks the cards in a circle from the one after the striker: from 4, step 1 gives 5, step
        // 7 gives 11, step 8 wraps to 1 and step 11 returns to 4. The striker must therefore still
        // be the man who is out.
        int i = (match.striker - 1 + step) % kLastBatsman + 1;
        if (match.battingCards[static_cast<std::size_t>(i)].howOut == kHasNotBatted) return i;
    }
    return match.striker;
}

void showNewBatsman(App& app, const BattingCard& card, double readingSeconds) {
    writeAt(app, 17, 1, "New Batsman: " + card.name);
    app.screen.locate(18, 1);
    ScreenOut out(app.screen);
    out.write("Bat Type: " + card.batType);
    tabToColumn(out, 40);
    out.write("Average" + listed(long{card.average}));
    // The wait falls between drawing and clearing; with 0 seconds row 18 is wiped at once.
    if (readingSeconds > 0) app.clock.pause(readingSeconds);
    clearRow(app, 18);
    clearRow(app, 19);
}

}  // namespace tv
