#include "engine_test/match_setup.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "commentary/bowler_selection.h"
#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "engine_test/innings_transitions.h"
#include "match/pitch.h"
#include "stats/careers.h"
#include "teams/batting_order.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {

namespace {

constexpr std::string_view kTooFewDays = "A first class match must be of at least 3 days";
constexpr std::string_view kSameTeam = "YOU CANNOT SELECT THE SAME TEAM AS YOURS AND OPPONENT   ";
constexpr std::string_view kCommentary = "comm.txt";
constexpr std::string_view kScore = "score.txt";

constexpr int kFewestDays = 3;
constexpr int kMessageRow = 23;
constexpr int kAverageColumn = 40;
constexpr int kSectionRuleColumn = 38;
constexpr int kHighlight = 10;
constexpr int kHighlightBackground = 8;

// Codes name files, and file names do not care about case.
bool sameCode(std::string_view a, std::string_view b) {
    return equalsIgnoringCase(trimRight(a), trimRight(b));
}

std::string dateText(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                  date.year % 10000);
    return text;
}

// Waits for one of the keys of `choices`, upper or lower case; returns it in lower case.
char waitForChoice(App& app, std::string_view choices) {
    for (;;) {
        const std::string key = lowerCase(app.keyboard.waitKey());
        if (key.size() == 1 && choices.find(key[0]) != std::string_view::npos) return key[0];
    }
}

class TestMatchSetup {
  public:
    TestMatchSetup(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), m_(match), transcripts_(transcripts) {}

    void run();

  private:
    void preloadQuickStart();
    bool askDays();
    void askControl();
    bool chooseTeamOne();
    bool chooseTeamTwo();
    void pickOpponent();
    bool teamsAreDistinct();
    bool askVenue();
    void askHomeTeam();
    void askPitch();
    void showSquads();
    void toss();
    std::string callToss();
    void chooseInnings(bool teamOneWon);
    void setFirstInnings();
    void countMatch();
    void writeTranscriptHeaders();
    void chooseOpeners();
    void showOpeningScreen();

    bool loadTeam(int side, std::string_view fileName);
    void checkTeamFile(std::string_view fileName);
    bool leftWithEscape() const { return app_.escapePressed == 1; }
    std::string matchLine(std::string_view versus) const;
    void line(std::string_view text);
    void writeHighlighted(std::string_view text);
    void writePlayerType(std::string_view label, std::string_view type, int average);

    App& app_;
    MatchState& m_;
    Transcripts& transcripts_;
    std::string pickedCode1_;
    int homeChoice_ = 3;
    bool teamOneBatsFirst_ = true;
};

void TestMatchSetup::run() {
    m_.innings = 1;
    preloadQuickStart();
    if (!askDays()) return;
    askControl();
    if (!chooseTeamOne() || !chooseTeamTwo() || !teamsAreDistinct() || !askVenue()) return;
    askHomeTeam();
    askPitch();
    showSquads();
    toss();
    setFirstInnings();
    countMatch();
    writeTranscriptHeaders();
    chooseOpeners();
    showOpeningScreen();
    m_.homeTeam = homeChoice_;
    // ESC inside the batting-order editor or the bowler choice left only that screen.
    app_.escapePressed = -1;
}

// The command line may name the days and both teams; they are loaded at once, and every
// question is still asked.
void TestMatchSetup::preloadQuickStart() {
    std::string file1 = m_.teamFileName1 + ".STC";
    std::string file2 = m_.teamFileName2 + ".STC";
    bool valid1 = isValidTeamFile(app_.workspace, app_.program, file1);
    bool valid2 = isValidTeamFile(app_.workspace, app_.program, file2);
    if (m_.matchDays > kFewestDays && valid1 && valid2) {
        loadTeam(1, file1);
        loadTeam(2, file2);
    }
}

