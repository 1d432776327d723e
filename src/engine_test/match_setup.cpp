/*
 * Takes a match from nothing to its opening players, either by asking on the screens or from a
 * ready MatchSetup. Both ways set the days, sides, home team and pitch, then meet in begin(),
 * which does the line-ups, toss, innings cards, match count, transcript headers and openers in a
 * fixed order. SetupSteps does the work that is not special to this kind of match, on the same App
 * and MatchState. Leaving or failing before begin() means that no toss is made and no match is
 * counted.
 */
#include "engine_test/match_setup.h"

#include <string>
#include <string_view>

#include "commentary/bowler_selection.h"
#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "engine_test/innings_transitions.h"
#include "match/innings_cards.h"
#include "match/resume_point.h"
#include "match/setup_steps.h"
#include "stats/careers.h"
#include "teams/team_file.h"

namespace tv {

namespace {

constexpr std::string_view kTooFewDays = "A first class match must be of at least 3 days";

constexpr int kMessageRow = 23;
constexpr int kAverageColumn = 40;
constexpr int kVenueNamesRow = 1;
constexpr int kPitchMenuRow = 7;

// Lives for one setup and keeps references only, so the results stay in the caller's MatchState
// and transcripts.
class TestMatchSetup {
  public:
    TestMatchSetup(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), m_(match), transcripts_(transcripts), steps_(app, match) {}

    bool run();
    Status runGiven(const MatchSetup& setup);

  private:
    void begin();
    void preloadQuickStart();
    bool askDays();
    bool askVenue();
    void askHomeTeam();
    void setFirstInnings();
    void countMatch();
    void writeTranscriptHeaders();
    void chooseOpeners();
    void showOpeningScreen();

    void line(std::string_view text) { steps_.line(text); }
    void writePlayerType(std::string_view label, std::string_view type, int average);

