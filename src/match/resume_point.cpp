/*
 * Turns a settled setup into one line of nine words parted by blanks, and back again.
 * announceSettledMatch takes the setup from the match state, encodes it and hands it to the
 * shell's hook with a callback that describes the position. The writer and the parser must keep
 * the same word order and count.
 */
#include "match/resume_point.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "match/clock_text.h"
#include "platform/journal_text.h"

namespace tv {

namespace {

// An empty text still takes a place among the words of the line.
std::string word(std::string_view text) {
    // Hex holds no blank, so a venue of several words stays one word of the line, and "-" is no
    // hex digit, so it cannot be mistaken for text.
    return text.empty() ? "-" : hexOf(text);
}

bool textOf(std::string_view word, std::string& text) {
    if (word == "-") {
        text.clear();
        return true;
    }
    // Hex that yields nothing is refused, as "-" is the only spelling of an empty text.
    return bytesOfHex(word, text) && !text.empty();
}

char pitchKeyOf(int pitch) {
    // These are the keys SetupSteps::choosePitch turns back into the same values. '4' is never
    // given, since it would draw the pitch again.
    return pitch == 1 ? '1' : pitch == 0 ? '2' : '3';
}

std::string scoreOf(const MatchState& match) {
    return match.battingTeamName + " " + std::to_string(match.total()) + "/" +
           std::to_string(match.wickets);
}

}  // namespace

std::string settledSetupText(const MatchSetup& setup) {
    return word(setup.teamFile1) + ' ' + word(setup.teamFile2) + ' ' + word(setup.team1Code) + ' ' +
           std::to_string(setup.length) + ' ' + word(setup.venue) + ' ' +
           std::to_string(setup.homeTeam) + ' ' + setup.pitchKey + ' ' +
           std::to_string(setup.userControl) + ' ' + (setup.fastMode ? '1' : '0');
}

std::optional<MatchSetup> parseSettledSetup(std::string_view text) {
    const std::vector<std::string_view> words = splitOn(text, ' ');
    if (words.size() != 9) return std::nullopt;
    MatchSetup setup;
    const bool parsed = textOf(words[0], setup.teamFile1) && textOf(words[1], setup.teamFile2) &&
                        textOf(words[2], setup.team1Code) && numberOf(words[3], setup.length) &&
                        textOf(words[4], setup.venue) && numberOf(words[5], setup.homeTeam) &&
                        words[6].size() == 1 && numberOf(words[7], setup.userControl) &&
                        (words[8] == "0" || words[8] == "1");
    // The team files must be named; the team code and the venue may be empty.
    if (!parsed || setup.teamFile1.empty() || setup.teamFile2.empty()) return std::nullopt;
    setup.pitchKey = words[6][0];
    setup.fastMode = words[8] == "1";
    return setup;
}

MatchSetup settledSetupOf(const MatchState& match, int homeTeam) {
    MatchSetup setup;
    setup.teamFile1 = match.teamFileName1;
    setup.teamFile2 = match.teamFileName2;
    setup.team1Code = match.team1Code;
    // Days win over overs: 5 days give 5, while 0 days and 50 overs give 50.
    setup.length = match.matchDays > 0 ? match.matchDays : match.oversPerInnings;
    setup.venue = match.venue;
    setup.homeTeam = homeTeam;
    setup.pitchKey = pitchKeyOf(match.pitch);
    setup.userControl = match.userControl;
    setup.fastMode = match.fastMode == 1;
    return setup;
}

std::string positionLine(const MatchState& match, Program program) {
    std::string line = match.team1Name + " v " + match.team2Name + ", ";
    if (match.battingTeamName.empty()) return line + "before the first ball";
    if (program == Program::kFivedays) {
        return line + "Day " + std::to_string(dayOfClose(match)) + ", " + scoreOf(match);
    }
    const int balls = match.ballsInInnings;
    // 245 balls read "40.5": 40 full overs and 5 balls.
    return line + scoreOf(match) + " in " + std::to_string(balls / 6) + "." +
           std::to_string(balls % 6) + " overs";
}

void announceSettledMatch(App& app, const MatchState& match, int homeTeam) {
    if (!app.hooks.matchSettled) return;
    const Program program = app.program;
    app.hooks.matchSettled(app, settledSetupText(settledSetupOf(match, homeTeam)),
                           [&match, program] { return positionLine(match, program); });
}

}  // namespace tv
