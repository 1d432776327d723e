#include "engine_oneday/one_day_match.h"

#include <stdexcept>
#include <utility>

#include "commentary/bowler_selection.h"
#include "commentary/commentary.h"
#include "commentary/innings_card.h"
#include "commentary/innings_cards.h"
#include "commentary/name_forms.h"
#include "commentary/scorecards.h"
#include "commentary/transcript.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "engine_oneday/bowler_rotation.h"
#include "engine_oneday/delivery_model.h"
#include "engine_oneday/dismissals.h"
#include "engine_oneday/match_result.h"
#include "engine_oneday/match_setup.h"
#include "engine_oneday/scoreboard.h"
#include "match/ball_play.h"
#include "match/innings_cards.h"
#include "match/match_end.h"
#include "match/match_odds.h"
#include "match/scoreboard_frame.h"
#include "stats/careers.h"

namespace tv {

namespace {

constexpr int kGraphEvery = 15;

// One limited-overs match from the first ball to the last: the ball, over and innings loops.
class OneDayMatchPlay {
  public:
    OneDayMatchPlay(App& app, MatchState& match, Transcripts& transcripts)
        : app_(app), m_(match), transcripts_(transcripts) {}

    // An innings from its start: the ball, over and innings loops.
    void playInnings() {
        startInnings();
        playRestOfInnings();
    }
    // The innings up to its first ball.
    void startInnings();
    // The innings from the ball about to be bowled to its end.
    void playRestOfInnings();
    // The close of an innings; true when the second innings is to follow.
    bool endInnings();

  private:
    void showInningsScreen();
    void writeOpenerLines(ScreenOut& out, std::string_view label, const BattingCard& card);
    // Plays one legal ball; false when the innings ended during it.
    bool playBall();
    enum class Delivery { kBowled, kQuit, kMatchWon };
    // One delivery up to the end of its roll loop, no balls bowled again included.
    Delivery bowlDelivery();
    void actOnKey(const std::string& key);
    void endOver();
    void showCards();
    bool chaseWon() const { return m_.innings == 2 && m_.total() > m_.target; }
    bool lastBallBowled() const { return m_.ballsInInnings == m_.inningsBalls; }
    int completedOvers() const { return m_.ballsInInnings / 6; }
    void changeEnds() { std::swap(m_.striker, m_.nonStriker); }
    void recordFirstInningsScore();
    void setUpSecondInnings();
    void resetInnings();
    // The odds asked for with O, between two balls.
    void showOddsIfAsked();