bool TestMatchSetup::askDays() {
    app_.screen.clear();
    drawTitleBox(app_);
    for (;;) {
        clearRow(app_, 10);
        writeAt(app_, 10, 1, "Days: ");
        m_.matchDays = numberEntry(app_, 10, 10, 1, 0);
        if (m_.matchDays == 0 || leftWithEscape()) return false;
        if (m_.matchDays >= kFewestDays) return true;
        printCentred(app_, kTooFewDays, kMessageRow);
    }
}

void TestMatchSetup::askControl() {
    writeAt(app_, 12, 1, "Do you want to control a team: ");
    m_.userControl = askYesNo(app_) == 1 ? 1 : -1;
    app_.screen.newLine();
    app_.screen.clear();
}

bool TestMatchSetup::chooseTeamOne() {
    line(m_.userControl == 1 ? "SELECT YOUR TEAM" : "SELECT TEAM 1");
    pickTeamFromTable(app_);
    m_.teamFileName1 = teamFileName(app_.program, app_.chosenTeamCode);
    checkTeamFile(m_.teamFileName1);
    if (leftWithEscape() || !loadTeam(1, m_.teamFileName1)) return false;
    pickedCode1_ = upperCase(app_.chosenTeamCode);
    m_.team1Code = pickedCode1_;
    clearRow(app_, kMessageRow);
    app_.screen.clear();
    return true;
}

bool TestMatchSetup::chooseTeamTwo() {
    pickOpponent();
    m_.teamFileName2 = teamFileName(app_.program, app_.chosenTeamCode);
    if (leftWithEscape()) return false;
    checkTeamFile(m_.teamFileName2);
    return !leftWithEscape() && loadTeam(2, m_.teamFileName2);
}

// Asks until the opponent is another team than team 1. Each refusal starts the table afresh
// with the refusal standing below it.
void TestMatchSetup::pickOpponent() {
    std::string_view title = m_.userControl == 1 ? "SELECT OPPONENT" : "SELECT TEAM 2";
    line(title);
    for (;;) {
        pickTeamFromTable(app_);
        if (leftWithEscape() || !sameCode(app_.chosenTeamCode, m_.team1Code)) return;
        app_.screen.clear();
        line(title);
        int row = app_.screen.row();
        printCentred(app_, kSameTeam, kMessageRow);
        app_.screen.locate(row, 1);
    }
}

// Two files holding the same team would mix up the sides in every comparison of the match.
bool TestMatchSetup::teamsAreDistinct() {
    if (m_.team1Name != m_.team2Name && !sameCode(m_.team1Code, m_.team2Code)) return true;
    app_.screen.newLine();
    line("Team names or codes are the same");
    line("Please restart the game with different teams");
    app_.keyboard.waitKey();
    app_.escapePressed = 1;
    return false;
}

bool TestMatchSetup::askVenue() {
    app_.screen.clear();
    line(upperCase(m_.team1Name + " VS " + m_.team2Name));
    writeAt(app_, 3, 1, "Venue:");
    m_.venue = lineEdit(app_, 3, 10, 15, "");
    return !leftWithEscape();
}

void TestMatchSetup::askHomeTeam() {
    writeAt(app_, 5, 1, "HOME TEAM");
    writeAt(app_, 6, 1, "1. " + m_.team1Name + "  2. " + m_.team2Name + "  3. Neutral");
    homeChoice_ = waitForChoice(app_, "123") - '0';
    clearRow(app_, 6);
    if (homeChoice_ == 3) {
        writeAt(app_, 5, 1, "NEUTRAL VENUE");
    } else {
        writeAt(app_, 5, 11, upperCase(homeChoice_ == 1 ? m_.team1Name : m_.team2Name));
    }
}

void TestMatchSetup::askPitch() {
    writeAt(app_, 7, 1, "PITCH CONDITION");
    writeAt(app_, 8, 1, "1. Excellent    2. Normal    3. Poor    4. Random");
    switch (waitForChoice(app_, "1234")) {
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
            applyRandomPitch(app_, m_);
            break;
    }
    clearRow(app_, 8);
    clearRow(app_, 9);
    writeAt(app_, 7, 1, "Pitch Condition: ");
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
    std::string key = app_.keyboard.waitKey();
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ') app_.screen.write(key);
    app_.screen.clear();
}

