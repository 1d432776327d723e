/*
 * Reads the fivedays command line by fixed columns and decides whether it is enough to start a
 * match without the menu. Parsing refuses nothing: missing pieces stay empty or zero, and the
 * second step turns them down.
 */
#include "shell/quick_start.h"

#include "console/text_forms.h"
#include "teams/team_file.h"

namespace tv {

namespace {

// Characters first..last (counting from 1) of the line, as many as it has.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    // A start past the end would make substr throw; a short tail is just cut, so columns 6-8 of a
    // seven-character line give two characters.
    if (line.size() < first) return {};
    return line.substr(first - 1, last - first + 1);
}

}  // namespace

QuickStart parseQuickStart(std::string_view commandLine) {
    QuickStart quickStart;
    std::string line = upperCase(withoutLeadingBlanks(commandLine));
    if (line.empty()) return quickStart;
    quickStart.given = true;
    // Anything but a digit counts as 0 days, which can never start a match.
    quickStart.days = (line[0] >= '0' && line[0] <= '9') ? line[0] - '0' : 0;
    quickStart.team1Code = withoutLeadingBlanks(columns(line, 3, 5));
    quickStart.team2Code = withoutLeadingBlanks(columns(line, 6, 8));
    quickStart.venue = std::string(columns(line, 10, 29));
    return quickStart;
}

bool quickStartPlaysMatch(const App& app, const QuickStart& quickStart) {
    if (!quickStart.given) return false;
    bool valid1 = isValidTeamFile(app.workspace, app.program, quickStart.team1Code + ".stc");
    bool valid2 = isValidTeamFile(app.workspace, app.program, quickStart.team2Code + ".stc");
    return valid1 && valid2 && quickStart.days > 3;
}

}  // namespace tv
