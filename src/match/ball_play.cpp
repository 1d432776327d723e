#include "match/ball_play.h"

#include <array>
#include <utility>

#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"

namespace tv {

namespace {

void changeEnds(MatchState& match) {
    std::swap(match.striker, match.nonStriker);
}

void writePlayerLine(App& app, int row, std::string_view label, const BattingCard& card) {
    clearRow(app, row);
    writeAt(app, row, 1, label);
    writeFixedWidth(app, card.name, 20);
    writeFixedWidth(app, card.batType, 20);
    app.screen.write("   ");
    app.screen.write(picture(card.runs, "###"));
    app.screen.write(" (");
    app.screen.write(bare(static_cast<long>(card.balls)));
    app.screen.write(")");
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
    const bool offTheBat = outcome == outcomes::kOne || outcome == outcomes::kTwo ||
                           outcome == outcomes::kThree || outcome == outcomes::kFour ||
                           outcome == outcomes::kSix;
    return offTheBat ? leadingRuns(outcome) : 0;
}

void drawBatsmenAndBowler(App& app, MatchState& match) {
    writePlayerLine(app, 20, "Striker:     ", match.strikerCard());
    writePlayerLine(app, 21, "Non Striker: ", match.nonStrikerCard());
    app.reseed();
    const BowlingCard& bowler = match.bowlerCard();
    clearRow(app, 22);
    writeAt(app, 22, 1, "Bowler:      ");
    writeFixedWidth(app, bowler.name, 20);
    writeFixedWidth(app, bowler.bowlType, 22);
    app.screen.write(oversText(bowler.balls));
    app.screen.write(" Ovrs ");
    app.screen.write(bare(static_cast<long>(bowler.wickets)));
    app.screen.write("/");
    app.screen.write(bare(static_cast<long>(bowler.runs)));
}

void writeBallLine(App& app, const MatchState& match) {
    clearRow(app, match.commentaryRow);
    const BowlingCard& bowler = match.bowlingCards[static_cast<std::size_t>(match.bowler)];
    const BattingCard& striker = match.battingCards[static_cast<std::size_t>(match.striker)];
    writeAt(app, match.commentaryRow, 1, ballNumberText(match.ballsInInnings));
    app.screen.write("  ");
    app.screen.write(trimRight(bowler.shortName));
    app.screen.write(" to ");
    app.screen.write(trimRight(striker.shortName));
    app.screen.write(outcomeWords(match.outcome));
    if (match.outcome == outcomes::kWide || match.outcome == outcomes::kNoBall) {
        app.screen.write(", ");
    }
}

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
    if (match.fastMode != 1) app.clock.pause(1);
    if (match.slowMode == 1) app.clock.pause(app.isFivedays() ? 1 : 2);
}

bool actOnSharedKey(App& app, MatchState& match, char key) {
    switch (key) {
        case 'F':
        case 'f':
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
            match.outcome = outcomes::kWicket;
            return true;
        case 30:
            match.outcome = outcomes::kSix;
            return true;
        case 31:
            match.outcome = outcomes::kFour;
            return true;
        case 27:
            confirmQuit(app, match.quitRequested);
            return true;
        default:
            return false;
    }
}

}  // namespace tv
