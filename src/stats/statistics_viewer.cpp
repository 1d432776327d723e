#include "stats/statistics_viewer.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "commentary/name_forms.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "stats/player_profile.h"
#include "stats/records.h"
#include "stats/statistics_eraser.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {
namespace {

constexpr std::string_view kProfilePrompt = "Press P to view player by player stats";
constexpr int kFirstPromptRow = 24;
constexpr int kSecondPromptRow = 25;

constexpr int kFirstMenuRow = 13;
constexpr int kChoiceRow = 16;

// A code of three letters and its extension; longer names are no team file of ours.
constexpr std::size_t kLongestTeamFileName = 7;
// fivedays lists one letter more in its league table.
constexpr std::size_t kLongestLeagueName = 8;

// An economy rate of 9.9 or more is shown as 9.9, so that it keeps to its two digits.
constexpr double kHighestEconomyShown = 9.9f;

constexpr std::string_view kFivedaysHeading =
    "  Mch  In  Runs  Avge S/R HS 50 100 Ovrs  Runs Wkt  Avge E/R Best 5w 10";
constexpr std::string_view kFiftyoverHeading =
    "  Mch  In  Runs  Avge S/R HS 50 100 Ovrs  Runs Wkt  Avge E/R Best 4w 5w";

struct Heading {
    int column;
    std::string_view text;
};

constexpr Heading kFivedaysLeagueHeadings[] = {{31, "P"}, {38, "W"},   {45, "T"},  {52, "D"},
                                               {59, "L"}, {67, "W%M"}, {76, "W/L"}};
constexpr Heading kFiftyoverLeagueHeadings[] = {{34, "P"},   {41, "W"}, {48, "T"},
                                                {54, "N/R"}, {62, "L"}, {70, "W%M"}};

// The league table is the team table with the code further right in fiftyover.
constexpr int kFivedaysLeagueCode = 2;
constexpr int kFiftyoverLeagueCode = 6;

bool isProfileKey(const std::string& key) {
    return key == "P" || key == "p";
}

void writeBattingFigures(TextOut& out, const PlayerRecord& p) {
    writeAtColumn(out, 12, picture(p.matches, "###"));
    writeAtColumn(out, 16, picture(p.innings, "###"));
    writeAtColumn(out, 20, picture(p.runs, "#####"));
    const int outs = p.innings - p.notOuts;
    if (outs == 0) {
        writeAtColumn(out, 28, "-.-");
    } else {
        writeAtColumn(out, 26, picture(static_cast<double>(p.runs) / outs, "###.#"));
    }
    if (p.ballsFaced == 0) {
        out.write("   -");
    } else {
        writeAtColumn(out, 32, picture(static_cast<double>(p.runs) / p.ballsFaced * 100, "###"));
    }
    writeAtColumn(out, 36, picture(p.highestScore, "###"));
    writeAtColumn(out, 40, picture(p.fifties, "##"));
    writeAtColumn(out, 43, picture(p.hundreds, "##"));
}

std::string economyShown(const PlayerRecord& p) {
    if (p.ballsBowled == 0) return " -.-";
    const double economy = p.runsConceded * 6.0 / p.ballsBowled;
    return picture(std::min(economy, kHighestEconomyShown), "##.#");
}

std::string bestBowlingShown(const PlayerRecord& p) {
    if (p.bestWickets == 0) return " -/-";
    return signedForm(p.bestWickets) + "/" + bare(p.bestRuns);
}

void writeBowlingFigures(TextOut& out, Program program, const PlayerRecord& p) {
    writeAtColumn(out, 46, picture(p.ballsBowled / 6.0, "####"));
    writeAtColumn(out, 51, picture(p.runsConceded, "#####"));
    writeAtColumn(out, 56, picture(p.wickets, "####"));
    if (p.wickets == 0) {
        out.write("   -.-");
    } else {
        writeAtColumn(out, 61, picture(static_cast<double>(p.runsConceded) / p.wickets, "###.#"));
    }
    writeAtColumn(out, 66, economyShown(p));
    writeAtColumn(out, 70, bestBowlingShown(p));
    const bool fivedays = program == Program::kFivedays;
    writeAtColumn(out, 76, picture(fivedays ? p.fiveWicketInnings : p.tenWicketMatches, "##"));
    writeAtColumn(out, 79, picture(fivedays ? p.tenWicketMatches : p.fiveWicketInnings, "##"));
}

// The code and the name of the team over its page: fivedays keeps the name's field as it
// stands, fiftyover trims it and writes it in capitals.
std::string pageTitle(const App& app, const PlayerRecord& team) {
    std::string name =
        app.isFivedays() ? fixedWidth(team.name, kNameWidth) : upperCase(teamName(team));
    return upperCase(teamCode(team)) + " - " + name;
}

void writePageHead(App& app, const PlayerRecord& team) {
    app.screen.clear();
    ScreenOut out(app.screen);
    out.write(pageTitle(app, team));
    out.endLine();
    writeTeamLine(out, app.program, team);
    out.endLine();
    out.endLine();
    out.write("Player");
    writeAtColumn(out, 10, app.isFivedays() ? kFivedaysHeading : kFiftyoverHeading);
    out.endLine();
}

// Every listed player's row, unless the rows are not wanted, and his figures counted towards
// the records when they are being kept.
void goThroughPlayers(App& app, const TeamFile& file, bool writeRows, RecordBook* records) {
    ScreenOut out(app.screen);
    const std::string code(teamCode(file.read(kTeamRecord)));
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        const PlayerRecord player = file.read(slot);
        if (!isListedPlayer(player, slot)) continue;
        if (writeRows) {
            writePlayerRow(out, app.program, player);
            out.endLine();
        }
        if (records != nullptr) records->consider(player, code);
    }
}

