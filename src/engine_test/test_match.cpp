#include "engine_test/test_match.h"

#include <stdexcept>
#include <utility>

#include "commentary/bowler_selection.h"
#include "commentary/commentary.h"
#include "commentary/scorecards.h"
#include "commentary/transcript.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "engine_test/delivery_model.h"
#include "engine_test/dismissals.h"
#include "engine_test/innings_transitions.h"
#include "engine_test/match_clock.h"
#include "engine_test/match_result.h"
#include "engine_test/match_setup.h"
#include "engine_test/scoreboard.h"
#include "match/ball_play.h"
#include "match/match_end.h"
#include "match/match_odds.h"
#include "match/pitch.h"

namespace tv {

namespace {

// One Test match from the first ball to the last: the ball, over and innings loops.
class TestMatchPlay {
  public:
    TestMatchPlay(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), m_(match), transcripts_(transcripts) {}

    void askFastMode();
    // An innings from its start: the ball, over and innings loops.
    void playInnings() {
        startInnings();
        playRestOfInnings();
    }
    // The innings up to its first ball.
    void startInnings();
    // The innings from the ball about to be bowled to its end.
    void playRestOfInnings();

  private:
    // Plays one legal ball; false when the innings ended during it (all out, or a quit).
    bool playBall();
    // One delivery up to its booking; false when the user has just quit.
    bool bowlDelivery();
    void actOnPendingKey();
    void offerUserDeclaration();
    void endOver();
    bool inningsContinues() const;
    void changeEnds() { std::swap(m_.striker, m_.nonStriker); }
    // The odds asked for with O, between two balls.
    void showOddsIfAsked();

