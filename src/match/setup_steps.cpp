/*
 * Takes a match from its first questions to the toss and the header of its transcript files. The
 * steps leave their answers in the match state `m_`, where later steps read them: control has to
 * be settled before the teams, the line-ups and the toss, and team 1 before team 2, whose pick is
 * compared with team 1's code. loadSides fills the teams, control and venue from a ready setup
 * without asking. Layout and pauses differ between a Test and a one-day match, as isFivedays
 * tells.
 */
#include "match/setup_steps.h"

#include <cstdio>
#include <utility>

#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "match/pitch.h"
#include "teams/batting_order.h"
#include "teams/player_record.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {

namespace {

constexpr std::string_view kSameTeam = "YOU CANNOT SELECT THE SAME TEAM AS YOURS AND OPPONENT   ";
constexpr std::string_view kChangeOrder = "Do you want to change the team/batting order";

constexpr int kMessageRow = 23;
constexpr int kSectionRuleColumn = 38;
constexpr int kHighlight = 10;
constexpr int kHighlightBackground = 8;
constexpr int kVenueColumn = 10;
constexpr double kLineUpSeconds = 3;
constexpr double kCoinSeconds = 1;
constexpr double kTossSeconds = 3;
constexpr double kOneDayPitchSeconds = 2;

// Codes name files, and file names do not care about case.
bool sameCode(std::string_view a, std::string_view b) {
    // Trailing blanks are dropped because codes may be padded to a fixed width: "IN " and "in" are
    // the same code.
    return equalsIgnoringCase(trimRight(a), trimRight(b));
}

bool isControlByte(char c) {
    // Without the cast, bytes from 0x80 up could be negative and count as control bytes, and names
    // with accented letters would be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == 0x7f;
}

bool isPlayerName(std::string_view name) {
    std::string_view text = trimRight(name);
    // A name of blanks alone marks a place without a player.
    if (text.empty()) return false;
    for (char c : text) {
        if (isControlByte(c)) return false;
    }
    return true;
}

std::string_view pitchName(int pitch) {
    return pitch == 1 ? "Excellent" : pitch == 0 ? "Normal" : "Poor";
}

}  // namespace

char waitForChoice(App& app, std::string_view choices) {
    for (;;) {
        // The key is lowered before the search, so `choices` must be given in lower case. Keys
        // that come as more than one character are passed over, and the wait goes on until one
        // fits.
        const std::string key = lowerCase(app.keyboard.waitKey());
        if (key.size() == 1 && choices.find(key[0]) != std::string_view::npos) return key[0];
    }
}

bool elevenCanPlay(const Workspace& workspace, std::string_view fileName) {
    TeamFile file;
    // A file that cannot be opened is not reported here as short of players; whyTeamCannotPlay
    // goes on to checkRewritable, and loading the team reports its own failure.
    if (!TeamFile::open(workspace, fileName, file).isOk()) return true;
    // Only slots 1 to 11 count; a gap among the reserves does not keep a team from playing.
    for (int n = 1; n <= kPlayingEleven; ++n) {
        const PlayerRecord player = file.read(n);
        if (!isPlayerInSlot(player, n) || !isPlayerName(player.name)) return false;
    }
    return true;
}

std::string whyTeamCannotPlay(const Workspace& workspace, std::string_view fileName) {
    // An empty result means the team can play. Missing players are named before a file that cannot
    // be rewritten.
    if (!elevenCanPlay(workspace, fileName)) return std::string(kTooFewPlayers);
    const Status rewritable = checkRewritable(workspace, fileName);
    return rewritable.isOk() ? "" : rewritable.message();
}

std::string headerDate(const Date& date) {
    char text[16];
    // Month first: 7 March 2024 reads "03-07-2024". The remainders hold the fields to two, two and
    // four digits, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                  date.year % 10000);
    return text;
}

void SetupSteps::askControl() {
    writeAt(app_, 12, 1, "Do you want to control a team: ");
    // Later steps test for 1, so "no" is kept as -1 and not as 0.
    m_.userControl = askYesNo(app_) == 1 ? 1 : -1;
    app_.screen.newLine();
    app_.screen.clear();
}

