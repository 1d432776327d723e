#pragma once

#include <cstdint>
#include <span>

#include "console/app.h"
#include "match/match_end.h"
#include "match/match_state.h"
#include "platform/workspace.h"

namespace tv {

// Plays a match on from between two balls of an innings to its end and tells its result: each
// engine's own (continueTestMatch, continueOneDayMatch).
using Continuation = MatchResult (*)(App& app, MatchState position);

// How the continuations of one position came out.
struct ResultOdds {
    int teamOneWins = 0;
    int teamTwoWins = 0;
    int draws = 0;
    int ties = 0;
    int played() const { return teamOneWins + teamTwoWins + draws + ties; }
};

// Enough for the odds to a few tenths of a per cent, and a whole Test from its first morning
// played on this often well within a second over a few cores.
constexpr int kOddsContinuations = 3000;

// Plays `count` continuations of `position` with `playOn`, each from its own copy of it, with
// the computer playing both sides in fast mode, no screen, no keys, and files kept in memory:
// `files` as the match read them, the rest of `directory` as it stands. The i-th draws from a
// generator of its own, seeded from i alone; the figures depend on the position and the count
// only, never on the `threads` they are shared among or the order in which those finish.
ResultOdds forecastResults(Program program, const MatchState& position, Continuation playOn,
                           const std::filesystem::path& directory,
                           std::span<const FileContent> files, int count, unsigned threads);

// The O key of play: the odds of each result from here, worked out over the machine's cores
// while the match is held, on a card that stands until a key is pressed; the screen is then
// put back exactly as it stood. The match itself is left as it was.
void showOddsDuringPlay(App& app, const MatchState& match, Continuation playOn);

}  // namespace tv