void TestMatchSetup::showSquads() {
    showLineUp(app_, m_.teamFileName1, false);
    if (m_.userControl == 1) {
        printCentred(app_, "Do you want to change the team/batting order", app_.screen.row());
        if (askYesNo(app_) == 1) {
            editBattingOrder(app_, m_.teamFileName1);
            // The new order is what the match plays; the code stays the one picked.
            loadTeam(1, m_.teamFileName1);
            m_.team1Code = pickedCode1_;
        }
    }
    app_.clock.pause(3);
    showLineUp(app_, m_.teamFileName2, false);
    app_.clock.pause(3);
}

void TestMatchSetup::toss() {
    app_.screen.clear();
    line("TOSS");
    std::string teamOneCall = callToss();
    app_.reseed();
    std::string coin = app_.random.roll(1) == 1 ? "Heads" : "Tails";
    app_.screen.newLine();
    app_.clock.pause(1);
    line(coin);
    app_.clock.pause(1);
    bool teamOneWon = upperCase(coin).find(upperCase(teamOneCall)) != std::string::npos;
    chooseInnings(teamOneWon);
    app_.clock.pause(3);
    clearRow(app_, kMessageRow);
    app_.screen.clear();
}

// Who calls, and what: returns team 1's call.
std::string TestMatchSetup::callToss() {
    app_.reseed();
    int caller = app_.random.roll(1);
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
    bool chooseHeads = app_.random.roll(1) == 1 && m_.userControl == 1;
    app_.screen.newLine();
    line(m_.team2Name + (chooseHeads ? " chooses heads" : " chooses tails"));
    return chooseHeads ? "tails" : "heads";
}

void TestMatchSetup::chooseInnings(bool teamOneWon) {
    bool winnerBats;
    if (teamOneWon && m_.userControl == 1) {
        app_.screen.newLine();
        line("You won the toss");
        writeAt(app_, 9, 1, "Ba");
        writeHighlighted("t");
        app_.screen.write("/Bow");
        writeHighlighted("l ");
        app_.screen.write("first? ");
        char choice = waitForChoice(app_, "tl");
        line(std::string(1, choice));
        winnerBats = choice == 't';
    } else {
        winnerBats = Random::nearest(app_.random.uniform() + 1.0f) == 1;
    }
    const std::string& winner = teamOneWon ? m_.team1Name : m_.team2Name;
    m_.tossText = upperCase(winner + (winnerBats ? " won the toss and elected to bat first"
                                                 : " won the toss and elected to bowl first"));
    teamOneBatsFirst_ = teamOneWon == winnerBats;
    app_.screen.newLine();
    line(m_.tossText);
}

void TestMatchSetup::setFirstInnings() {
    printCentred(app_, matchLine(" VS "), 4);
    writeAt(app_, 7, 1, m_.tossText);
    if (!teamOneBatsFirst_) app_.clock.pause(1);
    m_.firstBattingTeam = teamOneBatsFirst_ ? 1 : 2;
    fillInningsCards(m_);
}

void TestMatchSetup::countMatch() {
    Status status = countMatchStart(app_.workspace, m_.teamFileName1, m_.teamFileName2);
    if (!status.isOk()) showNotice(app_, status.message(), kNoticeSeconds);
}

// The commentary transcript starts as a copy of the score transcript's header.
void TestMatchSetup::writeTranscriptHeaders() {
    transcripts_.comm.close();
    Status status = app_.workspace.remove(kCommentary);
    if (!status.isOk() && status.code() != Status::Code::kNotFound) {
        showNotice(app_, status.message(), kNoticeSeconds);
    }
    Transcript& score = transcripts_.score;
    score.restart();
    score.line("Date: " + dateText(app_.clock.today()));
    score.line("  ");
    score.line(matchLine(" vs "));
    score.line(bare(static_cast<long>(m_.matchDays)) + " day match");
    std::string_view pitch = m_.pitch == 1 ? "Excellent" : m_.pitch == 0 ? "Normal" : "Poor";
    score.line("Pitch Condition: " + std::string(pitch));
    score.line(" ");
    score.line(m_.tossText);
    score.line("  ");
    tabToColumn(score, kSectionRuleColumn);
    score.line("-X-");
    score.line("   ");
    score.flush();
    score.close();
    status = app_.workspace.copy(kScore, kCommentary);
    if (!status.isOk()) showNotice(app_, status.message(), kNoticeSeconds);
}

