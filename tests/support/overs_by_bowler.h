#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tv::testing {

// The overs of one innings as comm.txt tells them: the bowlers named on the ball lines of each
// over (by the over's number from 0), and the bowler the close of the innings names.
struct InningsOvers {
    std::map<int, std::set<std::string>> bowlersOfOver;
    std::string lastBallBowler;
    std::string closingBowler;  // the name on the end-of-innings figures line
    std::string closingFigures;
};

// "12.3  Aldersey to Wollaston, ..." gives over 12 and "Aldersey".
inline bool readBallLine(const std::string& line, int& over, std::string& bowler) {
    const std::size_t point = line.find('.');
    if (point == std::string::npos || point == 0 || line.find_first_not_of("0123456789") != point ||
        line.size() < point + 4 || line[point + 1] < '1' || line[point + 1] > '6' ||
        line.compare(point + 2, 2, "  ") != 0) {
        return false;
    }
    const std::size_t to = line.find(" to ", point + 4);
    if (to == std::string::npos) return false;
    over = std::atoi(line.c_str());
    bowler = line.substr(point + 4, to - point - 4);
    return true;
}

inline std::string trimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "         Will Aldersey         9.0-0-63-0": the name and the figures.
inline bool readFiguresLine(const std::string& line, std::string& name, std::string& figures) {
    if (line.size() < 33 || line.compare(0, 9, std::string(9, ' ')) != 0) return false;
    const std::string rest = trimmedText(line.substr(29));
    if (rest.empty() || rest.find('-') == std::string::npos ||
        rest.find_first_not_of("0123456789.-") != std::string::npos) {
        return false;
    }
    name = trimmedText(line.substr(9, 20));
    figures = rest;
    return true;
}

// Every innings of a commentary transcript that was closed, in order.
inline std::vector<InningsOvers> readInningsOvers(const std::vector<std::string>& comm) {
    std::vector<InningsOvers> innings(1);
    bool closing = false;
    for (const std::string& line : comm) {
        int over = 0;
        std::string bowler;
        if (readBallLine(line, over, bowler)) {
            innings.back().bowlersOfOver[over].insert(bowler);
            innings.back().lastBallBowler = bowler;
        } else if (trimmedText(line).starts_with("End of innings (")) {
            closing = true;
        } else if (closing && readFiguresLine(line, innings.back().closingBowler,
                                              innings.back().closingFigures)) {
            closing = false;
            innings.emplace_back();
        }
    }
    innings.pop_back();
    return innings;
}

// The short name of the ball lines ("Thist'wood", "Aldersey") is a form of the full name.
inline bool isFormOf(const std::string& shortName, const std::string& fullName) {
    const std::size_t cut = shortName.find('\'');
    if (cut == std::string::npos) return !shortName.empty() && fullName.ends_with(shortName);
    return fullName.find(shortName.substr(0, cut)) != std::string::npos &&
           fullName.ends_with(shortName.substr(cut + 1));
}

// The rules of the game for the bowlers, read from comm.txt: every over is one bowler's, no
// bowler bowls two overs running nor more than `quotaOvers` overs in an innings (0: no quota),
// and each innings' close names the bowler of its last ball with the figures he bowled.
inline void expectBowlersKeepTheRules(const std::vector<std::string>& comm, int quotaOvers,
                                      std::size_t inningsPlayed) {
    const std::vector<InningsOvers> innings = readInningsOvers(comm);
    EXPECT_EQ(innings.size(), inningsPlayed);
    for (std::size_t i = 0; i < innings.size(); ++i) {
        SCOPED_TRACE("innings " + std::to_string(i + 1));
        const InningsOvers& overs = innings[i];
        std::map<std::string, int> oversOf;
        std::string previous;
        int previousOver = -2;
        for (const auto& [over, bowlers] : overs.bowlersOfOver) {
            EXPECT_EQ(bowlers.size(), 1u)
                << "over " << over + 1 << " has " << bowlers.size() << " bowlers";
            const std::string& bowler = *bowlers.begin();
            if (over == previousOver + 1) {
                EXPECT_NE(bowler, previous) << "overs " << over << " and " << over + 1;
            }
            previous = bowler;
            previousOver = over;
            ++oversOf[bowler];
        }
        for (const auto& [bowler, count] : oversOf) {
            if (quotaOvers > 0) {
                EXPECT_LE(count, quotaOvers) << bowler;
            }
        }
        if (overs.bowlersOfOver.empty()) continue;
        EXPECT_TRUE(isFormOf(overs.lastBallBowler, overs.closingBowler))
            << overs.lastBallBowler << " bowled the last ball, the close names "
            << overs.closingBowler << " " << overs.closingFigures;
        EXPECT_FALSE(overs.closingFigures.starts_with("0.0-")) << overs.closingFigures;
    }
}

}  // namespace tv::testing
