#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/app.h"
#include "shell/batch_match.h"

namespace tv {

enum class ReportFormat { kText, kCsv, kJson };

// A side of the batch: its code and its team's name.
struct BatchSide {
    std::string code;
    std::string name;
};

// One side's line of the table.
struct Standing {
    std::string code;
    std::string name;
    int played = 0;
    int won = 0;
    int wonByInnings = 0;
    int wonByRuns = 0;
    int wonByWickets = 0;
    int lost = 0;
    int drawn = 0;
    int tied = 0;
    int points = 0;
    long runs = 0;
    long wicketsLost = 0;
    // The side's highest innings total.
    std::optional<SideInnings> highest;
    long highestMatch = 0;

    bool hasRunsPerWicket() const { return wicketsLost > 0; }
    double runsPerWicket() const {
        return wicketsLost > 0 ? static_cast<double>(runs) / static_cast<double>(wicketsLost) : 0;
    }
};

// The best individual figures of the batch.
struct BestInnings {
    BatsmanInnings batsman;
    std::string code;
    long match = 0;
};
struct BestBowling {
    BowlerInnings bowler;
    std::string code;
    long match = 0;
};

// League points: two for a win, one for a draw or a tie.
inline constexpr int kPointsForAWin = 2;
inline constexpr int kPointsForADrawOrTie = 1;

// Writes each match's line as it is added and the summary at the end, in one of three forms,
// and keeps the table: points, then wins, then runs per wicket (a side that lost no wicket
// above every side that lost some), then the order the codes were given in.
class BatchReport {
  public:
    BatchReport(ReportFormat format, Program program, std::vector<BatchSide> sides,
                std::ostream& out);

    void begin();
    void add(const PlayedMatch& match);
    // The final after a league's rounds: its line as it ends, kept out of the table, and its
    // result in words at the end of the summary. A final abandoned by Ctrl+C is shared.
    void addFinal(const PlayedMatch& match);
    void finalAbandoned(const std::string& code1, const std::string& code2);
    void finish(std::uint64_t seed, bool interrupted);

    std::vector<Standing> table() const;
    int draws() const { return draws_; }
    int ties() const { return ties_; }
    long matches() const { return matches_; }
    const std::optional<BestInnings>& bestInnings() const { return bestInnings_; }
    const std::optional<BestBowling>& bestBowling() const { return bestBowling_; }
    // The batch's result in words: a series' score ("England won the series 3-1", "The series
    // was drawn 2-2"; wins alone count), a league's final; empty for a league without one.
    std::string resultWords(bool interrupted) const;

  private:
    Standing& standingOf(const std::string& code);
    void count(const PlayedMatch& match);
    void countInnings(const PlayedMatch& match);
    void writeMatchText(const PlayedMatch& match);
    void writeMatchLine(const PlayedMatch& match);
    void writeMatchCsv(const PlayedMatch& match);
    void writeMatchJson(const PlayedMatch& match);
    void writeSummaryText(std::uint64_t seed, bool interrupted);
    void writeSummaryCsv(std::uint64_t seed, bool interrupted);
    void writeSummaryJson(std::uint64_t seed, bool interrupted);
    std::string seriesWords(bool interrupted) const;
    std::string finalWords() const;
    const std::string& nameOf(const std::string& code) const;

    ReportFormat format_;
    Program program_;
    std::vector<BatchSide> sides_;
    std::vector<Standing> standings_;
    std::ostream& out_;
    long matches_ = 0;
    int draws_ = 0;
    int ties_ = 0;
    std::optional<BestInnings> bestInnings_;
    std::optional<BestBowling> bestBowling_;
    // The final, once played or abandoned; `finalCodes_` empty while there is none.
    std::optional<PlayedMatch> final_;
    std::array<std::string, 2> finalCodes_;
};

// What the report takes of a match: the match as it stands, with each innings' batsmen and
// bowlers left out but for the best innings and the best bowling of the match, which are all
// that the best of a batch can take from it. A report given this part writes the same.
PlayedMatch reportedPart(const PlayedMatch& match);

// The report's texts: a team's score as a table shows it ("452/8d", "368"), and a form for each
// field of a match line.
std::string inningsScoreText(const SideInnings& innings);
std::string decisionText(Decision decision);
std::string marginText(Margin margin);

}  // namespace tv
