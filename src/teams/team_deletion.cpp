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

// The team's name as its own file gives it, or "it" when the name is blank. A record past the
// end of a short file reads as zero bytes, which are as blank as spaces.
std::string nameInQuestion(const PlayerRecord& team) {
    constexpr std::string_view kBlanks(" \0", 2);
    std::string_view name = team.name;
    std::size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return "it";
    return std::string(name.substr(first, name.find_last_not_of(kBlanks) - first + 1));
}

// Record 20 of the file; a file that does not exist reads as an empty record. A file that is
// there but is not a team file is never deleted in a team's name.
Status readTeamRecord(const App& app, std::string_view fileName, PlayerRecord& team) {
    TeamFile file;
    Status status = TeamFile::open(app.workspace, fileName, file);
    if (status.code() == Status::Code::kNotFound) {
        team = PlayerRecord{};
        return Status::ok();
    }
    if (!status.isOk()) return status;
    if (!file.hasMarker()) {
        return Status::corrupt("Not a team file, left as it is: " + std::string(fileName));
    }
    team = file.read(kTeamRecord);
    return Status::ok();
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
