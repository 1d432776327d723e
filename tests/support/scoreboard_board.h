#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "console/app.h"
#include "match/match_state.h"
#include "platform/random.h"
#include "scripted_app.h"

namespace tv::testing {

// What the scoreboard rows hold from column 26, just past the title box: the given texts at
// their columns on a blank row.
inline std::string pastTheTitleBox(std::vector<std::pair<int, std::string>> pieces) {
    std::string row(80, ' ');
    for (const auto& [column, text] : pieces)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row.substr(25);
}

// England, team 1, at 123 for 2 off 29.3 overs against Australia, for either engine's
// scoreboard; each engine gives its program, its drawing and the draws that drawing takes.
struct ScoreboardBoard {
    using Draw = void (*)(App&, MatchState&);

    ScoreboardBoard(Program program, Draw draw, std::vector<float> draws)
        : t(program), draw_(draw), draws_(std::move(draws)) {
        t.random = Random::scripted(draws_);
        m.team1Name = "England";
        m.team2Name = "Australia";
        m.team1Code = "ENG";
        m.team2Code = "AUS";
        m.runsOffBat = 120;
        m.byeExtras = 3;
        m.wickets = 2;
        m.ballsInInnings = 177;
        battingTeam(1);
    }

    void battingTeam(int team) {
        m.battingTeamName = team == 1 ? m.team1Name : m.team2Name;
        m.battingTeamCode = team == 1 ? m.team1Code : m.team2Code;
        m.fieldingTeamName = team == 1 ? m.team2Name : m.team1Name;
        m.fieldingTeamCode = team == 1 ? m.team2Code : m.team1Code;
    }

    void draw() { draw_(t.app, m); }
    // Another drawing, with the draws a drawing takes given again.
    void drawAgain() {
        t.random = Random::scripted(draws_);
        draw();
    }
    std::string rowPastTheTitleBox(int row) const { return t.row(row).substr(25); }
    std::string panel(int row) const { return t.row(row).substr(59, 16); }

    // The right panel is yellow on light blue down to its last row, and the rest of the board
    // is in the normal colours, which the screen is left in.
    void expectPanelColours(int lastPanelRow) const {
        for (int row = 1; row <= 6; ++row) {
            const bool panelRow = row <= lastPanelRow;
            for (int column = 60; column <= 75; ++column) {
                const Screen::Cell& cell = t.screen.cell(row, column);
                EXPECT_EQ(cell.fg, panelRow ? 14 : 7) << row << "," << column;
                EXPECT_EQ(cell.bg, panelRow ? 9 : 0) << row << "," << column;
            }
            EXPECT_EQ(t.screen.cell(row, 59).bg, 0) << row;
            EXPECT_EQ(t.screen.cell(row, 76).bg, 0) << row;
            EXPECT_EQ(t.screen.cell(row, 40).fg, 7) << row;
        }
        EXPECT_EQ(t.screen.foreground(), 7);
        EXPECT_EQ(t.screen.background(), 0);
    }

    // Everything the screen shows is the same on both.
    static void expectSameScreens(const Screen& actual, const Screen& expected) {
        for (int r = 1; r <= Screen::kRows; ++r) {
            for (int c = 1; c <= Screen::kColumns; ++c)
                ASSERT_EQ(actual.cell(r, c), expected.cell(r, c)) << r << "," << c << "\n"
                                                                  << actual.dump();
        }
        EXPECT_EQ(actual.row(), expected.row());
        EXPECT_EQ(actual.column(), expected.column());
        EXPECT_EQ(actual.cursorVisible(), expected.cursorVisible());
        EXPECT_EQ(actual.foreground(), expected.foreground());
        EXPECT_EQ(actual.background(), expected.background());
    }

    ScriptedApp t;
    MatchState m;

  private:
    Draw draw_;
    std::vector<float> draws_;
};

// How the screen or the match changes between two drawings of a board.
struct BoardChange {
    const char* name;
    void (*change)(App&, MatchState&);
};

// The changes both boards must show when they are drawn again.
inline std::vector<BoardChange> boardChanges() {
    return {
        {"Nothing", [](App&, MatchState&) {}},
        {"ATitleBoxCell",
         [](App& app, MatchState&) {
             app.screen.locate(3, 5);
             app.screen.write("x");
         }},
        {"APanelCellsColoursOnly",
         [](App& app, MatchState&) {
             const Screen::Cell cell = app.screen.cell(2, 70);
             app.screen.setColours(4, 2);
             app.screen.locate(2, 70);
             app.screen.writeChar(cell.ch);
         }},
        {"ACellPastThePanel",
         [](App& app, MatchState&) {
             app.screen.locate(4, 79);
             app.screen.write("!");
         }},
        {"ARowBelowTheBoard",
         [](App& app, MatchState&) {
             app.screen.locate(7, 1);
             app.screen.write("a notice under the board");
         }},
        {"TheColoursAndTheCursor",
         [](App& app, MatchState&) {
             app.screen.setColours(2, 3);
             app.screen.locate(20, 40);
         }},
        {"ARun", [](App&, MatchState& m) { m.runsOffBat += 1; }},
        {"ARunAndASidesCell",
         [](App& app, MatchState& m) {
             m.runsOffBat += 1;
             app.screen.locate(3, 41);
             app.screen.write("x");
         }},
        {"ARunAndATitleBoxCell",
         [](App& app, MatchState& m) {
             m.runsOffBat += 1;
             app.screen.locate(6, 25);
             app.screen.write("x");
         }},
        {"ARunAndACellPastTheCentre",
         [](App& app, MatchState& m) {
             m.runsOffBat += 1;
             app.screen.locate(2, 58);
             app.screen.write("x");
         }},
        {"ABall", [](App&, MatchState& m) { m.ballsInInnings += 1; }},
        {"AWicket", [](App&, MatchState& m) { m.wickets += 1; }},
        {"TheAuthor", [](App& app, MatchState&) { app.authorName = "SOMEONE ELSE"; }},
        {"TheBattingSidesName", [](App&, MatchState& m) { m.battingTeamName = "Engerland"; }},
    };
}

// A board drawn, changed and drawn again leaves the screen as a board drawn afresh over the
// same change does, whatever the first drawing left to be taken up again.
template <typename Board>
void expectRedrawLikeAFreshDrawing(const BoardChange& change) {
    Board again;
    Board fresh;
    for (Board* b : {&again, &fresh}) {
        b->draw();
        change.change(b->t.app, b->m);
    }
    fresh.t.app.scoreboardShown.forget();
    again.draw();
    fresh.draw();
    ScoreboardBoard::expectSameScreens(again.t.screen, fresh.t.screen);
    EXPECT_EQ(again.m.oversText(), fresh.m.oversText());
}

// Drawn again after each change in turn, a board leaves what a board drawn afresh over the same
// screen and the same match does.
template <typename Board>
void expectChangesInTurnLikeFreshDrawings(const std::vector<BoardChange>& changes) {
    Board again;
    again.draw();
    for (const BoardChange& change : changes) {
        SCOPED_TRACE(change.name);
        change.change(again.t.app, again.m);
        Board fresh;
        fresh.t.screen = again.t.screen;
        fresh.t.app.authorName = again.t.app.authorName;
        fresh.m = again.m;
        again.drawAgain();
        fresh.draw();
        ScoreboardBoard::expectSameScreens(again.t.screen, fresh.t.screen);
    }
}

}  // namespace tv::testing