    App& app_;
    MatchState& m_;
    Transcripts& transcripts_;
    bool oddsAsked_ = false;
};

void TestMatchPlay::askFastMode() {
    writeAt(app_, 22, 1, "Do you want to play in FAST mode");
    m_.fastMode = askYesNo(app_) == 1 ? 1 : -1;
    app_.screen.newLine();
    app_.screen.clear();
}

void TestMatchPlay::startInnings() {
    m_.ballsInInnings = 0;
    if (m_.innings < 4) m_.target = 0;
    m_.inningsOver = -1;
    app_.reseed();
    if (app_.showsScreen()) {
        app_.screen.locate(1, 1);
        drawTitleBox(app_);
    }
}

void TestMatchPlay::playRestOfInnings() {
    do {
        showOddsIfAsked();
    } while (playBall() && inningsContinues());
}

void TestMatchPlay::showOddsIfAsked() {
    if (!oddsAsked_) return;
    oddsAsked_ = false;
    showOddsDuringPlay(app_, m_, continueTestMatch);
}

bool TestMatchPlay::playBall() {
    ++m_.ballsInInnings;
    m_.ballInPlay = true;
    ++m_.matchClock;
    int ballOfOver = m_.ballsInInnings % 6;
    m_.commentaryRow = ballOfOver == 0 ? 13 : ballOfOver + 7;
    do {
        app_.reseed();
        if (app_.showsScreen()) showBatsmenAndBowler(app_, m_);
        if (!bowlDelivery()) {
            // The user quit before this ball was bowled: it counts on no card and no clock.
            --m_.ballsInInnings;
            --m_.matchClock;
            return false;
        }
        commentOnMilestones(app_, m_, transcripts_);
        if (m_.outcome != outcomes::kWicket) ++m_.strikerCard().balls;
        bookRuns(m_);
        if (m_.outcome.starts_with(outcomes::kWicket) && takeWicket(app_, m_, transcripts_)) {
            return false;
        }
        updateScoreboard(app_, m_);
    } while (m_.outcome == outcomes::kWide);
    checkRain(app_, m_, transcripts_);
    ++m_.bowlerCard().balls;
    m_.ballInPlay = false;
    updateScoreboard(app_, m_);
    if (m_.ballsInInnings % 6 == 0) endOver();
    return true;
}

bool TestMatchPlay::bowlDelivery() {
    for (;;) {
        m_.outcome.clear();
        decideDelivery(app_, m_);
        m_.previousOutcome = m_.outcome;
        actOnPendingKey();
        if (m_.quitRequested == 1) return false;
        offerUserDeclaration();
        if (app_.showsScreen()) showBallLine(app_, m_);
        commentOnEvent(app_, m_, transcripts_, events::kDelivery);
        pauseAfterBall(app_, m_);
        m_.pendingKey = app_.keyboard.pollKeyInPlay();
        considerDeclaration(app_, m_);
        BowlingCard& bowler = m_.bowlerCard();
        if (m_.outcome == outcomes::kWide) {
            ++m_.wideExtras;
            ++bowler.wides;
            ++bowler.runs;
        }
        if (m_.outcome != outcomes::kNoBall) return true;
        ++m_.noBallExtras;
        ++bowler.noBalls;
        ++bowler.runs;
    }
}

// Keys are acted on at the delivery after they were pressed, after its outcome has been drawn,
// so that the control keys override it.
void TestMatchPlay::actOnPendingKey() {
    const std::string& key = m_.pendingKey;
    if (key.size() != 1 || actOnSharedKey(app_, m_, key[0])) return;
    switch (key[0]) {
        case 'S':
        case 's':
            showBattingCard(app_, m_);
            break;
        case 5:
            changeEnds();
            m_.setOutcome(outcomes::kWicket);
            break;
        case 18:
            m_.rainForced = true;
            break;
        // Shown once the ball is over: the odds are worked out from between two balls.
        case 'O':
        case 'o':
            oddsAsked_ = app_.showsScreen();
            break;
        default:
            break;
    }
}

void TestMatchPlay::offerUserDeclaration() {
    if (m_.pendingKey != "d" || !m_.teamOneBatting() || m_.userControl != 1) return;
    writeAt(app_, 23, 27, "Declare Innings ");
    if (askYesNo(app_) == 1) m_.declared = 1;
    clearRow(app_, 23);
}

void TestMatchPlay::endOver() {
    commentOnEvent(app_, m_, transcripts_, events::kEndOfOver);
    changeEnds();
    if (app_.showsScreen()) {
        for (int row = 7; row <= 13; ++row)
            clearRow(app_, row);
    }
    // Byes and leg byes count against the total, so they spoil a maiden.
    if (m_.total() == m_.totalAtOverStart) ++m_.bowlerCard().maidens;
    m_.totalAtOverStart = m_.total();
    app_.reseed();
    // The close of play's lines reach below the rows an over end clears: the next day starts
    // on a clean screen.
    if (checkBreaks(app_, m_) && app_.showsScreen()) app_.screen.clear();
    chooseNextBowler(app_, m_);
    m_.storeInningsTotal();
    // Known before the cards, so that no bowler is offered for an over that will not be bowled.
    if (m_.matchDays * kUnitsPerDay < m_.matchClock) m_.timeExpired = 1;
    // An innings that ends with the over keeps its last bowler, as his figures close it.
    if (!inningsContinues()) m_.bowler = m_.lastOverBowler;
    if (m_.fastMode != 1) showBattingCard(app_, m_);
    updateScoreboard(app_, m_);
}

bool TestMatchPlay::inningsContinues() const {
    if (m_.declared == 1 || m_.timeExpired == 1 || m_.quitRequested == 1) return false;
    return !(m_.innings == 4 && m_.total() > m_.target);
}

// From the end of the innings in play to the result.
MatchEnd playOnToTheResult(App& app, MatchState& match, Transcripts& transcripts,
                           TestMatchPlay& play) {
    while (endInnings(app, match, transcripts))
        play.playInnings();
    return closeMatch(app, match, transcripts);
}

MatchEnd playFromFirstBall(App& app, MatchState& match, Transcripts& transcripts) {
    TestMatchPlay play(app, match, transcripts);
    play.playInnings();
    return playOnToTheResult(app, match, transcripts, play);
}

// From the question of fast mode to the end of the program, once the setup has been settled.
[[noreturn]] void playSettledMatch(App& app, MatchState& match, Transcripts& transcripts) {
    TestMatchPlay(app, match, transcripts).askFastMode();
    const MatchEnd end = playFromFirstBall(app, match, transcripts);
    endProgramAfterMatch(app, transcripts.score.fileName(), end.played);
}

}  // namespace

namespace {

// A match from a setup given whole, with no question asked, up to its first innings.
void setUpWholeMatch(App& app, MatchState& match, Transcripts& transcripts,
                     const MatchSetup& setup) {
    app.reseed();
    applyRandomPitch(app, match);
    if (Status status = setUpTestMatch(app, match, transcripts, setup); !status.isOk())
        throw std::runtime_error(status.message());
    match.wickets = 0;
    match.fastMode = setup.fastMode ? 1 : -1;
}

}  // namespace

MatchState testMatchAtFirstBall(App& app, const MatchSetup& setup) {
    MatchState match;
    Transcripts transcripts(app);
    setUpWholeMatch(app, match, transcripts, setup);
    TestMatchPlay(app, match, transcripts).startInnings();
    return match;
}

MatchEnd playTestMatch(App& app, const MatchSetup& setup) {
    MatchState match;
    Transcripts transcripts(app);
    setUpWholeMatch(app, match, transcripts, setup);
    if (app.showsScreen()) app.screen.clear();
    return playFromFirstBall(app, match, transcripts);
}

void playTestMatch(App& app, int matchDays, const std::string& team1Code,
                   const std::string& team2Code, const std::string& venue) {
    MatchState match;
    Transcripts transcripts(app);
    app.reseed();
    applyRandomPitch(app, match);
    match.matchDays = matchDays;
    match.teamFileName1 = team1Code;
    match.teamFileName2 = team2Code;
    match.venue = venue;
    const bool ready = setUpTestMatch(app, match, transcripts);
    match.wickets = 0;
    if (!ready) return;
    playSettledMatch(app, match, transcripts);
}

MatchResult continueTestMatch(App& app, MatchState match) {
    Transcripts transcripts(app);
    TestMatchPlay play(app, match, transcripts);
    play.playRestOfInnings();
    playOnToTheResult(app, match, transcripts, play);
    return testMatchResult(match);
}

void resumeTestMatch(App& app, const MatchSetup& settled) {
    MatchState match;
    Transcripts transcripts(app);
    if (Status status = setUpTestMatch(app, match, transcripts, settled); !status.isOk())
        throw std::runtime_error(status.message());
    match.wickets = 0;
    playSettledMatch(app, match, transcripts);
}

}  // namespace tv
