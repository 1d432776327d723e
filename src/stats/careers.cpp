#include "stats/careers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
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

// What an innings adds to both team files, kept by value: the update may be made again on what
// the files hold when a headless run commits them.
struct InningsFigures {
    Program program;
    bool decided = false;
    bool undecided = false;
    std::string resultText;
    std::string battingTeamName;
    std::array<std::string, 2> teamNames;
    std::array<BattingCard, 12> batting;
    std::array<BowlingCard, 12> bowling;
    // Each fielder's wickets in the match so far, side by side.
    std::array<std::array<int, 12>, 2> matchWickets{};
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

std::array<int, 12> matchWicketsOf(const TeamSheet& sheet) {
    std::array<int, 12> wickets{};
    for (int k = 1; k <= kPlayingEleven; ++k) {
        auto card = static_cast<std::size_t>(k);
        wickets[card] = sheet.players[card].matchWickets;
    }
    return wickets;
}

InningsFigures figuresOf(Program program, const MatchState& match, std::string_view resultText) {
    return InningsFigures{
        .program = program,
        .decided = matchIsDecided(program, match),
        .undecided = matchIsUndecided(program, match),
        .resultText = std::string(resultText),
        .battingTeamName = match.battingTeamName,
        .teamNames = {match.team1Name, match.team2Name},
        .batting = match.battingCards,
        .bowling = match.bowlingCards,
        .matchWickets = {matchWicketsOf(match.teamSheet1), matchWicketsOf(match.teamSheet2)},
    };
}

void addTeamResult(PlayerRecord& team, const InningsFigures& figures, std::string_view name,
                   std::string_view otherName) {
    if (figures.decided) {
        if (sameName(figures.resultText, name)) addCapped(teamWon(team), 1);
        if (sameName(figures.resultText, otherName)) addCapped(teamLost(team), 1);
        if (figures.resultText == "tied") addCapped(teamTied(team), 1);
    }
    if (figures.undecided) addCapped(teamUndecided(team), 1);
}

// The innings added to the file of one side: 0 for team 1, 1 for team 2.
void addInnings(TeamFile& file, const InningsFigures& figures, std::size_t side) {
    const std::string& name = figures.teamNames[side];
    PlayerRecord team = file.read(kTeamRecord);
    addTeamResult(team, figures, name, figures.teamNames[1 - side]);
    file.write(kTeamRecord, team);

    bool batted = sameName(figures.battingTeamName, name);
    for (int k = 1; k <= kPlayingEleven; ++k) {
        auto card = static_cast<std::size_t>(k);
        PlayerRecord player = file.read(k);
        if (batted) {
            addBatting(player, figures.batting[card]);
        } else {
            addBowling(player, figures.program, figures.bowling[card],
                       figures.matchWickets[side][card]);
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

// Both files change together as they stand on the disk, so that a kill can never leave the two
// disagreeing and another program's commit meanwhile is never lost.
Status countMatchStart(Workspace& workspace, std::string_view teamFile1,
                       std::string_view teamFile2) {
    const std::string names[] = {std::string(teamFile1), std::string(teamFile2)};
    return updateTogether(workspace, names, [](std::span<TeamFile> files) {
        for (TeamFile& file : files)
            creditMatch(file);
    });
}

Status updateCareers(Workspace& workspace, Program program, const MatchState& match,
                     std::string_view teamFile1, std::string_view teamFile2,
                     std::string_view resultText) {
    const std::string names[] = {std::string(teamFile1), std::string(teamFile2)};
    auto figures = std::make_shared<const InningsFigures>(figuresOf(program, match, resultText));
    return updateTogether(workspace, names, [figures](std::span<TeamFile> files) {
        addInnings(files[0], *figures, 0);
        addInnings(files[1], *figures, 1);
    });
}

}  // namespace tv
