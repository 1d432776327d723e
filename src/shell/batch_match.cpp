/*
 * Turns what a finished match leaves behind, its last screen, the team records and the score
 * transcript, into the fields of a PlayedMatch. Screen texts are first laid out as fixed rows, and
 * the name, score and result fields are then cut from them by row and column. The decision comes
 * from comparing the team records before and after, with the margin read from the result line, so
 * the names and the result line must be filled in before settleDecision runs. The innings are read
 * separately, by a reader that takes the transcript line by line and remembers which part of a
 * card it is in. Text that is not recognised raises no error: the fields concerned stay zero,
 * empty or as they were.
 */
#include "shell/batch_match.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "console/text_forms.h"

namespace tv {

namespace {

// Where the final screen of either program writes its lines.
constexpr int kFirstSideRow = 13;
constexpr int kResultRow = 16;
constexpr int kManOfTheMatchRow = 18;
constexpr std::size_t kNameColumn = 20;
constexpr std::size_t kScoreColumn = 40;
// Columns 20 to 39, so the name stops just before the score begins.
constexpr std::size_t kNameWidthOnScreen = kScoreColumn - kNameColumn;
constexpr std::string_view kManOfTheMatchLabel = "Man of the match: ";

// The columns of the innings cards in score.txt.
constexpr std::size_t kStatusColumn = 21;
constexpr std::size_t kStatusWidth = 30;
// The status field covers columns 21 to 50, so the runs start directly after it.
constexpr std::size_t kRunsColumn = 51;
constexpr std::size_t kBowlerNameWidth = 21;
constexpr std::size_t kBowlerRunsColumn = 38;
constexpr std::size_t kBowlerWicketsColumn = 46;

// Columns count from 1, as on the screen. A line too short to reach the column gives an empty
// string, where substr alone would throw; column 0 wraps round to a huge value and gives an empty
// string too.
std::string from(const std::string& text, std::size_t column,
                 std::size_t width = std::string::npos) {
    return column - 1 < text.size() ? text.substr(column - 1, width) : std::string();
}

// Blanks between the items of a line come down to one.
std::string withSingleBlanks(std::string_view text) {
    std::string out;
    for (char c : withoutOuterBlanks(text)) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// A blank or missing field counts as 0, because atoi gives 0 when it finds no digits.
int numberAt(const std::string& line, std::size_t column, std::size_t width) {
    return std::atoi(from(line, column, width).c_str());
}

// Reads the number behind the first occurrence of the label, skipping blanks and stopping at the
// first character that is no digit: after "Total:" in " Total: 312/7" it gives 312, after "/" it
// gives 7. An empty label matches at the start, which firstNumberIn relies on.
int numberAfter(std::string_view line, std::string_view label) {
    const std::size_t at = line.find(label);
    if (at == std::string_view::npos) return 0;
    return std::atoi(std::string(line.substr(at + label.size())).c_str());
}

// The whole number that first appears in the text; 0 when none does.
int firstNumberIn(std::string_view text) {
    const std::size_t digit = text.find_first_of("0123456789");
    return digit == std::string_view::npos ? 0 : numberAfter(text.substr(digit), "");
}

// Only a rise counts, and by however much it rises the answer is 1; a count that stayed or fell
// gives 0.
int countMoved(int before, int after) {
    return after > before ? 1 : 0;
}

// The side the result line names as the winner (0 when it names none), and the margin.
struct ResultWords {
    int winner = 0;
    Margin margin = Margin::kNone;
    int figure = 0;
};

// The words before " won by" or " win by" must be the whole name of a side, whatever the case;
// otherwise winner stays 0 though the margin is still read. A line with neither phrase gives the
// defaults.
ResultWords readResultLine(const std::string& line, const std::array<std::string, 2>& names) {
    ResultWords words;
    const std::string lower = lowerCase(line);
    std::size_t by = lower.find(" won by");
    if (by == std::string::npos) by = lower.find(" win by");
    if (by == std::string::npos) return words;
    // The position was found in the lower-case copy but cuts the original line, which works as
    // long as lowerCase keeps the length.
    const std::string winner = withoutOuterBlanks(line.substr(0, by));
    for (int side = 0; side < 2; ++side) {
        if (equalsIgnoringCase(winner, trimRight(names[static_cast<std::size_t>(side)])))
            words.winner = side + 1;
    }
    // Both phrases are 7 characters long, so one offset serves for either.
    const std::string rest = lower.substr(by + 7);
    // Innings must be tested before the others, since such a line also speaks of runs: "won by an
    // innings and 45 runs" gives kInnings and 45, "won by 5 wickets" gives kWickets and 5.
    if (rest.find("innings") != std::string::npos) {
        words.margin = Margin::kInnings;
        words.figure = firstNumberIn(rest.substr(rest.find("innings")));
    } else {
        words.margin = rest.find("wicket") != std::string::npos ? Margin::kWickets : Margin::kRuns;
        words.figure = firstNumberIn(rest);
    }
    return words;
}

class CardReader {
  public:
    CardReader(Program program, const std::array<std::string, 2>& names) : program_(program) {
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string title = upperCase(trimRight(names[i]));
            titles_[i] =
                program == Program::kFivedays
                    ? std::array<std::string, 2>{title + " 1st innings", title + " 2nd innings"}
                    : std::array<std::string, 2>{title + " innings", ""};
        }
    }

    // A title is looked for in whatever section the reader is, so a new card opens even when the
    // one before it was cut short. Lines ahead of the first title are dropped.
    void read(const std::string& line) {
        const int side = battingTitleSide(line);
        if (side != 0) {
            SideInnings card;
            card.side = side;
            cards_.push_back(std::move(card));
            section_ = Section::kBattingTitles;
            // Each card has its own total, so the flag must be cleared here or later cards would
            // keep 0.
            totalRead_ = false;
            return;
        }
        if (cards_.empty()) return;
        readWithinCard(line);
    }

    // Callable only on a reader that is being given up, since it moves the cards out.
    std::vector<SideInnings> cards() && { return std::move(cards_); }

  private:
    enum class Section { kBattingTitles, kBatting, kAfterBatting, kBowlingTitles, kBowling, kDone };

    // 1 or 2 when the line opens a side's card: "ENGLAND 1st innings" (fivedays, perhaps with a
    // target or the follow-on after it) or "ENGLAND innings" (fiftyover).
    int battingTitleSide(const std::string& line) const {
        // The program decides the test: a one-day side's second title is empty, and every line
        // starts with an empty string, so the prefix test would take any line for a title.
        for (int side = 1; side <= 2; ++side) {
            const auto& titles = titles_[static_cast<std::size_t>(side - 1)];
            if (program_ == Program::kFivedays) {
                if (line.starts_with(titles[0]) || line.starts_with(titles[1])) return side;
            } else if (line == titles[0]) {
                return side;
            }
        }
        return 0;
    }

    void readWithinCard(const std::string& line) {
        SideInnings& card = cards_.back();
        switch (section_) {
            case Section::kBattingTitles:
                if (line.starts_with("Player") && line.find("Status") != std::string::npos)
                    section_ = Section::kBatting;
                break;
            case Section::kBatting:
                // The first blank line ends the batsmen, so the rows must follow the column titles
                // without a gap.
                if (isBlank(line)) {
                    section_ = Section::kAfterBatting;
                } else {
                    readBatsman(line, card);
                }
                break;
            case Section::kAfterBatting:
                readAfterBatting(line, card);
                break;
            case Section::kBowlingTitles:
                if (line.starts_with("Player") && line.find("Overs") != std::string::npos)
                    section_ = Section::kBowling;
                break;
            case Section::kBowling:
                if (isBlank(line)) {
                    section_ = Section::kDone;
                } else {
                    readBowler(line, card);
                }
                break;
            case Section::kDone:
                break;
        }
    }

    void readAfterBatting(const std::string& line, SideInnings& card) {
        // Only the first total line of a card counts. Without a "/" in it the wickets are 0.
        if (!totalRead_ && line.starts_with(" Total: ")) {
            card.total = numberAfter(line, "Total:");
            card.wickets = numberAfter(line, "/");
            totalRead_ = true;
        } else if (withoutOuterBlanks(line) == "INNINGS DECLARED") {
            card.declared = true;
        } else if (line.ends_with(" Bowling")) {
            section_ = Section::kBowlingTitles;
        }
    }

    static void readBatsman(const std::string& line, SideInnings& card) {
        const std::string status = withoutOuterBlanks(from(line, kStatusColumn, kStatusWidth));
        // A player with no status did not bat and is left out of the card.
        if (status.empty()) return;
        card.batsmen.push_back(BatsmanInnings{trimmed(from(line, 1, kNameWidth)),
                                              numberAt(line, kRunsColumn, 3),
                                              status.find("not out") != std::string::npos});
    }

    static void readBowler(const std::string& line, SideInnings& card) {
        card.bowlers.push_back(BowlerInnings{trimmed(from(line, 1, kBowlerNameWidth)),
                                             numberAt(line, kBowlerWicketsColumn, 2),
                                             numberAt(line, kBowlerRunsColumn, 3)});
    }

    Program program_;
    // Each side's card titles: "ENGLAND 1st innings" and "ENGLAND 2nd innings" in a Test,
    // "ENGLAND innings" in a one-day match.
    std::array<std::array<std::string, 2>, 2> titles_;
    std::vector<SideInnings> cards_;
    // Nothing is read in this state, which suits a reader that has not met a title yet.
    Section section_ = Section::kDone;
    bool totalRead_ = false;
};

}  // namespace

// Later texts overwrite earlier ones where they overlap. A text starting outside the screen is
// skipped whole, even if part of it would reach inside.
std::vector<std::string> rowsOf(const std::vector<ScreenText>& texts) {
    std::vector<std::string> rows(Screen::kRows, std::string(Screen::kColumns, ' '));
    for (const ScreenText& text : texts) {
        if (text.row < 1 || text.row > Screen::kRows || text.column < 1) continue;
        std::string& row = rows[static_cast<std::size_t>(text.row - 1)];
        const auto column = static_cast<std::size_t>(text.column - 1);
        if (column >= row.size()) continue;
        // Replaces exactly as many characters as it puts in, so the row keeps its width: a text of
        // 10 characters starting at the third-last column writes only its first 3.
        row.replace(column, std::min(text.text.size(), row.size() - column), text.text, 0,
                    std::min(text.text.size(), row.size() - column));
    }
    return rows;
}

void readFinalScreen(const std::vector<std::string>& rows, PlayedMatch& match) {
    // With fewer than 18 rows the match is left untouched, as the rows indexed below would not all
    // exist.
    if (rows.size() < static_cast<std::size_t>(kManOfTheMatchRow)) return;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& row = rows[static_cast<std::size_t>(kFirstSideRow - 1) + i];
        match.lineSides[i] = withoutOuterBlanks(from(row, kNameColumn, kNameWidthOnScreen));
        match.lineScores[i] = withSingleBlanks(from(row, kScoreColumn));
    }
    match.resultLine = withoutOuterBlanks(from(rows[kResultRow - 1], kNameColumn));
    const std::string& mom = rows[kManOfTheMatchRow - 1];
    // The label may stand anywhere in the row; without it the man of the match keeps its earlier
    // value.
    const std::size_t label = mom.find(kManOfTheMatchLabel);
    if (label != std::string::npos)
        match.manOfTheMatch = withoutOuterBlanks(mom.substr(label + kManOfTheMatchLabel.size()));
}

