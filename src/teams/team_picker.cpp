#include "teams/team_picker.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "console/file_listing.h"
#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {

namespace {

constexpr std::string_view kListingFile = "flssrc.txt";
constexpr std::string_view kCodePrompt = "Enter 3 letter code: ";
constexpr int kCodeColumn = 25;
constexpr int kInvalidRow = 22;

constexpr int kListingRow = 3;
constexpr int kDirectoryTitleRow = 5;

// The question needs the rows below the table; a table that passes this row leaves no room.
constexpr int kLastTableRow = 20;
constexpr int kPromptBelowTable = 3;
// Longer names cannot be a code of three letters and its extension.
constexpr std::size_t kLongestTableName = 7;

struct Heading {
    int column;
    std::string_view text;
};

constexpr Heading kFivedaysHeadings[] = {{2, "Code"}, {8, "Team"}, {31, "P"},
                                         {38, "W"},   {45, "T"},   {52, "D"},
                                         {59, "L"},   {67, "W%M"}, {76, "W/L"}};
constexpr Heading kFiftyoverHeadings[] = {{4, "Code"}, {11, "Team"}, {34, "P"}, {41, "W"},
                                          {48, "T"},   {54, "N/R"},  {62, "L"}, {70, "W%M"}};

// Where a team's code, name and results stand on its line of the table.
struct TableColumns {
    int code;
    int name;
    int played;
    int won;
    int tied;
    int drawn;
    int lost;
};

constexpr TableColumns kFivedaysColumns{2, 8, 29, 36, 43, 50, 57};
constexpr TableColumns kFiftyoverColumns{4, 11, 32, 39, 46, 53, 60};

// The question, asked until the code names a valid team file (or once, or until ESC).
PickedCode askForCode(App& app, int row, bool clearRowFirst, PickTries tries) {
    for (;;) {
        if (clearRowFirst) clearRow(app, row);
        writeAt(app, row, 1, kCodePrompt);
        EditedLine edit = lineEdit(app, row, kCodeColumn, static_cast<int>(kTeamCodeWidth), "");
        bool valid = isValidTeamFile(app.workspace, app.program, edit.text + app.teamExtension());
        if (!valid) printCentred(app, kInvalidTeam, kInvalidRow);
        if (valid || edit.escaped() || tries == PickTries::kOnce) {
            return {std::move(edit.text), edit.escaped()};
        }
    }
}

// The wide listing of the team files from row 3.
void listTeamFiles(App& app) {
    writeWideListing(app, kListingRow, std::string(" Team files *") + app.teamExtension(),
                     app.workspace.list(app.teamExtension()));
}

// Clears what the question does not need and titles the listing.
void tidyListing(App& app) {
    clearRow(app, std::max(1, app.screen.row() - 1));
    clearRow(app, 4);
    clearRow(app, 5);
    if (!app.isFivedays()) clearRow(app, 6);
    writeAt(app, kDirectoryTitleRow, 1, " TEAM FILES in");
}

void writeHeadings(App& app, TextOut& out) {
    std::span<const Heading> headings = app.isFivedays()
                                            ? std::span<const Heading>(kFivedaysHeadings)
                                            : std::span<const Heading>(kFiftyoverHeadings);
    for (const Heading& heading : headings)
        writeAtColumn(out, heading.column, heading.text);
    out.endLine();
}

// The part of the file name before its extension, in capitals.
std::string codeOfFileName(std::string_view fileName, std::string_view extension) {
    std::size_t at = lowerCase(fileName).find(lowerCase(extension));
    return upperCase(fileName.substr(0, at));
}

void writeWinShare(App& app, TextOut& out, const PlayerRecord& team) {
    int played = teamMatches(team);
    int won = teamWon(team);
    if (app.isFivedays()) {
        writeAtColumn(out, 65, played == 0 ? "   - " : picture(won * 100.0 / played, "###.#"));
        int lost = teamLost(team);
        writeAtColumn(out, 75,
                      lost == 0 ? "  - " : picture(won / static_cast<double>(lost), "##.##"));
    } else if (played == 0) {
        writeAtColumn(out, 65, "     - ");
    } else {
        writeAtColumn(out, 68, picture(won * 100.0 / played, "###.#"));
    }
}

void writeTeamLine(App& app, TextOut& out, std::string_view fileName, const PlayerRecord& team) {
    const TableColumns& at = app.isFivedays() ? kFivedaysColumns : kFiftyoverColumns;
    writeTeamResults(app, out, codeOfFileName(fileName, app.teamExtension()), at.code, team);
}

void writeTeamLineOf(App& app, TextOut& out, std::string_view fileName) {
    PlayerRecord team;
    Status status = readRecord(app.workspace, fileName, kTeamRecord, team);
    if (!status.isOk()) {
        reportFailureInPlace(app, status);
        return;
    }
    writeTeamLine(app, out, fileName, team);
}

bool tableHasRoom(const App& app) {
    return app.screen.row() <= kLastTableRow;
}

// One line per listed team; stops as soon as the table has no room left, since the plain
// picker then takes over the screen.
void writeTeamLines(App& app, TextOut& out, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size() && tableHasRoom(app); ++i) {
        if (names[i].size() > kLongestTableName) {
            if (app.isFivedays()) continue;
            // fiftyover takes the next name in its place, whatever its length.
            if (++i == names.size()) break;
        }
        writeTeamLineOf(app, out, names[i]);
    }
}