bool SetupSteps::chooseTeamOne() {
    const std::string_view title = m_.userControl == 1 ? "SELECT YOUR TEAM" : "SELECT TEAM 1";
    line(title);
    PickedCode picked;
    for (;;) {
        picked = pickTeamFromTable(app_);
        m_.teamFileName1 = teamFileName(app_.program, picked.code);
        // This runs before the escape is looked at, so the message can appear even when the user
        // leaves; chooseTeamTwo looks at the escape first.
        checkTeamFile(m_.teamFileName1);
        if (picked.escaped) return false;
        const std::string why = whyTeamCannotPlay(app_.workspace, m_.teamFileName1);
        if (why.empty()) break;
        refusePick(title, why);
    }
    if (!loadTeam(1, m_.teamFileName1)) return false;
    // loadTeam has just put the sheet's own code in m_.team1Code, so the picked code must be set
    // after it. pickedCode1_ keeps it for the reload in offerBattingOrder.
    pickedCode1_ = upperCase(picked.code);
    m_.team1Code = pickedCode1_;
    clearRow(app_, kMessageRow);
    app_.screen.clear();
    return true;
}

bool SetupSteps::chooseTeamTwo() {
    std::string_view title;
    if (m_.userControl == 1) {
        title = app_.isFivedays() ? "SELECT OPPONENT" : "SELECT OPPONENTS";
    } else {
        title = "SELECT TEAM 2";
    }
    line(title);
    for (;;) {
        // An escaped pick comes back without the same-team test, so the escape must be checked
        // here before the file is judged.
        const PickedCode picked = pickOpponent(title);
        m_.teamFileName2 = teamFileName(app_.program, picked.code);
        if (picked.escaped) return false;
        checkTeamFile(m_.teamFileName2);
        const std::string why = whyTeamCannotPlay(app_.workspace, m_.teamFileName2);
        if (why.empty()) break;
        refusePick(title, why);
    }
    return loadTeam(2, m_.teamFileName2);
}

// Asks until the opponent is another team than team 1.
PickedCode SetupSteps::pickOpponent(std::string_view title) {
    for (;;) {
        PickedCode picked = pickTeamFromTable(app_);
        // This compares the picked codes only; teamsAreDistinct looks at what the loaded files
        // say.
        if (picked.escaped || !sameCode(picked.code, m_.team1Code)) return picked;
        refusePick(title, kSameTeam);
    }
}

// The table starts afresh with the reason standing below it.
void SetupSteps::refusePick(std::string_view title, std::string_view reason) {
    app_.screen.clear();
    line(title);
    // Printing the reason moves the cursor to the message row, so the row under the title is
    // remembered and restored for the table.
    const int row = app_.screen.row();
    printCentred(app_, reason, kMessageRow);
    app_.screen.locate(row, 1);
}

bool SetupSteps::teamsAreDistinct() {
    // Two files picked by different codes can still hold the same team name, or team 2's sheet can
    // carry team 1's code. Both sides must be loaded before this is asked. Names are compared
    // exactly, codes without regard to case.
    if (m_.team1Name != m_.team2Name && !sameCode(m_.team1Code, m_.team2Code)) return true;
    app_.screen.newLine();
    line("Team names or codes are the same");
    if (app_.isFivedays()) {
        line("Please restart the game with different teams");
        app_.keyboard.waitKey();
    } else {
        app_.screen.write("Please restart the game with different teams");
        waitAndEcho();
    }
    return false;
}

bool SetupSteps::askVenue(int namesRow) {
    writeAt(app_, namesRow, 1, upperCase(m_.team1Name + " VS " + m_.team2Name));
    const int venueRow = namesRow + 2;
    writeAt(app_, venueRow, 1, "Venue:");
    EditedLine venue = lineEdit(app_, venueRow, kVenueColumn, kVenueWidth, "");
    // The text is stored even when the line was escaped; the return value tells the caller which
    // it was.
    m_.venue = std::move(venue.text);
    return !venue.escaped();
}

void SetupSteps::choosePitch(char key) {
    switch (key) {
        case '1':
            m_.pitch = 1;
            break;
        case '2':
            m_.pitch = 0;
            break;
        case '3':
            m_.pitch = -1;
            break;
        default:
            // Key '4' lands here, as does any key outside the menu. The draw may leave the pitch
            // as it stood.
            applyRandomPitch(app_, m_);
            break;
    }
}

