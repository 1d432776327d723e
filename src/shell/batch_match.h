#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/app.h"
#include "match/match_end.h"
#include "teams/player_record.h"

namespace tv {

// What a batch keeps of one match it played: the final screen's lines, the result as the team
// files counted it, and the innings read back from the cards of score.txt.

struct BatsmanInnings {
    std::string name;
    int runs = 0;
    bool notOut = false;
};

struct BowlerInnings {
    std::string name;
    int wickets = 0;
    int runs = 0;
};

struct SideInnings {
    int side = 1;  // 1 team 1, 2 team 2
    int total = 0;
    int wickets = 0;
    bool declared = false;
    std::vector<BatsmanInnings> batsmen;  // those who batted
    std::vector<BowlerInnings> bowlers;   // of the other side, those who bowled
};

enum class Decision { kWon, kTied, kDrawn };
enum class Margin { kNone, kInnings, kRuns, kWickets };

struct PlayedMatch {
    long number = 0;
    std::uint64_t seed = 0;
    std::array<std::string, 2> codes;  // team 1, team 2, in capitals
    std::array<std::string, 2> names;  // as their team files hold them
    int homeKey = 3;

    // The final screen: each side's name and scores in the order they batted, the result line
    // and the man of the match.
    std::array<std::string, 2> lineSides;
    std::array<std::string, 2> lineScores;
    std::string resultLine;
    std::string manOfTheMatch;

    Decision decision = Decision::kDrawn;
    int winner = 0;  // 1 or 2 when won
    Margin margin = Margin::kNone;
    int marginFigure = 0;

    std::vector<SideInnings> innings;
};

// The rows 1-25 of a screen on which the texts are written in turn, each cut at the end of its
// row, as rowText would give them.
std::vector<std::string> rowsOf(const std::vector<ScreenText>& texts);

// Reads the final screen's rows (1-25, as rowText gives them) into the match's line fields. Both
// programs write the sides from row 13, column 20, their scores from column 40, the result line
// at row 16 and the man of the match at row 18.
void readFinalScreen(const std::vector<std::string>& rows, PlayedMatch& match);

// The decision as the two team records counted it (before and after the match), and the
// margin from the result line.
void settleDecision(const std::array<PlayerRecord, 2>& before,
                    const std::array<PlayerRecord, 2>& after, PlayedMatch& match);

// Every innings card of a score transcript of a match between the two named sides.
std::vector<SideInnings> readInningsCards(const std::vector<std::string>& scoreLines,
                                          Program program, const std::array<std::string, 2>& names);

}  // namespace tv