    App& app_;
    MatchState& m_;
    Transcripts& transcripts_;
    SetupSteps steps_;
    // 1 and 2 name the home team and 3 a neutral venue. The choice is held here until begin()
    // copies it to the match as its last step.
    int homeChoice_ = 3;
};

bool TestMatchSetup::run() {
    m_.innings = 1;
    // Must come before askDays, which overwrites the matchDays that the quick start is read from.
    preloadQuickStart();
    if (!askDays()) return false;
    steps_.askControl();
    // The chain stops at the first step that returns false, so the venue is asked only once two
    // distinct teams are loaded.
    if (!steps_.chooseTeamOne() || !steps_.chooseTeamTwo() || !steps_.teamsAreDistinct() ||
        !askVenue()) {
        return false;
    }
    askHomeTeam();
    steps_.askPitch(kPitchMenuRow);
    begin();
    return true;
}

Status TestMatchSetup::runGiven(const MatchSetup& setup) {
    m_.innings = 1;
    m_.matchDays = setup.length;
    // A failed load returns before the pitch is chosen and before anything in begin() has run.
    if (Status loaded = steps_.loadSides(setup); !loaded.isOk()) return loaded;
    homeChoice_ = setup.homeTeam;
    steps_.choosePitch(setup.pitchKey);
    begin();
    return Status::ok();
}

// From the line-ups to the opening screen, the same whether the screens or a batch set the
// match up.
void TestMatchSetup::begin() {
    // The home choice is passed along because m_.homeTeam is not set until the end of this method.
    // The toss has to come before setFirstInnings, which shows it and fills the cards for the
    // innings.
    announceSettledMatch(app_, m_, homeChoice_);
    steps_.showLineUps();
    steps_.toss();
    setFirstInnings();
    countMatch();
    writeTranscriptHeaders();
    chooseOpeners();
    if (app_.showsScreen()) showOpeningScreen();
    m_.homeTeam = homeChoice_;
}

// The command line may name the days and both teams; they are loaded at once, and every
// question is still asked.
void TestMatchSetup::preloadQuickStart() {
    std::string file1 = m_.teamFileName1 + ".STC";
    std::string file2 = m_.teamFileName2 + ".STC";
    bool valid1 = isValidTeamFile(app_.workspace, app_.program, file1);
    bool valid2 = isValidTeamFile(app_.workspace, app_.program, file2);
    // Both files must be valid before either is loaded, so a quick start with one bad code loads
    // neither team.
    if (m_.matchDays > kFewestDays && valid1 && valid2) {
        steps_.loadTeam(1, file1);
        steps_.loadTeam(2, file2);
    }
}

bool TestMatchSetup::askDays() {
    app_.screen.clear();
    drawTitleBox(app_);
    // Typing 0 leaves the setup. A 2 shows the message and asks again on a cleared row, while a 5
    // is accepted and stays in matchDays.
    for (;;) {
        clearRow(app_, 10);
        writeAt(app_, 10, 1, "Days: ");
        m_.matchDays = numberEntry(app_, 10, 10, 1, 0).value;
        if (m_.matchDays == 0) return false;
        if (m_.matchDays >= kFewestDays) return true;
        printCentred(app_, kTooFewDays, kMessageRow);
    }
}

bool TestMatchSetup::askVenue() {
    app_.screen.clear();
    return steps_.askVenue(kVenueNamesRow);
}

void TestMatchSetup::askHomeTeam() {
    writeAt(app_, 5, 1, "HOME TEAM");
    writeAt(app_, 6, 1, "1. " + m_.team1Name + "  2. " + m_.team2Name + "  3. Neutral");
    // waitForChoice gives back one of the characters offered, so taking away '0' turns '2' into 2.
    homeChoice_ = waitForChoice(app_, "123") - '0';
    clearRow(app_, 6);
    if (homeChoice_ == 3) {
        writeAt(app_, 5, 1, "NEUTRAL VENUE");
    } else {
        // HOME TEAM fills columns 1 to 9 of this row, so starting at 11 leaves one space before
        // the name.
        writeAt(app_, 5, 11, upperCase(homeChoice_ == 1 ? m_.team1Name : m_.team2Name));
    }
}

void TestMatchSetup::setFirstInnings() {
    steps_.showMatchLineAndToss();
    fillInningsCards(m_, Program::kFivedays);
}

void TestMatchSetup::countMatch() {
    Status status = countMatchStart(app_.workspace, m_.teamFileName1, m_.teamFileName2);
    // A failed count only shows a notice; the match goes on without it.
    if (!status.isOk()) showNotice(app_, status.message(), kNoticeSeconds);
}

// The commentary transcript starts as a copy of the score transcript's header.
void TestMatchSetup::writeTranscriptHeaders() {
    // The header is written to the files by name and not through the Transcript objects, so both
    // are closed first.
    transcripts_.score.close();
    transcripts_.comm.close();
    steps_.writeTranscriptHeader(transcripts_.score.fileName(), transcripts_.comm.fileName());
}

void TestMatchSetup::chooseOpeners() {
    sendInOpeners(m_);
    chooseTestOpeningBowlers(app_, m_);
    // With firstBattingTeam at 2, team 1 is in the field, and under user control pickBowler runs
    // after the automatic choice. The bowling order is set last so that it lands on the card of
    // the bowler who finally opens.
    if (m_.firstBattingTeam == 2 && m_.userControl == 1) pickBowler(app_, m_, 1);
    m_.bowlerCard().bowlingOrder = 1;
}

// Reads the striker, non-striker and bowler cards, so it can run only after chooseOpeners.
void TestMatchSetup::showOpeningScreen() {
    app_.screen.clear();
    printCentred(app_, steps_.matchLine(" VS "), 4);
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

void TestMatchSetup::writePlayerType(std::string_view label, std::string_view type, int average) {
    // ScreenOut gives the screen the text output interface that tabToColumn works on, so the
    // averages line up at column 40 whatever the length of the type.
    ScreenOut out(app_.screen);
    out.write(label);
    out.write(type);
    tabToColumn(out, kAverageColumn);
    out.write("Average" + listed(static_cast<long>(average)));
    out.endLine();
}

}  // namespace

bool setUpTestMatch(App& app, MatchState& match, Transcripts& transcripts) {
    return TestMatchSetup(app, match, transcripts).run();
}

Status setUpTestMatch(App& app, MatchState& match, Transcripts& transcripts,
                      const MatchSetup& setup) {
    return TestMatchSetup(app, match, transcripts).runGiven(setup);
}

}  // namespace tv