char SetupSteps::askPitch(int row) {
    writeAt(app_, row, 1, "PITCH CONDITION");
    writeAt(app_, row + 1, 1, "1. Excellent    2. Normal    3. Poor    4. Random");
    const char key = waitForChoice(app_, "1234");
    choosePitch(key);
    // A Test clears the menu's line and the one below it; a one-day match both menu lines.
    const int firstCleared = app_.isFivedays() ? row + 1 : row;
    clearRow(app_, firstCleared);
    clearRow(app_, firstCleared + 1);
    // A Test does not clear this row, but the new heading is 17 characters long and covers the 15
    // of "PITCH CONDITION". The cursor stays after it, where the first word of the description
    // goes.
    writeAt(app_, row, 1, app_.isFivedays() ? "Pitch Condition: " : "Pitch condition: ");
    writePitchDescription();
    if (app_.isFivedays()) {
        waitAndEcho();
        app_.screen.clear();
    } else {
        app_.clock.pause(kOneDayPitchSeconds);
    }
    // The key is returned and not the pitch, so the caller can tell a random pitch from a chosen
    // one.
    return key;
}

void SetupSteps::writePitchDescription() {
    if (m_.pitch == 1) {
        line("EXCELLENT");
        line("This looks like a paradise for the batsmen ");
        line("The bowlers will simply get hammered on this wicket");
    } else if (m_.pitch == 0) {
        line("NORMAL");
        line("This is a pretty good pitch. ");
        line("Expect an evenly balanced contest between bat and ball");
    } else {
        line("POOR");
        line("This is a very poorly prepared pitch. ");
        line("The bowlers will obviously have the upper hand");
    }
}

void SetupSteps::showLineUps() {
    // With the screen hidden the batting order is not offered either, as its question is asked
    // only from here.
    if (!app_.showsScreen()) return;
    const bool slowPlay = pausesAtToss();
    if (!app_.isFivedays()) app_.screen.clear();
    // Team 1 is shown when the user controls it or play is slow, team 2 only when play is slow. A
    // fast one-day match without a controlled team shows neither.
    if (m_.userControl == 1 || slowPlay) showLineUp(app_, m_.teamFileName1, false);
    if (m_.userControl == 1) offerBattingOrder();
    if (!slowPlay) return;
    app_.clock.pause(kLineUpSeconds);
    showLineUp(app_, m_.teamFileName2, false);
    app_.clock.pause(kLineUpSeconds);
}

void SetupSteps::offerBattingOrder() {
    if (!app_.isFivedays()) app_.screen.newLine();
    printCentred(app_, kChangeOrder, app_.screen.row());
    const bool change = askYesNo(app_) == 1;
    if (change) changeBattingOrder();
    // The new order is what the match plays; the code stays the one picked.
    if (change || !app_.isFivedays()) {
        loadTeam(1, m_.teamFileName1);
        m_.team1Code = pickedCode1_;
    }
}

// An empty reserve slot moved into the eleven brings a place without a player: the user is
// told and changes the order again until eleven players stand in it.
void SetupSteps::changeBattingOrder() {
    editBattingOrder(app_, m_.teamFileName1);
    while (!elevenCanPlay(app_.workspace, m_.teamFileName1)) {
        clearRow(app_, kMessageRow);
        printCentred(app_, kTooFewPlayers, kMessageRow);
        app_.keyboard.waitKey();
        editBattingOrder(app_, m_.teamFileName1);
    }
}

bool SetupSteps::pausesAtToss() const {
    // A Test pauses in any mode, a one-day match only when fast mode is off, which is -1.
    return app_.isFivedays() || m_.fastMode == -1;
}

void SetupSteps::toss() {
    // A hidden screen skips only the output: the draws are still made, and the toss result, its
    // text and the first batting team are set all the same.
    if (shown()) app_.screen.clear();
    line("TOSS");
    const std::string teamOneCall = callToss();
    app_.reseed();
    // roll(1) gives 0 or 1, so this is an even choice. The generator is reseeded before it, apart
    // from the draws made for the call.
    m_.tossResult = app_.random.roll(1) == 1 ? "Heads" : "Tails";
    newLine();
    if (pausesAtToss()) app_.pause(kCoinSeconds);
    line(m_.tossResult);
    if (pausesAtToss()) app_.pause(kCoinSeconds);
    // Both texts are raised to capitals first, as the call is "heads" where the result is "Heads".
    const bool teamOneWon =
        upperCase(m_.tossResult).find(upperCase(teamOneCall)) != std::string::npos;
    m_.firstBattingTeam = teamOneChoosesToBat(teamOneWon) ? 1 : 2;
    newLine();
    line(m_.tossText);
    if (pausesAtToss()) app_.pause(kTossSeconds);
    if (!shown()) return;
    clearRow(app_, kMessageRow);
    app_.screen.clear();
}