Status drawTeamPage(App& app, std::string_view fileName, bool writeRows, RecordBook* records) {
    TeamFile file;
    Status status = TeamFile::open(app.workspace, fileName, file);
    if (!status.isOk()) return status;
    writePageHead(app, file.read(kTeamRecord));
    goThroughPlayers(app, file, writeRows, records);
    return Status::ok();
}

void showTeamOnItsOwn(App& app, std::string_view fileName) {
    Status status = drawTeamPage(app, fileName, true, nullptr);
    if (!status.isOk()) {
        reportFailure(app, status);
        return;
    }
    printCentred(app, kProfilePrompt, kFirstPromptRow);
    printCentred(app, "Or any other key to exit", kSecondPromptRow);
    if (isProfileKey(app.keyboard.waitKey())) showPlayerProfile(app, fileName, 0);
}

// A team's page in the all-teams run. After ESC the page head is still drawn and the players
// still counted for the records, but no rows are written and no key is waited for. Returns
// whether ESC has stopped the run, here or before.
bool showTeamInTheRun(App& app, const std::string& fileName, RecordBook& records, bool stopped) {
    Status status = drawTeamPage(app, fileName, !stopped, &records);
    if (!status.isOk()) {
        reportFailure(app, status);
        return stopped;
    }
    printCentred(app, kProfilePrompt, kFirstPromptRow);
    printCentred(app, "Press any other key to return", kSecondPromptRow);
    if (stopped) return true;
    const std::string key = app.keyboard.waitKey();
    if (isProfileKey(key)) showPlayerProfile(app, fileName, 0);
    return key == keys::kEscape;
}

// A name too long for a team file of ours is passed over by taking the next name in its
// place, whatever the length of that one.
std::vector<std::string> withLongNamesPassedOver(const std::vector<std::string>& names) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].size() > kLongestTeamFileName && ++i == names.size()) break;
        kept.push_back(names[i]);
    }
    return kept;
}

std::vector<std::string> leagueNames(const App& app, const std::vector<std::string>& names) {
    if (!app.isFivedays()) return withLongNamesPassedOver(names);
    std::vector<std::string> kept;
    std::copy_if(names.begin(), names.end(), std::back_inserter(kept),
                 [](const std::string& name) { return name.size() <= kLongestLeagueName; });
    return kept;
}

void writeLeagueHeadings(App& app, TextOut& out) {
    std::span<const Heading> headings = app.isFivedays()
                                            ? std::span<const Heading>(kFivedaysLeagueHeadings)
                                            : std::span<const Heading>(kFiftyoverLeagueHeadings);
    for (const Heading& heading : headings)
        writeAtColumn(out, heading.column, heading.text);
    out.endLine();
}

void writeLeagueLine(App& app, TextOut& out, const PlayerRecord& team) {
    writeTeamResults(app, out, teamCode(team),
                     app.isFivedays() ? kFivedaysLeagueCode : kFiftyoverLeagueCode, team);
}

