#include "stats/careers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "teams/team_file.h"

namespace tv {

namespace {

// A card figure stored in a 16-bit field that is replaced, not added to.
std::int16_t asField(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

bool sameName(std::string_view a, std::string_view b) {
    return trimRight(a) == trimRight(b);
}

// One side of the match as its team file sees it.
struct Side {
    std::string_view name;
    std::string_view otherName;
    const TeamSheet& sheet;
};

// A match the user quit is decided by nobody, whatever the score stood at.
bool matchIsDecided(Program program, const MatchState& match) {
    if (match.quitRequested == 1) return false;
    if (program == Program::kFiftyover) return match.innings == 2;
    return match.innings == 5 || (match.inningsVictory == 1 && match.timeExpired != 1);
}

bool matchIsUndecided(Program program, const MatchState& match) {
    if (program == Program::kFiftyover) return match.quitRequested == 1;
    return match.quitRequested == 1 || match.timeExpired == 1;
}

void addTeamResult(PlayerRecord& team, Program program, const MatchState& match, const Side& side,
                   std::string_view resultText) {
    if (matchIsDecided(program, match)) {
        if (sameName(resultText, side.name)) addCapped(teamWon(team), 1);
        if (sameName(resultText, side.otherName)) addCapped(teamLost(team), 1);
        if (resultText == "tied") addCapped(teamTied(team), 1);
    }
    if (matchIsUndecided(program, match)) addCapped(teamUndecided(team), 1);
}

void addInnings(TeamFile& file, Program program, const MatchState& match, const Side& side,
                std::string_view resultText) {
    PlayerRecord team = file.read(kTeamRecord);
    addTeamResult(team, program, match, side, resultText);
    file.write(kTeamRecord, team);

    bool batted = sameName(match.battingTeamName, side.name);
    for (int k = 1; k <= kPlayingEleven; ++k) {
        auto card = static_cast<std::size_t>(k);
        PlayerRecord player = file.read(k);
        if (batted) {
            addBatting(player, match.battingCards[card]);
        } else {
            addBowling(player, program, match.bowlingCards[card],
                       side.sheet.players[card].matchWickets);
        }
        file.write(k, player);
    }
}

void creditMatch(TeamFile& file) {
    for (int n = 1; n <= kPlayingEleven; ++n) {
        PlayerRecord record = file.read(n);
        addCapped(record.matches, 1);
        file.write(n, record);
    }
    PlayerRecord team = file.read(kTeamRecord);
    addCapped(teamMatches(team), 1);
    file.write(kTeamRecord, team);
}

// Both files are read before either is written, so that a file that cannot be read leaves the
// other one unchanged as well.
Status openBoth(const Workspace& workspace, std::string_view name1, std::string_view name2,
                std::array<TeamFile, 2>& files) {
    Status status = TeamFile::open(workspace, name1, files[0]);
    if (status.isOk()) status = TeamFile::open(workspace, name2, files[1]);
    return status;
}

// One change of both files, so that a kill between them can never leave the two disagreeing.
Status commitBoth(Workspace& workspace, std::array<TeamFile, 2>& files) {
    return commitTogether(workspace, files);
}

}  // namespace

void addBatting(PlayerRecord& record, const BattingCard& card) {
    if (card.hasBatted()) addCapped(record.innings, 1);
    bool notOut = card.isIn();
    if (notOut) addCapped(record.notOuts, 1);
    addCapped(record.runs, card.runs);
    addCapped(record.ballsFaced, card.balls);
    if (card.runs >= 100) {
        addCapped(record.hundreds, 1);
    } else if (card.runs >= 50) {
        addCapped(record.fifties, 1);
    }
    if (card.runs > record.highestScore) {
        record.highestScore = asField(card.runs);
        record.highestNotOut = notOut ? 1 : 0;
    }
    // An equal score made not out upgrades the mark.
    if (card.runs == record.highestScore && notOut) record.highestNotOut = 1;
}

void addBowling(PlayerRecord& record, Program program, const BowlingCard& card, int matchWickets) {
    addCapped(record.ballsBowled, card.balls);
    addCapped(record.runsConceded, card.runs);
    addCapped(record.wickets, card.wickets);
    addCapped(record.maidens, card.maidens);
    if (card.wickets > 4) addCapped(record.fiveWicketInnings, 1);
    // The same field holds ten-wicket matches in fivedays and four-wicket innings in fiftyover.
    bool counts = program == Program::kFivedays ? matchWickets > 9 : card.wickets == 4;
    if (counts) addCapped(record.tenWicketMatches, 1);
    if (card.wickets > record.bestWickets ||
        (card.wickets == record.bestWickets && card.runs < record.bestRuns)) {
        record.bestWickets = asField(card.wickets);
        record.bestRuns = asField(card.runs);
    }
    addCapped(record.catches, card.catches);
    addCapped(record.stumpings, card.stumpings);
}

Status countMatchStart(Workspace& workspace, std::string_view teamFile1,
                       std::string_view teamFile2) {
    std::array<TeamFile, 2> files;
    Status status = openBoth(workspace, teamFile1, teamFile2, files);
    if (!status.isOk()) return status;
    for (TeamFile& file : files)
        creditMatch(file);
    return commitBoth(workspace, files);
}

Status updateCareers(Workspace& workspace, Program program, const MatchState& match,
                     std::string_view teamFile1, std::string_view teamFile2,
                     std::string_view resultText) {
    std::array<TeamFile, 2> files;
    Status status = openBoth(workspace, teamFile1, teamFile2, files);
    if (!status.isOk()) return status;
    addInnings(files[0], program, match, Side{match.team1Name, match.team2Name, match.teamSheet1},
               resultText);
    addInnings(files[1], program, match, Side{match.team2Name, match.team1Name, match.teamSheet2},
               resultText);
    return commitBoth(workspace, files);
}

}  // namespace tv