    App& app_;
    MatchState& m_;
    Transcripts& transcripts_;
    bool oddsAsked_ = false;
};

void OneDayMatchPlay::writeOpenerLines(ScreenOut& out, std::string_view label,
                                       const BattingCard& card) {
    out.write(std::string(label) + card.name);
    out.endLine();
    out.write("Bat Type: " + card.batType);
    tabToColumn(out, 40);
    out.write("Average" + listed(long{card.average}));
    out.endLine();
}

void OneDayMatchPlay::showInningsScreen() {
    app_.screen.clear();
    printCentred(app_, oneDayMatchLine(m_), 4);
    if (m_.innings == 1) {
        writeAt(app_, 7, 1, upperCase(m_.tossText));
    } else {
        writeAt(app_, 8, 1,
                upperCase(m_.fieldingTeamName) + "  " + m_.lastInningsScore + "    " +
                    m_.lastInningsOvers + " overs");
    }
    app_.screen.locate(10, 1);
    ScreenOut out(app_.screen);
    out.write(upperCase(m_.battingTeamName) + "  Opening Batsmen");
    out.endLine();
    writeOpenerLines(out, "Striker: ", m_.strikerCard());
    out.endLine();
    writeOpenerLines(out, "Non-Striker: ", m_.nonStrikerCard());
    out.endLine();
    out.endLine();
    out.write(upperCase(m_.fieldingTeamName) + "  Opening Bowler");
    out.endLine();
    const BowlingCard& bowler = m_.bowlerCard();
    out.write("Bowler: " + bowler.name);
    out.endLine();
    out.write("Bowl Type: " + bowler.bowlType);
    tabToColumn(out, 40);
    out.write("Average" + listed(long{bowler.average}));
    out.endLine();
    app_.pause(4);
}

void OneDayMatchPlay::startInnings() {
    chooseOpeningBowlers(app_, m_);
    m_.wickets = 0;
    // The innings is under way from here: the user chooses its opening bowler as he chooses the
    // bowler of every other over, in the second innings as in the first.
    m_.inningsOver = -1;
    if (m_.userControl == 1 && !m_.teamOneBatting()) pickBowler(app_, m_, 1);
    m_.bowlerCard().bowlingOrder = 1;
    if (app_.showsScreen()) {
        showInningsScreen();
        app_.screen.clear();
    }
    m_.ballsInInnings = 0;
    app_.reseed();
    if (app_.showsScreen()) {
        app_.screen.locate(1, 1);
        drawTitleBox(app_);
    }
}

void OneDayMatchPlay::playRestOfInnings() {
    do {
        showOddsIfAsked();
    } while (playBall() && !chaseWon() && !lastBallBowled());
}

void OneDayMatchPlay::showOddsIfAsked() {
    if (!oddsAsked_) return;
    oddsAsked_ = false;
    showOddsDuringPlay(app_, m_, continueOneDayMatch);
}

bool OneDayMatchPlay::playBall() {
    ++m_.ballsInInnings;
    m_.ballInPlay = true;
    const int ballOfOver = m_.ballsInInnings % 6;
    m_.commentaryRow = ballOfOver == 0 ? 13 : ballOfOver + 7;
    do {
        app_.reseed();
        if (app_.showsScreen()) showBatsmenAndBowler(app_, m_);
        const Delivery delivery = bowlDelivery();
        if (delivery != Delivery::kBowled) {
            // Neither the ball the user quit on nor one whose no ball won the match was bowled.
            --m_.ballsInInnings;
            if (delivery == Delivery::kMatchWon) updateOneDayScoreboard(app_, m_);
            return false;
        }
        commentOnMilestones(app_, m_, transcripts_);
        ++m_.strikerCard().balls;
        bookRuns(m_);
        if (m_.outcome.starts_with(outcomes::kWicket) && takeOneDayWicket(app_, m_, transcripts_)) {
            return false;
        }
        updateOneDayScoreboard(app_, m_);
        if (m_.outcome == outcomes::kWide && chaseWon()) {
            // A wide that passes the target wins the match before the ball is bowled again.
            --m_.ballsInInnings;
            return false;
        }
    } while (m_.outcome == outcomes::kWide);
    ++m_.bowlerCard().balls;
    m_.ballInPlay = false;
    updateOneDayScoreboard(app_, m_);
    if (m_.ballsInInnings % 6 == 0) endOver();
    return true;
}

OneDayMatchPlay::Delivery OneDayMatchPlay::bowlDelivery() {
    for (;;) {
        m_.outcome.clear();
        decideOneDayDelivery(app_, m_);
        actOnKey(app_.keyboard.pollKeyInPlay());
        // The delivery after a no ball cannot take a wicket.
        if (m_.previousOutcome == outcomes::kNoBall && m_.outcome == outcomes::kWicket) {
            m_.setOutcome(outcomes::kNoRun);
        }
        m_.previousOutcome = m_.outcome;
        if (app_.showsScreen()) showBallLine(app_, m_);
        commentOnEvent(app_, m_, transcripts_, events::kDelivery);
        pauseAfterBall(app_, m_);
        if (m_.quitRequested == 1) return Delivery::kQuit;
        BowlingCard& bowler = m_.bowlerCard();
        if (m_.outcome == outcomes::kWide) {
            ++m_.wideExtras;
            ++bowler.wides;
            ++bowler.runs;
        }
        if (m_.outcome != outcomes::kNoBall) return Delivery::kBowled;
        ++m_.noBallExtras;
        ++bowler.noBalls;
        ++bowler.runs;
        if (chaseWon()) return Delivery::kMatchWon;
    }
}

void OneDayMatchPlay::actOnKey(const std::string& key) {
    if (key.size() != 1 || actOnSharedKey(app_, m_, key[0])) return;
    switch (key[0]) {
        case 'P':
        case 'p':
            showPartnerships(app_, m_);
            break;
        case 'S':
        case 's':
            showCards();
            break;
        case 'G':
        case 'g':
            showOverGraph(app_, m_);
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

void OneDayMatchPlay::showCards() {
    showBattingCard(app_, m_);
    updateOneDayScoreboard(app_, m_);
}

void OneDayMatchPlay::endOver() {
    const auto over = static_cast<std::size_t>(completedOvers());
    commentOnEvent(app_, m_, transcripts_, events::kEndOfOver);
    m_.totalAfterOver[over] = m_.total();
    m_.runsInOver[over] = m_.totalAfterOver[over] - m_.totalAfterOver[over - 1];
    m_.totalAtLastOver = m_.total();
    if (completedOvers() == m_.restrictionOvers && app_.showsScreen()) {
        printCentred(app_, "The fielding restrictions are now off", 23);
        if (m_.fastMode != 1) app_.pause(1);
        clearRow(app_, 23);
    }
    changeEnds();
    if (app_.showsScreen()) {
        for (int row = 7; row <= 13; ++row)
            clearRow(app_, row);
    }
    if (lastBallBowled() || (completedOvers() % kGraphEvery == 0 && m_.fastMode == -1)) {
        showOverGraph(app_, m_);
    }
    // Byes, leg byes, wides and no balls all count against the bowler's maiden.
    if (m_.runsInOver[over] == 0) ++m_.bowlerCard().maidens;
    app_.reseed();
    if (!lastBallBowled()) {
        const int next = chooseNextOneDayBowler(app_, m_);
        m_.lastOverBowler = m_.bowler;
        m_.bowler = bowlerForNextOver(m_, next);
        if (chaseWon()) {
            // The match is over: the bowler and batsmen stand as they were at the last ball.
            m_.bowler = m_.lastOverBowler;
            changeEnds();
        } else if (m_.fastMode == 1) {
            placeInBowlingOrder(m_, m_.bowler);
        }
    } else {
        changeEnds();
    }
    if (m_.fastMode == -1) {
        showCards();
    } else if (app_.showsScreen()) {
        app_.screen.clear();
    }
}

bool OneDayMatchPlay::endInnings() {
    m_.inningsOver = 1;
    m_.inningsEndPause = 1;
    const auto overs = static_cast<std::size_t>(completedOvers());
    m_.runsInOver[overs + 1] = m_.total() - m_.totalAfterOver[overs];
    if (m_.quitRequested != 1) {
        showOverGraph(app_, m_);
        showCards();
        awardMatchPoints(m_);
    }
    updateOversText(m_);
    m_.resultText = oneDayResultText(m_);
    updateCareers(app_.workspace, app_.program, m_, m_.teamFileName1, m_.teamFileName2,
                  m_.resultText);
    writeInningsCard(app_, m_, transcripts_);
    if (m_.quitRequested == 1 || m_.innings == 2) return false;
    setUpSecondInnings();
    return true;
}

void OneDayMatchPlay::recordFirstInningsScore() {
    const bool allOut = m_.wickets >= kAllOut;
    const std::string total = signedForm(long{m_.total()});
    const std::string lead = m_.runsOffBat < 100 ? " " : "";
    m_.lastInningsScore =
        allOut ? lead + "   " + total : lead + total + "/" + bare(long{m_.wickets});
    m_.lastInningsOvers = m_.oversText();
}

void OneDayMatchPlay::setUpSecondInnings() {
    m_.target = m_.total();
    recordFirstInningsScore();
    m_.innings = 2;
    fillInningsCards(m_, app_.program);
    for (std::size_t w = 1; w <= 10; ++w)
        m_.partnerships[w] = Partnership{};
    resetInnings();
    if (app_.showsScreen()) app_.screen.clear();
    app_.reseed();
    sendInOpeners(m_);
    m_.keeper = 0;
}

// The cards are already fresh from the team sheets; the figures of the innings start again.
void OneDayMatchPlay::resetInnings() {
    clearInningsFigures(m_);
    m_.totalAtLastOver = 0;
    m_.bowler = 0;
    m_.totalAfterOver.fill(0);
    m_.runsInOver.fill(0);
    m_.fallOfWicket.fill("");
    m_.fallOfWicketBall.fill(0);
}

void prepareMatch(MatchState& match) {
    match.fastMode = -1;
    match.slowMode = -1;
    match.target = kNoTarget;
    match.innings = 1;
    match.wickets = 0;
}

// From the end of the innings in play to the result.
MatchEnd playOnToTheResult(App& app, MatchState& match, Transcripts& transcripts,
                           OneDayMatchPlay& play) {
    while (play.endInnings())
        play.playInnings();
    if (match.quitRequested != 1) {
        showBattingCard(app, match);
        updateOneDayScoreboard(app, match);
    }
    return closeOneDayMatch(app, match, transcripts);
}

void sendInOpeningPair(MatchState& match) {
    match.bowler = 1;
    sendInOpeners(match);
}

MatchEnd playFromFirstBall(App& app, MatchState& match, Transcripts& transcripts) {
    sendInOpeningPair(match);
    OneDayMatchPlay play(app, match, transcripts);
    play.playInnings();
    return playOnToTheResult(app, match, transcripts, play);
}

// From the first ball to the end of the program, on the screen.
[[noreturn]] void playToTheEnd(App& app, MatchState& match, Transcripts& transcripts) {
    const MatchEnd end = playFromFirstBall(app, match, transcripts);
    endProgramAfterMatch(app, transcripts.score.fileName(), end.played);
}

}  // namespace

void playOneDayMatch(App& app) {
    MatchState match;
    Transcripts transcripts(app);
    prepareMatch(match);
    if (!setUpOneDayMatch(app, match, transcripts)) return;
    playToTheEnd(app, match, transcripts);
}

void resumeOneDayMatch(App& app, const MatchSetup& settled) {
    MatchState match;
    Transcripts transcripts(app);
    prepareMatch(match);
    if (Status status = setUpSettledOneDayMatch(app, match, transcripts, settled); !status.isOk())
        throw std::runtime_error(status.message());
    playToTheEnd(app, match, transcripts);
}

MatchResult continueOneDayMatch(App& app, MatchState match) {
    Transcripts transcripts(app);
    OneDayMatchPlay play(app, match, transcripts);
    play.playRestOfInnings();
    playOnToTheResult(app, match, transcripts, play);
    return oneDayMatchResult(match);
}

namespace {

// A match from a setup given whole, with no question asked, up to its first innings.
void setUpWholeMatch(App& app, MatchState& match, Transcripts& transcripts,
                     const MatchSetup& setup) {
    prepareMatch(match);
    if (Status status = setUpOneDayMatch(app, match, transcripts, setup); !status.isOk())
        throw std::runtime_error(status.message());
}

}  // namespace

MatchState oneDayMatchAtFirstBall(App& app, const MatchSetup& setup) {
    MatchState match;
    Transcripts transcripts(app);
    setUpWholeMatch(app, match, transcripts, setup);
    sendInOpeningPair(match);
    OneDayMatchPlay(app, match, transcripts).startInnings();
    return match;
}

MatchEnd playOneDayMatch(App& app, const MatchSetup& setup) {
    MatchState match;
    Transcripts transcripts(app);
    setUpWholeMatch(app, match, transcripts, setup);
    return playFromFirstBall(app, match, transcripts);
}

}  // namespace tv
