#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::testing {

// Checks of comm.txt read as a reader would, line by line, knowing only its shapes.

// A ball line starts with the ball's number ("19.3") and two blanks.
inline bool isBallLine(const std::string& line) {
    const std::size_t point = line.find('.');
    return point != std::string::npos && point > 0 &&
           line.find_first_not_of("0123456789") == point && line.size() > point + 3 &&
           line.compare(point + 2, 2, "  ") == 0;
}

// No ball line stops at its result: a no ball's words are followed by those of the delivery
// bowled again or by its own phrase, and a wicket's by the words of the dismissal.
inline void expectBallLinesFinished(const std::vector<std::string>& comm) {
    for (std::size_t i = 0; i < comm.size(); ++i) {
        const std::string& line = comm[i];
        if (!isBallLine(line)) continue;
        EXPECT_FALSE(line.ends_with(", no ball") || line.ends_with(", OUT, ") ||
                     line.ends_with(", OUT"))
            << "line " << i + 1 << " is left open: " << line;
    }
}

// A batsman's line of an end-of-innings block: "Cooper Strathdee     28(18b 3X4 1X6)".
inline bool isBatsmanFiguresLine(const std::string& line) {
    const std::size_t open = line.rfind('(');
    return line.starts_with(std::string(9, ' ')) && open != std::string::npos && open > 9 + 20 &&
           line.find("b", open) != std::string::npos &&
           (line.ends_with(")") || line.ends_with(")   "));
}

// Every "End of innings" block stands as it is written: an empty line before it (the
// declaration's line between them), its lines in order, the not-out batsmen, the last of them
// followed by three blanks, and three empty lines after it.
inline void expectEndOfInningsBlocksInShape(const std::vector<std::string>& comm, bool fivedays) {
    const std::string margin(9, ' ');
    for (std::size_t i = 0; i < comm.size(); ++i) {
        if (!comm[i].starts_with(margin + "End of innings (")) continue;
        SCOPED_TRACE("the block of line " + std::to_string(i + 1));
        std::size_t before = i;
        if (before > 0 && comm[before - 1] == margin + "INNINGS DECLARED") --before;
        ASSERT_GE(before, 1u);
        EXPECT_EQ(comm[before - 1], "") << "the line before the block: " << comm[before - 1];
        std::size_t at = i + 1;
        auto next = [&]() -> const std::string& {
            static const std::string kNone = "<end of file>";
            return at < comm.size() ? comm[at++] : kNone;
        };
        if (fivedays) {
            EXPECT_TRUE(next().starts_with(margin + "Day ")) << comm[at - 1];
        }
        const std::string& score = next();
        EXPECT_TRUE(score.starts_with(margin) && score[9] != ' ') << score;
        if (fivedays) {
            EXPECT_TRUE(next().starts_with(margin + "(Run Rate:")) << comm[at - 1];
        } else {
            EXPECT_NE(score.find(" (RR: "), std::string::npos) << score;
        }
        const std::string& bowler = next();
        EXPECT_TRUE(bowler.starts_with(margin) && bowler.find('-') != std::string::npos &&
                    !isBatsmanFiguresLine(bowler))
            << bowler;
        int batsmen = 0;
        while (at < comm.size() && isBatsmanFiguresLine(comm[at]) && batsmen < 2) {
            ++batsmen;
            if (comm[at++].ends_with(")   ")) break;
        }
        EXPECT_TRUE(batsmen == 1 || batsmen == 2) << "batsmen lines: " << batsmen;
        EXPECT_TRUE(comm[at - 1].ends_with(")   ")) << comm[at - 1];
        for (int empty = 0; empty < 3; ++empty)
            EXPECT_EQ(next(), "") << "empty line " << empty + 1 << " after the block";
    }
}

// The day a Test summary names: the number in "... in just 4 days" or "... less than 4
// days"; nullopt when its end line names none.
inline std::optional<int> dayOfSummary(const std::string& endLine) {
    for (std::string_view lead : {"We have a result in just ", "The match ends in less than "}) {
        if (endLine.starts_with(lead)) return std::atoi(endLine.c_str() + lead.size());
    }
    return std::nullopt;
}

// The summary of a Test match with a result speaks of the day the last card closed on: a
// number of days, that day's, up to the fourth day, and the end of the match from the fifth.
// `lastCardDay` is the day of the last innings' close as score.txt has it.
inline void expectSummaryDayAsTheCard(const std::vector<std::string>& comm, int lastCardDay) {
    std::size_t i = 0;
    while (i < comm.size() && comm[i] != "END OF MATCH")
        ++i;
    // Two empty lines, then the end line.
    const std::size_t endLine = i + 3;
    ASSERT_LT(endLine, comm.size()) << "no summary after END OF MATCH";
    const std::string& line = comm[endLine];
    if (line.empty()) return;  // a draw: the summary names no day
    if (const std::optional<int> day = dayOfSummary(line)) {
        EXPECT_EQ(*day, lastCardDay) << line;
        EXPECT_LT(*day, 5) << line;
        return;
    }
    EXPECT_TRUE(line == "Thats the end of the match" || line == "That will be the match") << line;
    EXPECT_GE(lastCardDay, 5) << line;
}

// The day of the last innings' close in score.txt: its "Day n" line at column 30.
inline int lastCardDay(const std::vector<std::string>& score) {
    int day = 0;
    const std::string label = std::string(29, ' ') + "Day ";
    for (const std::string& line : score) {
        if (line.starts_with(label)) day = std::atoi(line.c_str() + label.size());
    }
    return day;
}

}  // namespace tv::testing
