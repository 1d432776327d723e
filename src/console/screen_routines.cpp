#include "console/screen_routines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "console/cp437_chars.h"
#include "console/text_forms.h"

namespace tv {
namespace {

constexpr int kNoticeRow = 24;
constexpr std::size_t kLongestNotice = 79;

int centredColumn(std::size_t length) {
    int room = 80 - static_cast<int>(length);
    int column = room / 2;
    // An odd room leaves a half: it goes to the even neighbour.
    if (room % 2 != 0 && column % 2 != 0) column += room > 0 ? 1 : -1;
    // A text of 79 characters would start in column 0, which is off the screen.
    return std::max(column, 1);
}

void writeBoxChar(App& app, char c) {
    app.screen.writeChar(static_cast<std::uint8_t>(c));
}

// A line of the title box is gathered and handed to the screen as one run, which leaves the
// screen as writing its bars and text one after the other does.
void writeBoxRun(App& app, const char* line, std::size_t length) {
    app.screen.write(std::string_view(line, length));
    app.screen.newLine();
}

void writeBoxLine(App& app, std::string_view inside) {
    char line[Screen::kColumns];
    if (inside.size() + 2 > sizeof line) {
        writeBoxChar(app, kBoxVertical);
        app.screen.write(inside);
        writeBoxChar(app, kBoxVertical);
        app.screen.newLine();
        return;
    }
    line[0] = kBoxVertical;
    std::memcpy(line + 1, inside.data(), inside.size());
    line[inside.size() + 1] = kBoxVertical;
    writeBoxRun(app, line, inside.size() + 2);
}

void writeBoxEdge(App& app, char left, char right) {
    constexpr std::size_t kInside = 23;
    char line[kInside + 2];
    line[0] = left;
    std::memset(line + 1, kBoxHorizontal, kInside);
    line[kInside + 1] = right;
    writeBoxRun(app, line, sizeof line);
}

// The author's line of the title box: the name in capitals between five blanks each side.
void writeAuthorLine(App& app) {
    constexpr std::size_t kMargin = 5;
    const std::string& name = app.authorName;
    char line[Screen::kColumns];
    if (name.size() + 2 * kMargin + 2 > sizeof line) {
        writeBoxChar(app, kBoxVertical);
        app.screen.write("     ");
        writeCapitals(app, name);
        app.screen.write("     ");
        writeBoxChar(app, kBoxVertical);
        app.screen.newLine();
        return;
    }
    char* at = line;
    *at++ = kBoxVertical;
    std::memset(at, ' ', kMargin);
    at += kMargin;
    for (char c : name)
        *at++ = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    std::memset(at, ' ', kMargin);
    at += kMargin;
    *at++ = kBoxVertical;
    writeBoxRun(app, line, static_cast<std::size_t>(at - line));
}

// The title box's own lines in the normal colours, stored cell for cell when the box is drawn
// in them, as it is on every scoreboard.
constexpr std::size_t kBoxWidth = 25;
using BoxCells = std::array<Screen::Cell, kBoxWidth>;

constexpr Screen::Cell normalCell(char c) {
    return Screen::Cell{static_cast<std::uint8_t>(c), 7, 0};
}

constexpr BoxCells boxEdgeCells(char left, char right) {
    BoxCells cells{};
    cells.fill(normalCell(kBoxHorizontal));
    cells.front() = normalCell(left);
    cells.back() = normalCell(right);
    return cells;
}

constexpr BoxCells boxLineCells(std::string_view inside) {
    BoxCells cells{};
    cells.front() = normalCell(kBoxVertical);
    for (std::size_t i = 0; i < kBoxWidth - 2; ++i)
        cells[i + 1] = normalCell(inside[i]);
    cells.back() = normalCell(kBoxVertical);
    return cells;
}

constexpr std::array<BoxCells, 4> kBoxHead = {
    boxEdgeCells(kBoxTopLeft, kBoxTopRight),
    boxLineCells(" THE TOLLERVANEWICKERY "),
    boxLineCells("      Version 5.2      "),
    boxLineCells("     Programmed by     "),
};
constexpr BoxCells kBoxFoot = boxEdgeCells(kBoxBottomLeft, kBoxBottomRight);
constexpr int kBoxLines = 6;

// The box fits above the last row, so that no line break of it scrolls the screen, and is
// drawn in the colours its stored lines have.
bool boxStoresWhole(const App& app) {
    return app.screen.row() + kBoxLines <= Screen::kRows && app.screen.foreground() == 7 &&
           app.screen.background() == 0 && app.authorName.size() + 12 <= Screen::kColumns;
}

void storeTitleBox(App& app) {
    const int top = app.screen.row();
    for (std::size_t i = 0; i < kBoxHead.size(); ++i)
        app.screen.putCells(top + static_cast<int>(i), 1, kBoxHead[i].data(), kBoxWidth);
    app.screen.locate(top + 4, 1);
    writeAuthorLine(app);
    app.screen.putCells(top + 5, 1, kBoxFoot.data(), kBoxWidth);
    app.screen.locate(top + kBoxLines, 1);
}

int answerFor(char key) {
    if (key == 'Y' || key == 'y') return 1;
    if (key == 'N' || key == 'n') return -1;
    return 0;
}

// One key as the characters it arrives as: an extended key is its NUL and then its scan code,
// each read and echoed on its own.
int readYesNoKey(App& app, int row, int column) {
    std::string key = app.keyboard.waitKey();
    for (char c : key) {
        if (!app.isFivedays()) writeAt(app, row, column, upperCase(std::string(1, c)));
        if (int answer = answerFor(c); answer != 0) return answer;
    }
    return 0;
}

// The row is cleared first: what stood there before would show through a shorter notice.
void showOnNoticeRow(App& app, std::string_view text) {
    clearRow(app, kNoticeRow);
    printCentred(app, text.substr(0, kLongestNotice), kNoticeRow);
}

}  // namespace

void writeCapitals(App& app, std::string_view text) {
    // A row's worth at a time, so the screen writes runs rather than single characters.
    char capitals[Screen::kColumns];
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), sizeof capitals);
        for (std::size_t i = 0; i < n; ++i) {
            const char c = text[i];
            capitals[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        app.screen.write(std::string_view(capitals, n));
        text.remove_prefix(n);
    }
}

