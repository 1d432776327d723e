#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "commentary/transcript.h"
#include "console/app.h"
#include "console/text_forms.h"
#include "match/match_state.h"
#include "platform/random.h"
#include "scripted_app.h"

namespace tv::testing {

// The commentary that follows a dismissal draws for its phrases; these are for it.
inline constexpr std::size_t kCommentaryDraws = 64;

// A fielder whose bowling is other than right-arm fast.
struct BowlerType {
    std::size_t player;
    const char* type;
};

// An innings in progress for the tests of how a batsman is out: openers 1 and 2 in, bowler 8
// on, the keeper batting eleventh. Every fielder bowls right-arm fast but for the types given.
struct WicketInnings {
    using TakeWicket = bool (*)(App&, MatchState&, Transcripts&);

    static constexpr int kOpeningBowler = 8;
    static constexpr int kKeeper = 11;

    WicketInnings(Program program, TakeWicket takeWicket, std::initializer_list<BowlerType> types)
        : t(program), takeWicket_(takeWicket) {
        static const char* const kBatsmen[12] = {
            "",           "Arthur Ames", "Bernard Bligh", "Cyril Carter", "Denis Drake",
            "Edgar Ede",  "Frank Fane",  "Gilbert Gunn",  "Harold Hide",  "Ivor Innes",
            "James Jupp", "Kenneth Kerr"};
        static const char* const kFielders[12] = {"",       "Abbott", "Barker",  "Carver",
                                                  "Dalton", "Ellis",  "Fenwick", "Garner",
                                                  "Hollis", "Irving", "Jessop",  "Kemp"};
        for (std::size_t i = 1; i <= 11; ++i) {
            BattingCard& batsman = match.battingCards[i];
            batsman.name = fixedWidth(kBatsmen[i], 20);
            batsman.batType = fixedWidth("Right Hand Bat", 20);
            batsman.shortName = fixedWidth(kBatsmen[i], 15);
            batsman.average = static_cast<int>(10 + i);
            BowlingCard& fielder = match.bowlingCards[i];
            fielder.name = fixedWidth(kFielders[i], 20);
            fielder.shortName = fixedWidth(kFielders[i], 15);
            fielder.bowlType = fixedWidth("Right Arm Fast", 22);
        }
        for (BowlerType bowler : types)
            match.bowlingCards[bowler.player].bowlType = fixedWidth(bowler.type, 22);
        match.battingCards[1].howOut = kNotOut;
        match.battingCards[2].howOut = kNotOut;
        match.striker = 1;
        match.nonStriker = 2;
        match.bowler = kOpeningBowler;
        match.keeper = kKeeper;
    }

    // Takes the wicket with exactly these draws.
    bool wicket(const std::vector<float>& draws) {
        t.random = Random::scripted(draws);
        return takeWicket_(t.app, match, transcripts);
    }

    // Nine down off 300 balls, each of the nine out for 15 off 30 balls the same way; the last
    // pair in, 11 on strike, the bowler on 40 balls.
    void nineDown(const std::string& howOut) {
        for (std::size_t i = 1; i <= 9; ++i) {
            match.battingCards[i].howOut = howOut;
            match.fallOfWicket[i] = std::to_string(15 * i) + "/" + std::to_string(i);
            match.fallOfWicketBall[i] = static_cast<int>(30 * i);
            match.partnerships[i] =
                Partnership{static_cast<int>(i + 1), static_cast<int>(i), 15, 30};
        }
        match.partnerships[9] = Partnership{9, 10, 15, 30};
        match.battingCards[10].howOut = kNotOut;
        match.battingCards[11].howOut = kNotOut;
        match.wickets = 9;
        match.striker = 11;
        match.nonStriker = 10;
        match.runsOffBat = 160;
        match.wideExtras = 10;
        match.ballsInInnings = 300;
        match.bowlingCards[kOpeningBowler].balls = 40;
    }

    // The score and the ball at the fall of the wicket, and the stand it ended.
    static void expectFall(const MatchState& m, int wicket, const std::string& score, int ball,
                           Partnership stand) {
        const auto at = static_cast<std::size_t>(wicket);
        EXPECT_EQ(m.fallOfWicket[at], score);
        EXPECT_EQ(m.fallOfWicketBall[at], ball);
        const Partnership& ended = m.partnerships[at];
        EXPECT_EQ(ended.batsmanA, stand.batsmanA);
        EXPECT_EQ(ended.batsmanB, stand.batsmanB);
        EXPECT_EQ(ended.runs, stand.runs);
        EXPECT_EQ(ended.balls, stand.balls);
    }

    std::string commentary() const {
        std::string bytes;
        t.workspace.readFile("comm.txt", bytes);
        return bytes;
    }

    int catchesTaken() const {
        int catches = 0;
        for (const BowlingCard& card : match.bowlingCards)
            catches += card.catches;
        return catches;
    }
    int stumpingsMade() const {
        int stumpings = 0;
        for (const BowlingCard& card : match.bowlingCards)
            stumpings += card.stumpings;
        return stumpings;
    }

    ScriptedApp t;
    Transcripts transcripts{t.app};
    MatchState match;

  private:
    TakeWicket takeWicket_;
};

}  // namespace tv::testing