void TestMatchSetup::chooseOpeners() {
    m_.striker = 1;
    m_.nonStriker = 2;
    m_.strikerCard().howOut = kNotOut;
    m_.nonStrikerCard().howOut = kNotOut;
    chooseTestOpeningBowlers(app_, m_);
    if (!teamOneBatsFirst_ && m_.userControl == 1) pickBowler(app_, m_, 1);
    m_.bowlerCard().bowlingOrder = 1;
}

void TestMatchSetup::showOpeningScreen() {
    app_.screen.clear();
    printCentred(app_, matchLine(" VS "), 4);
    writeAt(app_, 7, 1, m_.tossText);
    app_.screen.newLine();
    line(bare(static_cast<long>(m_.matchDays)) + " day match");
    writeAt(app_, 10, 1, upperCase(m_.battingTeamName) + "  Opening Batsmen");
    app_.screen.newLine();
    const BattingCard& striker = m_.strikerCard();
    line("Striker: " + striker.name);
    writePlayerType("Bat Type: ", striker.batType, striker.average);
    app_.screen.newLine();
    const BattingCard& nonStriker = m_.nonStrikerCard();
    line("Non-Striker: " + nonStriker.name);
    writePlayerType("Bat Type: ", nonStriker.batType, nonStriker.average);
    app_.screen.newLine();
    app_.screen.newLine();
    line(upperCase(m_.fieldingTeamName) + "  Opening Bowler");
    const BowlingCard& bowler = m_.bowlerCard();
    line("Bowler: " + bowler.name);
    writePlayerType("Bowl Type: ", bowler.bowlType, bowler.average);
    app_.clock.pause(2);
}

bool TestMatchSetup::loadTeam(int side, std::string_view fileName) {
    TeamSheet& sheet = side == 1 ? m_.teamSheet1 : m_.teamSheet2;
    Status status = loadTeamSheet(app_.workspace, fileName, sheet);
    if (!status.isOk()) {
        reportFailure(app_, status);
        app_.escapePressed = 1;
        return false;
    }
    (side == 1 ? m_.team1Name : m_.team2Name) = sheet.teamName;
    (side == 1 ? m_.team1Code : m_.team2Code) = sheet.teamCode;
    return true;
}

void TestMatchSetup::checkTeamFile(std::string_view fileName) {
    if (!isValidTeamFile(app_.workspace, app_.program, fileName)) {
        printCentred(app_, kInvalidTeam, kMessageRow);
    }
}

// The two names in capitals with `versus` between them, and the venue as typed.
std::string TestMatchSetup::matchLine(std::string_view versus) const {
    std::string text = upperCase(m_.team1Name) + std::string(versus) + upperCase(m_.team2Name);
    if (!m_.venue.empty()) text += " at " + m_.venue;
    return text;
}

void TestMatchSetup::line(std::string_view text) {
    app_.screen.write(text);
    app_.screen.newLine();
}

void TestMatchSetup::writeHighlighted(std::string_view text) {
    app_.screen.setColours(kHighlight, kHighlightBackground);
    app_.screen.write(text);
    setNormalColours(app_);
}

void TestMatchSetup::writePlayerType(std::string_view label, std::string_view type, int average) {
    ScreenOut out(app_.screen);
    out.write(label);
    out.write(type);
    tabToColumn(out, kAverageColumn);
    out.write("Average" + listed(static_cast<long>(average)));
    out.endLine();
}

}  // namespace

void setUpTestMatch(App& app, MatchState& match, Transcripts& transcripts) {
    TestMatchSetup(app, match, transcripts).run();
}

}  // namespace tv