void printCentred(App& app, std::string_view text, int row) {
    app.screen.locate(row, 1);
    writeAt(app, row, centredColumn(text.size()), text);
}

void drawTitleBox(App& app) {
    app.screen.locate(app.screen.row(), 1);
    if (boxStoresWhole(app)) {
        storeTitleBox(app);
        return;
    }
    writeBoxEdge(app, kBoxTopLeft, kBoxTopRight);
    writeBoxLine(app, " THE TOLLERVANEWICKERY ");
    writeBoxLine(app, "      Version 5.2      ");
    writeBoxLine(app, "     Programmed by     ");
    writeAuthorLine(app);
    writeBoxEdge(app, kBoxBottomLeft, kBoxBottomRight);
}

void setReverseColours(App& app) {
    app.screen.setColours(0, 7);
}
void setNormalColours(App& app) {
    app.screen.setColours(7, 0);
}

int askYesNo(App& app) {
    const int row = app.screen.row();
    const int column = app.screen.column();
    writeAt(app, row, column + 1, "[Y/N]?");
    int answer = 0;
    while (answer == 0) {
        app.screen.locate(row, column + 8);
        app.screen.showCursor(true);
        answer = readYesNoKey(app, row, column + 8);
    }
    if (app.isFivedays()) writeAt(app, row, column + 8, answer == 1 ? "Y" : "N");
    app.screen.locate(row, column + 10);
    app.screen.showCursor(false);
    return answer;
}

void confirmQuit(App& app, int& quitFlag) {
    // Nobody is asked in a headless match: it is told to quit only when it is interrupted.
    if (!app.showsScreen()) {
        quitFlag = 1;
        return;
    }
    app.screen.setColours(4, 8);
    writeAt(app, 23, 23, "Do you really want to quit");
    if (askYesNo(app) == 1) quitFlag = 1;
    setNormalColours(app);
    clearRow(app, 23);
}

int readMenuChoice(App& app, int row, int column, int highest) {
    app.screen.locate(row, column);
    app.screen.showCursor(true);
    for (;;) {
        const std::string key = app.keyboard.waitKey();
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '0' + highest) return key[0] - '0';
    }
}

bool holdCard(App& app, double seconds) {
    const std::string key = app.keyboard.pollKey();
    app.clock.pause(seconds);
    return key == keys::kEscape;
}

void showCreditLine(App& app) {
    printCentred(app, "Quenbradowick's Tollervanewickery", 24);
}

void returnToMainMenu() {
    throw ReturnToMainMenu{};
}

void reportFailure(App& app, const Status& status) {
    showOnNoticeRow(app, status.message());
    app.keyboard.waitKey();
    clearRow(app, kNoticeRow);
}

void reportFailureInPlace(App& app, const Status& status) {
    const int row = app.screen.row();
    const int column = app.screen.column();
    reportFailure(app, status);
    app.screen.locate(row, column);
}

void showNotice(App& app, std::string_view text, double seconds) {
    // A headless run has no notice row; what must reach its user goes through the hooks.
    if (!app.showsScreen()) return;
    showOnNoticeRow(app, text);
    app.clock.pause(seconds);
    clearRow(app, kNoticeRow);
}

void showTranscriptFailure(App& app, const Status& status) {
    if (app.hooks.transcriptFailed) app.hooks.transcriptFailed(app, status);
    showNotice(app, status.message(), kNoticeSeconds);
}

}  // namespace tv