// Who calls, and what: returns team 1's call.
std::string SetupSteps::callToss() {
    app_.reseed();
    const int caller = app_.random.roll(1);
    // The user calls only when the roll falls to team 1 and that team is under control; otherwise
    // team 2 calls below.
    if (caller == 1 && m_.userControl == 1) {
        writeAt(app_, 3, 1, "Toss");
        writeHighlighted(" H");
        app_.screen.write("eads/");
        writeHighlighted("T");
        app_.screen.write("ails: ");
        waitForChoice(app_, "ht");
        // The call is drawn after the key: pressing H may still call tails.
        app_.reseed();
        std::string call = app_.random.roll(1) == 1 ? "heads" : "tails";
        line(call);
        return call;
    }
    app_.reseed();
    // The roll stands first in the condition, so it is drawn even when no team is controlled. In
    // that case team 2 calls tails whatever the roll.
    const bool chooseHeads = app_.random.roll(1) == 1 && m_.userControl == 1;
    newLine();
    line(m_.team2Name + (chooseHeads ? " chooses heads" : " chooses tails"));
    // Team 2 has called, so team 1 is left with the other side of the coin.
    return chooseHeads ? "tails" : "heads";
}

// The winner's choice, and the toss text that tells it; true when team 1 bats first.
bool SetupSteps::teamOneChoosesToBat(bool teamOneWon) {
    bool winnerBats;
    if (teamOneWon && m_.userControl == 1) {
        app_.screen.newLine();
        line("You won the toss");
        writeAt(app_, 9, 1, "Ba");
        writeHighlighted("t");
        app_.screen.write("/Bow");
        writeHighlighted("l ");
        app_.screen.write("first? ");
        const char choice = waitForChoice(app_, "tl");
        line(std::string(1, choice));
        // The keys are the highlighted last letters of "Bat" and "Bowl", since both words begin
        // with the same one.
        winnerBats = choice == 't';
    } else {
        // A draw of 0.3 makes 1.3, which rounds to 1, and the winner bats; 0.7 makes 1.7, which
        // rounds to 2, and the winner bowls. This also covers team 2 winning against the user.
        winnerBats = Random::nearest(app_.random.uniform() + 1.0f) == 1;
    }
    const std::string& winner = teamOneWon ? m_.team1Name : m_.team2Name;
    m_.tossText = upperCase(winner + (winnerBats ? " won the toss and elected to bat first"
                                                 : " won the toss and elected to bowl first"));
    // Team 1 bats first when it won and bats or when it lost and the winner bowls; in both cases
    // the two flags are equal.
    return teamOneWon == winnerBats;
}

void SetupSteps::showMatchLineAndToss() {
    if (!shown()) return;
    printCentred(app_, matchLine(" VS "), 4);
    writeAt(app_, 7, 1, m_.tossText);
    const bool teamTwoBatsFirst = m_.firstBattingTeam == 2;
    if (app_.isFivedays()) {
        if (teamTwoBatsFirst) app_.clock.pause(1);
    } else if (m_.fastMode == -1) {
        app_.clock.pause(teamTwoBatsFirst ? 1 : 3);
    }
}

void SetupSteps::writeTranscriptHeader(std::string_view scoreFile,
                                       std::string_view commentaryFile) {
    // The old commentary goes first, so that a failure to write the score file does not leave an
    // earlier match's commentary beside it. A file that was not there is no failure.
    Status status = app_.workspace.remove(commentaryFile);
    if (!status.isOk() && status.code() != Status::Code::kNotFound) {
        showTranscriptFailure(app_, status);
    }
    // The header is gathered in memory, so each file is written in one piece and both get the same
    // text.
    LineOut header;
    auto headerLine = [&header](std::string_view text) {
        header.write(text);
        header.endLine();
    };
    headerLine("Date: " + headerDate(app_.clock.today()));
    if (app_.isFivedays()) {
        headerLine("  ");
        headerLine(matchLine(" vs "));
        headerLine(bare(long{m_.matchDays}) + " day match");
    } else {
        headerLine("");
        headerLine("  ");
        // A venue of blanks names no place in the file, though the screen's line keeps it.
        std::string teams = upperCase(m_.team1Name) + " vs " + upperCase(m_.team2Name);
        if (!withoutLeadingBlanks(m_.venue).empty()) teams += " at " + m_.venue;
        headerLine(teams);
        headerLine(bare(long{m_.oversPerInnings}) + " overs match");
    }
    headerLine("Pitch Condition: " + std::string(pitchName(m_.pitch)));
    headerLine(" ");
    headerLine(m_.tossText);
    headerLine("  ");
    tabToColumn(header, kSectionRuleColumn);
    headerLine("-X-");
    headerLine("   ");
    status = app_.workspace.writeFileAtomic(scoreFile, header.text());
    // The copy is written from the header itself, not read back from score.txt.
    if (status.isOk()) status = app_.workspace.writeFileAtomic(commentaryFile, header.text());
    if (!status.isOk()) showTranscriptFailure(app_, status);
}

