/*
 * Turns the outcome code held in the match state into screen rows, booked runs and mode changes. A
 * key can replace the code through actOnSharedKey, so in a Test match that runs before
 * showBallLine words it and bookRuns adds it to the cards; all of them then tell of the same ball.
 * The drawing functions gather a row in a PlayRow and leave the match unchanged, while the booking
 * and key functions alter it.
 */
#include "match/ball_play.h"

#include <array>
#include <cstring>
#include <utility>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "match/keys_page.h"

namespace tv {

namespace {

void changeEnds(MatchState& match) {
    std::swap(match.striker, match.nonStriker);
}

// A row of play gathered in place and written in one piece after the row is cleared: writing
// the pieces one after the other leaves the screen just the same, at a call each.
class PlayRow {
  public:
    PlayRow& put(std::string_view text) {
        // length_ never passes kRoom, so this subtraction cannot wrap; text beyond the room left
        // is dropped.
        text = text.substr(0, kRoom - length_);
        std::memcpy(chars_ + length_, text.data(), text.size());
        length_ += text.size();
        return *this;
    }
    // Cut to the width or padded with blanks, as fixedWidth makes it.
    PlayRow& putFixed(std::string_view text, std::size_t width) {
        put(text.substr(0, width));
        // Taking the smaller of size and width keeps the unsigned difference from wrapping: a name
        // of 14 characters in a width of 20 gets 6 blanks, one of 25 is cut to 20 and gets none.
        return blanks(width - std::min(text.size(), width));
    }
    void show(App& app, int row) const {
        clearRow(app, row);
        writeAt(app, row, 1, std::string_view(chars_, length_));
    }