void settleDecision(const std::array<PlayerRecord, 2>& before,
                    const std::array<PlayerRecord, 2>& after, PlayedMatch& match) {
    const ResultWords words = readResultLine(match.resultLine, match.names);
    match.decision = Decision::kDrawn;
    match.winner = 0;
    // If both win counts rose, the second side would be the winner, as the loop goes on to the
    // end.
    for (std::size_t i = 0; i < 2; ++i) {
        if (countMoved(teamWon(before[i]), teamWon(after[i])))
            match.winner = static_cast<int>(i) + 1;
    }
    // A rise in either side's count is enough. It also keeps the result line from naming a winner,
    // but a win already counted above goes before a tie.
    const bool tied = countMoved(teamTied(before[0]), teamTied(after[0])) ||
                      countMoved(teamTied(before[1]), teamTied(after[1]));
    // A count that has reached its limit no longer moves; the result line still names the winner.
    if (match.winner == 0 && !tied) match.winner = words.winner;
    if (match.winner != 0) {
        match.decision = Decision::kWon;
        // The margin stays kNone with figure 0 when the counts show a win but the result line has
        // no winning phrase.
        match.margin = words.margin;
        match.marginFigure = words.figure;
    } else if (tied) {
        match.decision = Decision::kTied;
    }
}

// The cards come in the order of their titles in the transcript, and the names must be those its
// titles use, apart from case and trailing blanks.
std::vector<SideInnings> readInningsCards(const std::vector<std::string>& scoreLines,
                                          Program program,
                                          const std::array<std::string, 2>& names) {
    CardReader reader(program, names);
    for (const std::string& line : scoreLines)
        reader.read(line);
    return std::move(reader).cards();
}

}  // namespace tv
