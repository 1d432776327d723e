#include "commentary/name_forms.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "console/text_forms.h"
#include "platform/screen.h"

namespace tv {

namespace {

constexpr std::size_t kLongestInitialledWord = 8;
constexpr std::size_t kLongestWord = 10;

// Scanned by hand from the end: the commentary asks it for the 22 names on every ball line.
std::string_view lastWordOf(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == ' ')
        --end;
    std::size_t start = end;
    while (start > 0 && name[start - 1] != ' ')
        --start;
    return name.substr(start, end - start);
}

std::string withInitial(std::string_view name, std::string_view word) {
    return std::string(name.substr(0, 1)) + " " + std::string(word);
}

char upperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The last word of the name is `word` in capitals: compared from its end, where names differ
// soonest, without finding where the name's last word starts.
bool lastWordIs(std::string_view name, std::string_view word) {
    // Names stand padded in their fields: the blanks go eight at a time first.
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
    std::size_t end = name.size();
    for (std::uint64_t eight = 0; end >= 8; end -= 8) {
        std::memcpy(&eight, name.data() + end - 8, sizeof eight);
        if (eight != kEightBlanks) break;
    }
    while (end > 0 && name[end - 1] == ' ')
        --end;
    if (end < word.size()) return false;
    const std::size_t start = end - word.size();
    for (std::size_t i = word.size(); i > 0; --i) {
        if (upperLetter(name[start + i - 1]) != upperLetter(word[i - 1])) return false;
    }
    return start == 0 || name[start - 1] == ' ';
}

// More than one of the eleven positions holds a player, on either side, whose last name is
// `word` in capitals. nameAt(i) gives the batting and the bowling card's names of position i.
template <typename NameAt>
bool lastNameShared(NameAt nameAt, std::string_view word) {
    int count = 0;
    for (std::size_t i = 1; i <= 11; ++i) {
        const auto [batting, bowling] = nameAt(i);
        if ((lastWordIs(bowling, word) || lastWordIs(batting, word)) && ++count > 1) return true;
    }
    return false;
}

template <typename NameAt>
std::string commentaryNameAmong(std::string_view name, NameAt nameAt, Program program) {
    name = trimRight(name);
    std::string_view word = lastWordOf(name);
    if (word.size() > kLongestWord) return shortenedWord(word);
    if (program == Program::kFivedays && word.size() > kLongestInitialledWord) {
        return std::string(word);
    }
    return lastNameShared(nameAt, word) ? withInitial(name, word) : std::string(word);
}

using NamePair = std::pair<std::string_view, std::string_view>;

// The 1-based position of the text's first blank, 0 when it has none.
int firstBlankPosition(std::string_view text) {
    std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? 0 : static_cast<int>(blank) + 1;
}

void moveToNextRow(Screen& screen, int column) {
    screen.newLine();
    screen.locate(screen.row(), column);
}

// Words before the last one; only the word that crosses position `width` of `s` breaks the line.
void printLeadingWords(Screen& screen, std::string_view s, std::size_t lastStart, int width,
                       int continuation) {
    std::size_t start = 0;
    while (start < lastStart) {
        std::size_t blank = s.find(' ', start);
        // Counted from 1, the word runs from start + 1 to blank.
        bool crosses = static_cast<int>(start) + 1 < width && static_cast<int>(blank) >= width;
        if (crosses) moveToNextRow(screen, continuation);
        screen.write(s.substr(start, blank - start + 1));
        start = blank + 1;
    }
}

}  // namespace

std::string lastWord(std::string& name) {
    name.erase(trimRight(name).size());
    return std::string(lastWordOf(name));
}

std::string lastWord(std::string_view name) {
    return std::string(lastWordOf(name));
}

std::string shortenedWord(std::string_view word) {
    if (word.size() <= kLongestWord) return std::string(word);
    return std::string(word.substr(0, 5)) + "'" + std::string(word.substr(word.size() - 4));
}

std::string initialName(std::string_view name) {
    name = trimRight(name);
    std::string_view word = lastWordOf(name);
    if (word.size() <= kLongestInitialledWord) return withInitial(name, word);
    return shortenedWord(word);
}

MatchNames namesOf(const MatchState& match) {
    MatchNames names;
    for (std::size_t i = 1; i <= 11; ++i) {
        names.batting[i] = match.battingCards[i].name;
        names.bowling[i] = match.bowlingCards[i].name;
    }
    return names;
}

std::string commentaryName(std::string_view name, const MatchNames& names, Program program) {
    return commentaryNameAmong(
        name, [&names](std::size_t i) { return NamePair(names.batting[i], names.bowling[i]); },
        program);
}

std::string commentaryName(std::string_view name, const MatchState& match, Program program) {
    return commentaryNameAmong(
        name,
        [&match](std::size_t i) {
            return NamePair(match.battingCards[i].name, match.bowlingCards[i].name);
        },
        program);
}

void giveShortNames(MatchState& match, Program program) {
    for (std::size_t i = 1; i <= 11; ++i) {
        BattingCard& batsman = match.battingCards[i];
        batsman.shortName =
            fixedWidth(commentaryName(batsman.name, match, program), kShortNameWidth);
        BowlingCard& fielder = match.bowlingCards[i];
        fielder.shortName =
            fixedWidth(commentaryName(fielder.name, match, program), kShortNameWidth);
    }
}

void printWrapped(Screen& screen, std::string_view text, int mode) {
    int continuation = mode == 1 ? firstBlankPosition(text) + 2 : screen.column();
    int width = Screen::kColumns - continuation;
    std::string_view trimmed = trimRight(text);
    std::string s = std::string(trimmed) + " ";
    if (static_cast<int>(s.size()) < width) {
        screen.write(s);
        screen.newLine();
        return;
    }
    std::size_t lastBlank = trimmed.rfind(' ');
    std::size_t lastStart = lastBlank == std::string_view::npos ? 0 : lastBlank + 1;
    printLeadingWords(screen, s, lastStart, width, continuation);
    std::string_view last = trimmed.substr(lastStart);
    if (screen.column() + static_cast<int>(last.size()) + 2 >= Screen::kColumns) {
        moveToNextRow(screen, continuation);
    }
    screen.write(last);
    screen.newLine();
}

}  // namespace tv
