/*
 * Turns counts of runs and balls into the rates and padded texts of the cards, and writes a card
 * row through chained CardLine calls.
 */
#include "commentary/card_figures.h"

#include "console/number_forms.h"
#include "console/text_forms.h"
#include "match/fielding_side.h"

namespace tv {

bool isSpinner(const BowlingCard& card) {
    const BowlingStyle& style = styleOf(card);
    return style.spins || style.breaks;
}

std::string fieldingSideName(const MatchState& match) {
    return match.teamOneBatting() ? match.team2Name : match.team1Name;
}

std::string oversFigure(int balls) {
    std::string overs = oversText(balls);
    return overs.size() < 4 ? " " + overs : overs;
}

std::string economyFigure(int runs, int balls) {
    // Guards the division below; 31 runs from 42 balls give 31 * 6 / 42 = 4.43, the cast keeping
    // the fraction.
    if (balls <= 0) return " -.--";
    return picture(static_cast<double>(runs) * 6 / balls, "##.##");
}

double runRate(int total, int balls) {
    return balls > 0 ? static_cast<double>(total) / balls * 6 : 0.0;
}

double inningsRunRate(Program program, const MatchState& match) {
    if (program == Program::kFivedays || match.ballsInInnings == 0 || match.wickets < kAllOut) {
        return runRate(match.total(), match.ballsInInnings);
    }
    // All out for 150 after 40 of 50 overs, a side is rated 150 / 50 = 3.00, not 3.75.
    return match.oversPerInnings > 0 ? static_cast<double>(match.total()) / match.oversPerInnings
                                     : 0.0;
}

CardLine::CardLine(App& app, int row, int column) : out_(app.screen) {
    app.screen.locate(row, column);
}

CardLine& CardLine::then(std::string_view text) {
    out_.write(text);
    return *this;
}

CardLine& CardLine::at(int column, std::string_view text) {
    // Blanks start where the previous item ended, so items must come in rising column order to
    // stay on one row.
    tabToColumn(out_, column);
    out_.write(text);
    return *this;
}

}  // namespace tv
