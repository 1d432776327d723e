#include "stats/statistics_eraser.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {

namespace {

constexpr std::string_view kTitle =
    "STATS ERASER    (Press ESC to step by step erase stats of each team)";
constexpr std::string_view kEveryTeamFivedays =
    "Do you want to delete all stats (after confirming for each team)?";
constexpr std::string_view kEveryTeamFiftyover =
    "Do you want to delete all stats (confirming for each team) ";
constexpr int kInvalidRow = 22;

// Records 1-20 cleared in the file's buffer; nothing reaches the disk until the commit.
void clearEveryRecord(TeamFile& file) {
    for (int n = 1; n <= kTeamFileRecords; ++n) {
        PlayerRecord record = file.read(n);
        clearCareer(record);
        file.write(n, record);
    }
}

bool askToClear(App& app, const PlayerRecord& team, std::string_view fileName) {
    app.screen.write("Clear all stats from" + withoutOuterBlanks(team.name) + " (" +
                     upperCase(fileName) + ")");
    return askYesNo(app) == 1;
}

// Names the team from its own file and, on yes, clears the whole file in one write, so a
// failure leaves the team as it was.
void offerToClear(App& app, std::string_view fileName) {
    TeamFile file;
    Status status = TeamFile::open(app.workspace, fileName, file);
    if (!status.isOk()) {
        reportFailureInPlace(app, status);
        return;
    }
    if (askToClear(app, file.read(kTeamRecord), fileName)) {
        const std::string names[] = {std::string(fileName)};
        status = updateTogether(app.workspace, names,
                                [](std::span<TeamFile> files) { clearEveryRecord(files[0]); });
        if (!status.isOk()) reportFailureInPlace(app, status);
    }
    app.screen.newLine();
}

// A code that names no team file is refused: clearing it would create the file.
void clearChosenTeam(App& app, std::string_view code) {
    std::string fileName = teamFileName(app.program, code);
    if (!isValidTeamFile(app.workspace, app.program, fileName)) {
        printCentred(app, kInvalidTeam, kInvalidRow);
        return;
    }
    offerToClear(app, fileName);
}

// The first team's question starts a row of its own rather than breaking at column 80.
bool confirmEveryTeam(App& app) {
    app.screen.write(app.isFivedays() ? kEveryTeamFivedays : kEveryTeamFiftyover);
    bool yes = askYesNo(app) == 1;
    if (yes) app.screen.newLine();
    return yes;
}

// A listed file that is not a team file is left alone.
void clearListedTeam(App& app, const std::string& fileName) {
    if (!isValidTeamFile(app.workspace, app.program, fileName)) {
        reportFailureInPlace(app, Status::corrupt("Not a team file, left as it is: " + fileName));
        return;
    }
    offerToClear(app, fileName);
}

// Every listed team in turn after one question for them all; false when that was answered No.
bool clearEveryTeam(App& app) {
    std::vector<std::string> names = writeTeamListing(app);
    app.screen.clear();
    if (!confirmEveryTeam(app)) return false;
    for (const std::string& name : names)
        clearListedTeam(app, name);
    return true;
}

}  // namespace

void clearCareer(PlayerRecord& record) {
    record.matches = 0;
    record.innings = 0;
    record.notOuts = 0;
    record.runs = 0;
    record.ballsFaced = 0;
    record.highestScore = 0;
    record.highestNotOut = 0;
    record.hundreds = 0;
    record.maidens = 0;
    record.fifties = 0;
    record.catches = 0;
    record.stumpings = 0;
    record.ballsBowled = 0;
    record.runsConceded = 0;
    record.wickets = 0;
    record.fiveWicketInnings = 0;
    record.tenWicketMatches = 0;
    record.bestWickets = 0;
    record.bestRuns = 0;
}

void eraseStatistics(App& app) {
    app.screen.clear();
    writeAt(app, 1, 1, kTitle);
    const PickedCode picked = pickTeam(app);
    bool answered = true;
    if (picked.escaped && picked.code.empty()) {
        answered = clearEveryTeam(app);
    } else {
        app.screen.clear();
        clearChosenTeam(app, picked.code);
    }
    if (answered) app.keyboard.waitKey();
}

}  // namespace tv