  private:
    PlayRow& blanks(std::size_t count) {
        count = std::min(count, kRoom - length_);
        std::memset(chars_ + length_, ' ', count);
        length_ += count;
        return *this;
    }
    // Wider than any row of play: the names and styles are cut to their columns.
    static constexpr std::size_t kRoom = 160;
    // Left uninitialised: only the first length_ characters have been written, and show reads no
    // further.
    char chars_[kRoom];
    std::size_t length_ = 0;
};

// Both labels are 13 characters long, so with two columns of 20 and three blanks the runs start at
// column 57 on either row.
void writePlayerLine(App& app, int row, std::string_view label, const BattingCard& card) {
    PlayRow line;
    line.put(label).putFixed(card.name, 20).putFixed(card.batType, 20).put("   ");
    line.put(wholePicture(card.runs, 3)).put(" (").put(bareForm(card.balls)).put(")");
    line.show(app, row);
}

}  // namespace

std::string_view outcomeWords(const std::string& outcome) {
    static const std::array<std::pair<std::string_view, std::string_view>, 12> kWords = {{
        {"0", ", no run"},
        {"1", ", one run"},
        {"2", ", two runs"},
        {"3", ", three runs"},
        {"4", ", FOUR"},
        {"6", ", SIX"},
        {"L", ", legbye"},
        {"1B", ", 1 bye"},
        {"4B", ", 4 byes"},
        {"N", ", no ball"},
        {"D", ", wide"},
        {"W", ", OUT"},
    }};
    // The whole code must match, so "1B" is not taken for "1", and a "W" with more text after it
    // finds no words.
    for (const auto& [code, words] : kWords) {
        if (code == outcome) return words;
    }
    return {};
}

int leadingRuns(const std::string& outcome) {
    int runs = 0;
    for (char c : outcome) {
        if (c < '0' || c > '9') break;
        runs = runs * 10 + (c - '0');
    }
    return runs;
}

int batsmanRuns(const std::string& outcome) {
    // Whole codes are compared before any digit is read, because four byes also start with a 4
    // that leadingRuns would count.
    const bool offTheBat = outcome == outcomes::kOne || outcome == outcomes::kTwo ||
                           outcome == outcomes::kThree || outcome == outcomes::kFour ||
                           outcome == outcomes::kSix;
    return offTheBat ? leadingRuns(outcome) : 0;
}

void showBatsmenAndBowler(App& app, const MatchState& match) {
    writePlayerLine(app, 20, "Striker:     ", match.strikerCard());
    writePlayerLine(app, 21, "Non Striker: ", match.nonStrikerCard());
    const BowlingCard& bowler = match.bowlerCard();
    PlayRow line;
    line.put("Bowler:      ").putFixed(bowler.name, 20).putFixed(bowler.bowlType, 22);
    line.put(oversForm(bowler.balls)).put(" Ovrs ").put(bareForm(bowler.wickets)).put("/");
    line.put(bareForm(bowler.runs)).show(app, 22);
}

// A delivery bowled again keeps its ball number and row, since ballsInInnings does not advance for
// it; its line therefore replaces that of the wide or no ball.
void showBallLine(App& app, const MatchState& match) {
    const BowlingCard& bowler = match.bowlingCards[static_cast<std::size_t>(match.bowler)];
    const BattingCard& striker = match.battingCards[static_cast<std::size_t>(match.striker)];
    PlayRow line;
    line.put(ballNumberForm(match.ballsInInnings)).put("  ").put(trimRight(bowler.shortName));
    line.put(" to ").put(trimRight(striker.shortName)).put(outcomeWords(match.outcome));
    if (match.outcome == outcomes::kWide || match.outcome == outcomes::kNoBall) line.put(", ");
    line.show(app, match.commentaryRow);
}

// The cards are picked before any change of ends, so the runs go to the batsman who faced. Byes
// and leg byes reach the extras but not the bowler's figures. A dot ball, wide or wicket matches
// no branch and books nothing here; the Test engine books the wide's run itself, in bowlDelivery.
void bookRuns(MatchState& match) {
    BattingCard& striker = match.strikerCard();
    BowlingCard& bowler = match.bowlerCard();
    auto offTheBat = [&](int runs) {
        match.runsOffBat += runs;
        striker.runs += runs;
        bowler.runs += runs;
    };
    const std::string& outcome = match.outcome;
    if (outcome == outcomes::kLegBye) {
        ++match.legByeExtras;
        changeEnds(match);
    } else if (outcome == outcomes::kOne) {
        offTheBat(1);
        changeEnds(match);
    } else if (outcome == outcomes::kTwo) {
        offTheBat(2);
    } else if (outcome == outcomes::kThree) {
        offTheBat(3);
        changeEnds(match);
    } else if (outcome == outcomes::kFour) {
        offTheBat(4);
        ++striker.fours;
    } else if (outcome == outcomes::kSix) {
        offTheBat(6);
        ++striker.sixes;
    } else if (outcome == outcomes::kOneBye) {
        ++match.byeExtras;
        changeEnds(match);
    } else if (outcome == outcomes::kFourByes) {
        match.byeExtras += 4;
    }
}

void pauseAfterBall(App& app, const MatchState& match) {
    // The two pauses add up: slow mode waits 1 + 1 = 2 seconds a delivery in a Test match and 1 +
    // 2 = 3 in a one-day match.
    if (match.fastMode != 1) app.pause(1);
    if (match.slowMode == 1) app.pause(app.isFivedays() ? 1 : 2);
}

bool inningsDecided(const App& app, const MatchState& match) {
    const int lastInnings = app.isFivedays() ? 4 : 2;
    // Drawing level is not enough: with a target of 250, a total of 250 plays on and 251 ends it.
    // The Test loop's inningsContinues makes the same comparison, so the two must change together.
    if (match.innings == lastInnings && match.total() > match.target) return true;
    if (app.isFivedays()) return match.declared == 1 || match.timeExpired == 1;
    return match.ballsInInnings >= 6 * match.oversPerInnings;
}

// A true result says only that the key was taken, not that the outcome changed; a caller must look
// at quitRequested itself after ESC.
bool actOnSharedKey(App& app, MatchState& match, char key) {
    switch (key) {
        case 'F':
        case 'f':
            // Any value but -1 counts as on, so the first press then turns the mode off. Turning
            // one mode on turns the other off, but turning it off leaves the other as it was.
            if (match.fastMode != -1) {
                match.fastMode = -1;
            } else {
                match.fastMode = 1;
                match.slowMode = -1;
            }
            return true;
        case 'L':
        case 'l':
            if (match.slowMode != -1) {
                match.slowMode = -1;
            } else {
                match.slowMode = 1;
                match.fastMode = -1;
            }
            return true;
        case 23:
            match.setOutcome(outcomes::kWicket);
            return true;
        case 30:
            match.setOutcome(outcomes::kSix);
            return true;
        case 31:
            match.setOutcome(outcomes::kFour);
            return true;
        case 27:
            confirmQuit(app, match.quitRequested);
            return true;
        case '?':
            showKeysPageDuringPlay(app);
            return true;
        default:
            return false;
    }
}

}  // namespace tv
