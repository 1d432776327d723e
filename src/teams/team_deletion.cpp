#include "teams/team_deletion.h"

#include <algorithm>
#include <string>

#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "teams/player_record.h"
#include "teams/team_file.h"

namespace tv {

namespace {

constexpr int kQuestionRow = 22;
constexpr int kCommandRow = 23;
constexpr int kNoticeRow = 24;

// The team's name as its own file gives it, or "it" when the name is blank.
std::string nameInQuestion(const PlayerRecord& team) {
    std::string name = withoutOuterBlanks(team.name);
    return name.empty() ? "it" : name;
}

// Record 20 of the file; a file that does not exist reads as an empty record.
Status readTeamRecord(const App& app, std::string_view fileName, PlayerRecord& team) {
    Status status = readRecord(app.workspace, fileName, kTeamRecord, team);
    if (status.code() == Status::Code::kNotFound) {
        team = PlayerRecord{};
        return Status::ok();
    }
    return status;
}

bool askToDelete(App& app, const PlayerRecord& team) {
    clearRow(app, kQuestionRow);
    clearRow(app, kCommandRow);
    clearRow(app, kNoticeRow);
    writeAt(app, kQuestionRow, 1, "Do you want to delete " + nameInQuestion(team) + " ");
    return askYesNo(app) == 1;
}

}  // namespace

void deleteTeam(App& app, std::string_view fileName) {
    if (!app.isFivedays() && equalsIgnoringCase(fileName, app.teamExtension())) return;
    PlayerRecord team;
    if (Status status = readTeamRecord(app, fileName, team); !status.isOk()) {
        reportFailure(app, status);
        return;
    }
    if (!askToDelete(app, team)) return;
    app.screen.locate(kCommandRow, 1);
    Status removed = app.workspace.remove(fileName);
    clearRow(app, kQuestionRow);
    if (!removed.isOk()) {
        reportFailure(app, removed);
        return;
    }
    printCentred(app, "File Deleted", kNoticeRow);
    app.screen.write(app.keyboard.waitKey());
}

}  // namespace tv