void clearRowsFrom(App& app, int firstRow) {
    for (int row = firstRow; row <= Screen::kRows; ++row)
        clearRow(app, row);
}

}  // namespace

void writeTeamResults(App& app, TextOut& out, std::string_view code, int codeColumn,
                      const PlayerRecord& team) {
    const TableColumns& at = app.isFivedays() ? kFivedaysColumns : kFiftyoverColumns;
    writeAtColumn(out, codeColumn, code);
    writeAtColumn(out, at.name, teamName(team));
    writeAtColumn(out, at.played, picture(teamMatches(team), "###"));
    writeAtColumn(out, at.won, picture(teamWon(team), "###"));
    writeAtColumn(out, at.tied, picture(teamTied(team), "###"));
    writeAtColumn(out, at.drawn, picture(drawnMatches(team), "###"));
    writeAtColumn(out, at.lost, picture(teamLost(team), "###"));
    writeWinShare(app, out, team);
    out.endLine();
}

PickedCode pickTeam(App& app, PickTries tries) {
    listTeamFiles(app);
    tidyListing(app);
    return askForCode(app, kListingRow, false, tries);
}

PickedCode pickTeamFromTable(App& app, PickTries tries) {
    int firstRow = app.screen.row();
    std::vector<std::string> names = writeTeamListing(app);
    ScreenOut out(app.screen);
    out.endLine();
    writeHeadings(app, out);
    writeTeamLines(app, out, names);
    if (!tableHasRoom(app)) {
        clearRowsFrom(app, firstRow);
        return pickTeam(app, tries);
    }
    return askForCode(app, app.screen.row() + kPromptBelowTable, !app.isFivedays(), tries);
}

std::vector<std::string> writeTeamListing(App& app) {
    std::vector<std::string> names;
    std::string text;
    for (const std::string& name : app.workspace.list(app.teamExtension())) {
        // A name holding a line break would read back as other names.
        if (!Workspace::isPlainName(name)) continue;
        names.push_back(name);
        text += name + "\r\n";
    }
    // The file only repeats the listing, so one that cannot be written (a read-only directory)
    // changes nothing the tables show, and is not worth a notice each time a team is asked for.
    // It is rewritten only when the listing has changed: a table is drawn for every match.
    std::string written;
    if (!app.workspace.readFile(kListingFile, written).isOk() || written != text) {
        static_cast<void>(app.workspace.writeFileAtomic(kListingFile, text));
    }
    return names;
}

}  // namespace tv
