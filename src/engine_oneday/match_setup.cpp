/*
 * Takes a one-day match from its first question to the point where the first innings can start.
 * The setup is either asked for on the screen or taken whole from a MatchSetup, and both ways meet
 * in `begin`, which runs the toss, cards, match count, transcript headers and limits in one fixed
 * order. The steps share one MatchState, and each relies on what earlier ones put there. A setup
 * that is left or fails to load returns before `begin`, so no match is counted and no header is
 * written.
 */
#include "engine_oneday/match_setup.h"

#include <string_view>

#include "commentary/innings_cards.h"
#include "commentary/name_forms.h"
#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "match/resume_point.h"
#include "match/setup_steps.h"
#include "platform/random.h"
#include "stats/careers.h"

namespace tv {

namespace {

constexpr std::string_view kOversOutOfRange =
    "A ODI must be played with 25 to 50 overs for each innings";

constexpr int kOversRow = 10;
constexpr int kOversColumn = 10;
constexpr int kOversWidth = 2;
constexpr int kMessageRow = 23;
constexpr int kVenueNamesRow = 3;
constexpr int kPitchMenuRow = 7;
constexpr int kHeaderLineRow = 8;

// Holds only references to the caller's objects, and `steps_` works on the same match, so what the
// shared steps settle is at once visible here.
class OneDayMatchSetup {
  public:
    OneDayMatchSetup(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), m_(match), transcripts_(transcripts), steps_(app, match) {}

    bool run();
    Status runGiven(const MatchSetup& setup);
    // The same without the draws of the questions: the setup they settled.
    Status runSettled(const MatchSetup& setup);

  private:
    void begin();
    bool askOvers();
    void askFastMode();
    void fillFirstInningsCards();
    void countMatch();
    void writeTranscriptHeaders();
    void showHeaderLine();

    App& app_;
    MatchState& m_;
    Transcripts& transcripts_;
    SetupSteps steps_;
};

bool OneDayMatchSetup::run() {
    if (!askOvers()) return false;
    steps_.askControl();
    // The tests stop at the first failure, so team 2 is not asked for when team 1 was left, and
    // the two are compared only once both are chosen.
    if (!steps_.chooseTeamOne() || !steps_.chooseTeamTwo() || !steps_.teamsAreDistinct()) {
        return false;
    }
    askFastMode();
    if (!steps_.askVenue(kVenueNamesRow)) return false;
    steps_.askPitch(kPitchMenuRow);
    begin();
    return true;
}

Status OneDayMatchSetup::runGiven(const MatchSetup& setup) {
    // The draw the overs question takes each time it is shown.
    app_.reseed();
    return runSettled(setup);
}

Status OneDayMatchSetup::runSettled(const MatchSetup& setup) {
    // The length goes in as given; the test against kFewestOvers and kMostOvers belongs to
    // askOvers.
    m_.oversPerInnings = setup.length;
    if (Status loaded = steps_.loadSides(setup); !loaded.isOk()) return loaded;
    // Off is -1, not 0: the match loop tests for both 1 and -1, and a 0 would match neither, so
    // the cards after each over would not appear.
    m_.fastMode = setup.fastMode ? 1 : -1;
    steps_.choosePitch(setup.pitchKey);
    begin();
    return Status::ok();
}

// From the line-ups to the match header line, the same whether the screens or a batch set the
// match up.
void OneDayMatchSetup::begin() {
    announceSettledMatch(app_, m_, 3);
    steps_.showLineUps();
    // The toss decides who bats first, so it comes before the line that reports it and before the
    // innings cards are filled.
    steps_.toss();
    steps_.showMatchLineAndToss();
    fillFirstInningsCards();
    countMatch();
    writeTranscriptHeaders();
    // Must come before showHeaderLine, which prints the bowler's quota and the restriction overs
    // set here.
    oneDayLimits(m_);
    if (app_.showsScreen()) showHeaderLine();
}

bool OneDayMatchSetup::askOvers() {
    app_.screen.clear();
    drawTitleBox(app_);
    for (;;) {
        clearRow(app_, kOversRow);
        app_.reseed();
        writeAt(app_, kOversRow, 1, "Overs: ");
        app_.screen.newLine();
        m_.oversPerInnings = numberEntry(app_, kOversRow, kOversColumn, kOversWidth, 0).value;
        // An entry of 0 leaves the setup; other values outside the range bring the question back.
        if (m_.oversPerInnings == 0) return false;
        if (m_.oversPerInnings >= kFewestOvers && m_.oversPerInnings <= kMostOvers) return true;
        // The loop clears only the overs row, so this message stays in view while the question is
        // asked again.
        printCentred(app_, kOversOutOfRange, kMessageRow);
    }
}

void OneDayMatchSetup::askFastMode() {
    app_.screen.clear();
    writeAt(app_, 1, 1, "Do you want to play in FAST mode");
    m_.fastMode = askYesNo(app_) == 1 ? 1 : -1;
}

void OneDayMatchSetup::fillFirstInningsCards() {
    fillInningsCards(m_, app_.program);
}

void OneDayMatchSetup::countMatch() {
    // A failed count is only shown as a notice, and the match goes on.
    Status status = countMatchStart(app_.workspace, m_.teamFileName1, m_.teamFileName2);
    if (!status.isOk()) showNotice(app_, status.message(), kNoticeSeconds);
}

// The commentary transcript starts as a copy of the score transcript's header.
void OneDayMatchSetup::writeTranscriptHeaders() {
    // The header step works with file names instead of these open transcripts, so both are closed
    // first.
    transcripts_.score.close();
    transcripts_.comm.close();
    steps_.writeTranscriptHeader(transcripts_.score.fileName(), transcripts_.comm.fileName());
}

void OneDayMatchSetup::showHeaderLine() {
    // The quota is kept in balls and is a whole number of overs, so dividing by 6 loses nothing.
    writeAt(app_, kHeaderLineRow, 1,
            bare(long{m_.oversPerInnings}) +
                "Over Match   Max overs/bowler:" + listed(long{m_.bowlerQuota / 6}) +
                "   Field Restr:" + listed(long{m_.restrictionOvers}) + "ovrs");
}

}  // namespace

bool setUpOneDayMatch(App& app, MatchState& match, Transcripts& transcripts) {
    return OneDayMatchSetup(app, match, transcripts).run();
}

Status setUpOneDayMatch(App& app, MatchState& match, Transcripts& transcripts,
                        const MatchSetup& setup) {
    return OneDayMatchSetup(app, match, transcripts).runGiven(setup);
}

Status setUpSettledOneDayMatch(App& app, MatchState& match, Transcripts& transcripts,
                               const MatchSetup& settled) {
    return OneDayMatchSetup(app, match, transcripts).runSettled(settled);
}

void oneDayLimits(MatchState& match) {
    const int overs = match.oversPerInnings;
    match.inningsBalls = 6 * overs;
    // Rounds to whole overs first and turns them into balls afterwards, so a quota never ends
    // within an over: 33 overs give 6.6, rounded to 7, which is 42 balls.
    match.bowlerQuota = 6 * Random::nearest(2.0 * overs / 10.0);
    // Multiplying before the whole-number division keeps the precision: 35 overs give 105 / 10 =
    // 10, while dividing first would give 9.
    match.restrictionOvers = 3 * overs / 10;
}

std::string oneDayMatchLine(const MatchState& match) {
    return matchLine(match, " VS ");
}

}  // namespace tv