std::string matchLine(const MatchState& match, std::string_view versus) {
    // Only the team names are raised to capitals: "England", "Australia", " vs " and the venue
    // "Lord's" give "ENGLAND vs AUSTRALIA at Lord's".
    std::string text =
        upperCase(match.team1Name) + std::string(versus) + upperCase(match.team2Name);
    if (!match.venue.empty()) text += " at " + match.venue;
    return text;
}

void SetupSteps::line(std::string_view text) {
    // The steps can call this without asking whether the screen is shown; when hidden, neither the
    // text nor the cursor's move is made.
    if (!shown()) return;
    app_.screen.write(text);
    app_.screen.newLine();
}

void SetupSteps::newLine() {
    if (shown()) app_.screen.newLine();
}

Status SetupSteps::loadSides(const MatchSetup& setup) {
    m_.userControl = setup.userControl;
    m_.teamFileName1 = setup.teamFile1;
    m_.teamFileName2 = setup.teamFile2;
    for (int side = 1; side <= 2; ++side) {
        TeamSheet& sheet = side == 1 ? m_.teamSheet1 : m_.teamSheet2;
        Status status =
            loadTeamSheet(app_.workspace, side == 1 ? setup.teamFile1 : setup.teamFile2, sheet);
        // Stops at the first side that fails, with control, the file names and perhaps side 1
        // already changed, so the match is not fit to play after a failure. Nothing is printed;
        // the caller gets the status.
        if (!status.isOk()) return status;
        (side == 1 ? m_.team1Name : m_.team2Name) = sheet.teamName;
        (side == 1 ? m_.team1Code : m_.team2Code) = sheet.teamCode;
    }
    // Team 1 keeps the code it was picked by, as the picker leaves it.
    pickedCode1_ = setup.team1Code;
    // Set after the loop, which would otherwise overwrite it with the sheet's code. The pitch, the
    // length and fast mode of the setup are not applied here.
    m_.team1Code = pickedCode1_;
    m_.venue = setup.venue;
    return Status::ok();
}

bool SetupSteps::loadTeam(int side, std::string_view fileName) {
    TeamSheet& sheet = side == 1 ? m_.teamSheet1 : m_.teamSheet2;
    // The sheet is read straight into the match. On failure the side's name and code keep their
    // former values, and the user is told here, so callers need only stop.
    Status status = loadTeamSheet(app_.workspace, fileName, sheet);
    if (!status.isOk()) {
        reportFailure(app_, status);
        return false;
    }
    (side == 1 ? m_.team1Name : m_.team2Name) = sheet.teamName;
    (side == 1 ? m_.team1Code : m_.team2Code) = sheet.teamCode;
    return true;
}

void SetupSteps::checkTeamFile(std::string_view fileName) {
    // This only shows a message and refuses nothing; whether the pick stands is decided by
    // whyTeamCannotPlay.
    if (!isValidTeamFile(app_.workspace, app_.program, fileName)) {
        printCentred(app_, kInvalidTeam, kMessageRow);
    }
}

void SetupSteps::writeHighlighted(std::string_view text) {
    app_.screen.setColours(kHighlight, kHighlightBackground);
    app_.screen.write(text);
    // The normal colours come back at once, so the plain letters that follow in a prompt are not
    // highlighted too.
    setNormalColours(app_);
}

void SetupSteps::waitAndEcho() {
    const std::string key = app_.keyboard.waitKey();
    // Enter and other control keys, and keys that come as several characters, are not echoed. The
    // cast lets bytes from 0x80 up through as printable.
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ') app_.screen.write(key);
}

}  // namespace tv
