/*
 * Turns the text of a score transcript into one set of figures per innings, in a single pass over
 * its lines. A title line opens a new card, and the lines after it fill the latest card. The
 * column headings choose whether player rows are read as batting or bowling, until a blank line,
 * the extras or another title ends the table. Figures printed in the summary line are kept apart
 * from those added up over the players.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace tv::testing {

// The figures of one innings card of score.txt, read back from its columns.
struct InningsFigures {
    std::string title;
    int total = 0;
    int wickets = 0;
    int extras = 0;
    // Summed over the player rows, not copied from the total line.
    int batsmenRuns = 0;
    int batsmenOut = 0;
    int runOuts = 0;
    int bowlersRuns = 0;
    int bowlersWickets = 0;
    int byes = 0;
    int legByes = 0;
    // Legal balls: the innings' overs, and the overs of its bowlers added up.
    int balls = 0;
    int bowlersBalls = 0;
};

// The balls of an overs text such as "80.3".
inline int ballsOf(const std::string& overs) {
    // "80.3" gives 6 * 80 + 3 = 483, as atoi stops at the point; a text without a point counts as
    // 0.
    std::size_t point = overs.find('.');
    if (point == std::string::npos) return 0;
    return 6 * std::atoi(overs.c_str()) + std::atoi(overs.c_str() + point + 1);
}

inline int numberAt(const std::string& line, std::size_t column, std::size_t width) {
    // Columns count from 1. A line that ends before the column gives 0, which also keeps substr
    // from throwing.
    if (line.size() < column) return 0;
    return std::atoi(line.substr(column - 1, width).c_str());
}

inline int numberAfter(const std::string& line, const std::string& label) {
    std::size_t at = line.find(label);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + label.size());
}

// Reads every innings card of a score transcript.
inline std::vector<InningsFigures> readInningsCards(const std::vector<std::string>& lines) {
    std::vector<InningsFigures> cards;
    enum class Section { kNone, kBatting, kBowling } section = Section::kNone;
    for (const std::string& line : lines) {
        if (line.find(" innings") != std::string::npos && line.find("Total") == std::string::npos &&
            (line.find("1st innings") != std::string::npos ||
             line.find("2nd innings") != std::string::npos)) {
            cards.push_back(InningsFigures{line});
            section = Section::kNone;
            continue;
        }
        if (cards.empty()) continue;
        InningsFigures& card = cards.back();
        if (line.starts_with("Player") && line.find("Status") != std::string::npos) {
            section = Section::kBatting;
        } else if (line.starts_with("Player") && line.find("Overs") != std::string::npos) {
            section = Section::kBowling;
        } else if (line.starts_with(" Total: ") && card.title.size() > 0 && card.total == 0 &&
                   card.wickets == 0) {
            // Read only while total and wickets are both 0, so a later total line cannot replace
            // figures already found.
            card.total = numberAfter(line, " Total:");
            card.wickets = numberAfter(line, "/");
            card.extras = numberAfter(line, "Extras:");
            std::size_t overs = line.find("Overs:");
            if (overs != std::string::npos) card.balls = ballsOf(line.substr(overs + 6, 8));
        } else if (line.starts_with(" EXTRAS ")) {
            card.legByes = numberAfter(line, "Leg Byes:");
            // "Leg Byes:" contains "Byes:" too, so the search runs from the end to reach the plain
            // byes printed after it.
            std::size_t byes = line.rfind("Byes:");
            card.byes = byes == std::string::npos ? 0 : std::atoi(line.c_str() + byes + 5);
            section = Section::kNone;
        } else if (line.find_first_not_of(' ') == std::string::npos) {
            section = Section::kNone;
        } else if (section == Section::kBatting) {
            std::string status = line.size() > 20 ? line.substr(20, 30) : "";
            card.batsmenRuns += numberAt(line, 51, 3);
            // A blank status is not a dismissal; a run out counts here and in runOuts.
            bool out = status.find_first_not_of(' ') != std::string::npos &&
                       status.find("not out") == std::string::npos;
            card.batsmenOut += out ? 1 : 0;
            card.runOuts += status.find("run out") != std::string::npos ? 1 : 0;
        } else if (section == Section::kBowling) {
            card.bowlersRuns += numberAt(line, 38, 3);
            card.bowlersWickets += numberAt(line, 46, 2);
            // Added as balls because overs do not add as decimals: 10.4 and 5.3 are 64 + 33 = 97
            // balls, or 16.1 overs.
            if (line.size() > 21) card.bowlersBalls += ballsOf(line.substr(21, 8));
        }
    }
    return cards;
}

}  // namespace tv::testing
