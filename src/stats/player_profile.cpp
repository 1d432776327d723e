/*
 * Draws a player's career page from the records of a team file, or first asks for a team when the
 * file name carries no code. showPlayerProfile opens the file, takes the team's name from the team
 * record and passes both to showOnePlayer or showEveryPlayer, which read a slot and give it to
 * drawProfilePage. The page is written from top to bottom through one ScreenOut, so the identity,
 * batting and bowling parts must keep their order. Averages and rates are worked out here from the
 * stored totals, with dashes where the divisor is zero.
 */
#include "stats/player_profile.h"

#include <algorithm>
#include <string>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "stats/statistics_viewer.h"
#include "teams/player_record.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {
namespace {

struct Heading {
    int column;
    std::string_view text;
};

// Headings are padded to end with their figures: "   Ct" from column 70 ends at 74, as do the four
// digits written from 71.
constexpr Heading kBattingHeadings[] = {{3, "Mtch"}, {10, "Inns"},  {17, "NOs"},   {25, "Runs"},
                                        {34, "HS"},  {42, "Avge"},  {50, "  S/R"}, {60, "100s"},
                                        {67, "50s"}, {70, "   Ct"}, {75, "  St"}};
// This table and the fiftyover one must have the same number of entries, because writeBowling
// picks between them with ?: and writeHeadings deduces N from the result.
constexpr Heading kFivedaysBowlingHeadings[] = {
    {3, "Overs"}, {12, "Mdns"}, {21, "Runs"}, {30, "Wkts"}, {38, "Avge"},
    {47, "S/R"},  {55, "Econ"}, {64, "Best"}, {71, "5wi"},  {75, "10wm"}};
constexpr Heading kFiftyoverBowlingHeadings[] = {
    {3, "Overs"}, {12, "Mdns"}, {21, "Runs"}, {30, "Wkts"}, {38, "Avge"},
    {47, "S/R"},  {55, "Econ"}, {64, "Best"}, {72, "5w"},   {77, "4w"}};

// The overs end at this column whatever their length, but start no further left than 2.
constexpr int kOversEnd = 7;
// A text of four characters starts at 8 - 4 = 4 and ends at 7. One of seven would start at 1, is
// moved to 2 and so ends at 8.
constexpr int kOversFurthestLeft = 2;

template <std::size_t N>
void writeHeadings(TextOut& out, const Heading (&headings)[N]) {
    for (const Heading& heading : headings)
        writeAtColumn(out, heading.column, heading.text);
    out.endLine();
}

// A name that is only the extension counts as no team, just like an empty one.
bool isCodeLessName(const App& app, std::string_view fileName) {
    return fileName.empty() || equalsIgnoringCase(fileName, app.teamExtension());
}

bool askForTeamAndView(App& app) {
    app.screen.clear();
    app.screen.write(app.isFivedays() ? "PLAYER BY PLAYER STATS VIEWER"
                                      : "PLAYER BY PLAYER STATS VIEWER (for each team)");
    app.screen.newLine();
    const PickedCode picked = pickTeamFromTable(app);
    // This is the one way showPlayerProfile comes to return false: the user escaped from the team
    // table.
    if (picked.escaped) return false;
    statisticsViewer(app, picked.code + app.teamExtension());
    return true;
}

// The name in capitals, made of even length so that it stands in the middle of the row.
std::string centredName(const PlayerRecord& player) {
    std::string name = upperCase(trimRight(player.name));
    // Five letters become six with a trailing blank.
    if (name.size() % 2 != 0) name += ' ';
    return name;
}

void writeIdentity(App& app, TextOut& out, const PlayerRecord& player, std::string_view teamName) {
    printCentred(app, "Player Profile", 2);
    printCentred(app, centredName(player), 4);
    for (int line = 0; line < 4; ++line)
        out.endLine();
    out.write("Plays for: " + std::string(teamName));
    out.endLine();
    out.write("Batting Style: " + std::string(trimRight(player.battingStyle)));
    out.endLine();
    // For a keeper the style text is replaced by a fixed line, so either way one line is used and
    // the rows below stay put.
    if (player.bowlingStyle.starts_with("Keeper")) {
        out.write("Other: Wicket Keeper");
    } else {
        out.write("Bowling Style: " + std::string(trimRight(player.bowlingStyle)));
    }
    out.endLine();
}

void writeBatting(App& app, TextOut& out, const PlayerRecord& p) {
    out.endLine();
    out.write(app.isFivedays() ? "Test Career" : "One Day Career");
    out.endLine();
    out.endLine();
    out.write("Batting");
    out.endLine();
    writeHeadings(out, kBattingHeadings);
    writeAtColumn(out, 3, picture(p.matches, "###"));
    writeAtColumn(out, 10, picture(p.innings, "###"));
    writeAtColumn(out, 16, picture(p.notOuts, "###"));
    writeAtColumn(out, 24, picture(p.runs, "#####"));
    writeAtColumn(out, 33, picture(p.highestScore, "###") + (p.highestNotOut == 1 ? "*" : ""));
    // The star marks a highest score made not out, as addBatting recorded it.
    const int outs = p.innings - p.notOuts;
    // Runs per dismissal, not per innings: 400 runs in 10 innings with 2 not outs give 400 / 8 =
    // 50.00. A player never out gets dashes as wide as the picture.
    writeAtColumn(out, 40,
                  outs == 0 ? "   -.-" : picture(static_cast<double>(p.runs) / outs, "###.##"));
    // Runs per hundred balls: 450 runs off 600 balls show as 75.0%. The cast keeps the division
    // from dropping the fraction.
    writeAtColumn(out, 50,
                  p.ballsFaced == 0
                      ? "   -"
                      : picture(static_cast<double>(p.runs) / p.ballsFaced * 100, "###.#") + "%");
    writeAtColumn(out, 59, picture(p.hundreds, "####"));
    writeAtColumn(out, 65, picture(p.fifties, "####"));
    writeAtColumn(out, 71, picture(p.catches, "####"));
    writeAtColumn(out, 75, picture(p.stumpings, "####"));
    out.endLine();
}

void writeOvers(TextOut& out, int balls) {
    const std::string overs = oversText(balls);
    const int start = kOversEnd + 1 - static_cast<int>(overs.size());
    writeAtColumn(out, std::max(start, kOversFurthestLeft), overs);
}

void writeBowling(App& app, TextOut& out, const PlayerRecord& p) {
    const bool fivedays = app.isFivedays();
    out.endLine();
    out.endLine();
    out.write("Bowling");
    out.endLine();
    writeHeadings(out, fivedays ? kFivedaysBowlingHeadings : kFiftyoverBowlingHeadings);
    writeOvers(out, p.ballsBowled);
    // In fiftyover the maidens, runs and wickets stand one column further left; the columns after
    // them do not use the shift.
    const int shift = fivedays ? 0 : 1;
    writeAtColumn(out, 11 - shift, picture(p.maidens, "####"));
    writeAtColumn(out, 21 - shift, picture(p.runsConceded, "####"));
    writeAtColumn(out, 29 - shift, picture(p.wickets, "####"));
    const bool noWickets = p.wickets == 0;
    // Runs conceded per wicket: 500 for 20 wickets is 25.0.
    writeAtColumn(
        out, 37,
        noWickets ? "  -.-" : picture(static_cast<double>(p.runsConceded) / p.wickets, "###.#"));
    if (noWickets) {
        // Starts two columns later than the number, so that three characters end at column 49 just
        // as the five of "###.#" do.
        writeAtColumn(out, 47, "-.-");
    } else {
        writeAtColumn(out, 45, picture(static_cast<double>(p.ballsBowled) / p.wickets, "###.#"));
    }
    // Runs per six balls: 500 runs off 1200 balls give 2.50. This depends on balls alone, so a
    // bowler without wickets still has a figure.
    writeAtColumn(out, 54,
                  p.ballsBowled == 0 ? (fivedays ? "  -.-" : " -.-")
                                     : picture(p.runsConceded * 6.0 / p.ballsBowled, "##.##"));
    // With no wicket taken the stored best runs are not shown, even if addBowling has set them.
    if (p.bestWickets == 0) {
        writeAtColumn(out, 64, "-/-");
    } else {
        writeAtColumn(out, 63, signedForm(p.bestWickets) + "/" + bare(p.bestRuns));
    }
    writeAtColumn(out, fivedays ? 71 : 72, picture(p.fiveWicketInnings, "####"));
    // In fiftyover this field is the "4w" column, since addBowling counts innings of exactly four
    // wickets in it.
    writeAtColumn(out, fivedays ? 76 : 77, picture(p.tenWicketMatches, "####"));
}

void drawProfilePage(App& app, const PlayerRecord& player, std::string_view teamName) {
    app.screen.clear();
    ScreenOut out(app.screen);
    writeIdentity(app, out, player, teamName);
    writeBatting(app, out, player);
    writeBowling(app, out, player);
}

void showOnePlayer(App& app, const TeamFile& file, std::string_view teamName, int player) {
    const PlayerRecord record = file.read(player);
    // A slot without a player draws nothing and leaves the screen as it was, but a key is still
    // awaited.
    if (isPlayerInSlot(record, player)) drawProfilePage(app, record, teamName);
    app.keyboard.waitKey();
}

// A key after every record, players or not: ESC ends, BACKSPACE goes back one (the first
// player is shown again), any other key goes on.
void showEveryPlayer(App& app, const TeamFile& file, std::string_view teamName) {
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        const PlayerRecord record = file.read(slot);
        if (isPlayerInSlot(record, slot)) drawProfilePage(app, record, teamName);
        const std::string key = app.keyboard.waitKey();
        if (key == keys::kEscape) return;
        // The loop adds one afterwards: from slot 5 this sets 3 and shows 4, and from slot 1 it
        // sets 0 and shows 1.
        if (key == keys::kBackspace) slot = std::max(slot - 2, 0);
    }
}

}  // namespace

bool showPlayerProfile(App& app, std::string_view teamFileName, int player) {
    if (isCodeLessName(app, teamFileName)) return askForTeamAndView(app);
    TeamFile file;
    Status status = TeamFile::open(app.workspace, teamFileName, file);
    if (!status.isOk()) {
        // A file that cannot be opened is reported here and still returns true, so the caller
        // cannot tell it from a shown profile.
        reportFailure(app, status);
        return true;
    }
    const std::string teamName = fixedWidth(file.read(kTeamRecord).name, kNameWidth);
    // Zero means the whole team and 1 to kPlayerSlots a single slot; another number shows nothing
    // and returns true.
    if (player == 0) {
        showEveryPlayer(app, file, teamName);
    } else if (player >= 1 && player <= kPlayerSlots) {
        showOnePlayer(app, file, teamName, player);
    }
    return true;
}

}  // namespace tv