void writeLeagueTable(App& app, const std::vector<std::string>& names) {
    ScreenOut out(app.screen);
    out.endLine();
    writeLeagueHeadings(app, out);
    for (const std::string& name : leagueNames(app, names)) {
        PlayerRecord team;
        Status status = readRecord(app.workspace, name, kTeamRecord, team);
        if (status.isOk()) {
            writeLeagueLine(app, out, team);
        } else {
            reportFailureInPlace(app, status);
        }
    }
}

// The league table, every team's page and the records over all of them. ESC at the table or
// at a page leaves the later pages without their rows, but their players still count. Returns
// whether ESC stopped the run.
bool viewAllTeams(App& app) {
    app.screen.clear();
    const std::vector<std::string> names = writeTeamListing(app);
    RecordBook records(app.program);
    writeLeagueTable(app, names);
    bool stopped = app.keyboard.waitKey() == keys::kEscape;
    const std::vector<std::string> pages = withLongNamesPassedOver(names);
    for (const std::string& name : pages)
        stopped = showTeamInTheRun(app, name, records, stopped);
    // The last page stands for one more key; with no team there is no page to hold.
    if (!pages.empty() && !stopped) app.keyboard.waitKey();
    records.writePage(app);
    app.keyboard.waitKey();
    return stopped;
}

// One team after another, each asked for with the table picker, until ESC at the question.
void viewTeamByTeam(App& app) {
    while (showPlayerProfile(app, "", 0)) {
    }
}

void drawMenu(App& app, std::span<const std::string_view> entries, int column) {
    app.screen.clear();
    drawTitleBox(app);
    for (std::size_t i = 0; i < entries.size(); ++i)
        writeAt(app, kFirstMenuRow + static_cast<int>(i), column, entries[i]);
}

int readViewChoice(App& app) {
    clearRow(app, kChoiceRow);
    return readMenuChoice(app, kChoiceRow, 28, 3);
}

AfterStatistics showViewMenu(App& app) {
    constexpr std::array<std::string_view, 3> kEntries = {
        "1. View stats of a team", "2. View stats of all teams", "3. Back to Main Menu"};
    drawMenu(app, kEntries, 25);
    const int choice = readViewChoice(app);
    app.screen.showCursor(false);
    app.screen.locate(15, 28);
    if (choice == 1) {
        viewTeamByTeam(app);
        return AfterStatistics::kStatisticsMenu;
    }
    if (choice == 2 && viewAllTeams(app)) return AfterStatistics::kStatisticsMenu;
    return AfterStatistics::kMainMenu;
}

AfterStatistics showStatisticsMenu(App& app) {
    constexpr std::array<std::string_view, 3> kEntries = {"1. View Stats", "2. Erase Stats",
                                                          "3. Back to main"};
    drawMenu(app, kEntries, 30);
    app.screen.locate(kChoiceRow, 33);
    app.screen.showCursor(true);
    const std::string key = app.keyboard.waitKey();
    if (key == "1") return showViewMenu(app);
    if (key == "2") {
        eraseStatistics(app);
        return AfterStatistics::kStatisticsMenu;
    }
    return AfterStatistics::kMainMenu;
}

}  // namespace

bool isListedPlayer(const PlayerRecord& record, int slot) {
    return isPlayerInSlot(record, slot) && record.matches > 0;
}

void writeTeamLine(TextOut& out, Program program, const PlayerRecord& team) {
    const bool fivedays = program == Program::kFivedays;
    const int played = teamMatches(team);
    out.write("Played:" + listed(played));
    nextPrintZone(out);
    out.write(std::string(fivedays ? "  Won:" : " Won:") + listed(teamWon(team)));
    nextPrintZone(out);
    out.write(std::string(fivedays ? " Tied:" : "Tied:") + listed(teamTied(team)));
    nextPrintZone(out);
    out.write(std::string(fivedays ? " Lost:" : "Lost:") + listed(teamLost(team)));
    nextPrintZone(out);
    out.write(std::string(fivedays ? "Drawn:" : "N/R:") + listed(drawnMatches(team)));
    writeAtColumn(out, 70, "Win%: ");
    out.write(played == 0 ? " - " : picture(teamWon(team) * 100.0 / played, "###.#"));
}

void writePlayerRow(TextOut& out, Program program, const PlayerRecord& player) {
    out.write(initialName(player.name));
    writeBattingFigures(out, player);
    writeBowlingFigures(out, program, player);
}

AfterStatistics statisticsViewer(App& app, std::string_view teamFileName) {
    if (teamFileName.empty()) return showStatisticsMenu(app);
    showTeamOnItsOwn(app, teamFileName);
    return AfterStatistics::kMainMenu;
}

}  // namespace tv
