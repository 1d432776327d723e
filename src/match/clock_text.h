#pragma once

#include <string>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// One day's play is 90 overs of 6 balls; every legal ball and every unit of rain is one unit.
constexpr int kUnitsPerDay = 540;
// The first over of a day: the last over of the day before ends in it.
constexpr int kFirstOverUnits = 6;

// The day of the match the clock stands in, counting from 1.
int matchDay(const MatchState& match);
// Units of play gone in the current day, 0 .. 539.
int positionInDay(const MatchState& match);
// The innings closed in the last over of a day before the last, which runs into the first units
// of the next, before that over's end could tell the close of play.
bool closesItsDay(const MatchState& match);
// The day the last ball was bowled on, as the end-of-innings card and the summary tell it: an
// innings closed in the last over of a day closed on that day, and the close of the last day
// still counts as the last day.
int dayOfClose(const MatchState& match);

// The time of day on the match clock, such as "10:00 AM" or "2:05 PM". Each call adds 0-2
// random minutes, but within a day the time never goes back.
std::string clockText(App& app, MatchState& match);
// The same with the match clock standing at `clock`.
std::string clockTextAt(App& app, MatchState& match, int clock);
// The time clockText would give, as minutes since midnight, taking the same draws: what a
// headless match takes where the screen shows a time.
int clockMinutes(App& app, MatchState& match);
int clockMinutesAt(App& app, MatchState& match, int clock);
// The text of a time of day: 600 minutes read "10:00 AM", 845 read "2:05 PM".
std::string timeOfDay(int minutes);

// The close of play of `day` has been told: the next day's times start afresh, without the
// breaks of the day before.
void endTheDay(MatchState& match, int day);

}  // namespace tv
