/*
 * Converts the count of units played into a day number and a time of day. The time-telling
 * functions pass through minutesAt, which draws a random number and updates lastClockMinute, so
 * even asking the time changes the match. The day functions only read the state, and endTheDay
 * resets what both groups rely on once a day's close has been told.
 */
#include "match/clock_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tv {

namespace {

constexpr double kMinutesPerDay = 360.0;
constexpr int kStartOfPlay = 600;  // 10:00 AM, in minutes since midnight
constexpr int kBreakMinutes = 30;

int minutesAt(App& app, MatchState& match, int clock) {
    app.reseed();
    double minutes =
        (clock % kUnitsPerDay) * kMinutesPerDay / kUnitsPerDay + kStartOfPlay + app.random.roll(2);
    // A unit lasts two thirds of a minute but the draw varies by up to two, so a later ball could
    // otherwise show an earlier time.
    minutes = std::max(minutes, match.lastClockMinute);
    // Stored before the breaks are added; otherwise they would be counted again at the next call.
    // At unit 270 play stands at 600 + 180 = 780 minutes plus the draw, and lunch then adds 30.
    match.lastClockMinute = minutes;
    if (match.lunchTaken == 1) minutes += kBreakMinutes;
    if (match.teaTaken == 1) minutes += kBreakMinutes;
    return Random::nearest(minutes);
}

}  // namespace

std::string timeOfDay(int minutes) {
    int hours = minutes / 60;
    // Chosen before the hours are reduced: 845 minutes is hour 14, hence PM, and then reads 2.
    // Noon stays 12.
    const std::string_view suffix = hours >= 12 ? " PM" : " AM";
    if (hours > 12) hours -= 12;
    // The minutes in two digits, a zero first when under ten.
    const int past = minutes % 60;
    char text[32];
    char* end = std::to_chars(text, text + 12, hours).ptr;
    *end++ = ':';
    if (past < 10) *end++ = '0';
    end = std::to_chars(end, end + 12, past).ptr;
    end = std::copy(suffix.begin(), suffix.end(), end);
    return std::string(text, end);
}

int matchDay(const MatchState& match) {
    return match.matchClock / kUnitsPerDay + 1;
}

int positionInDay(const MatchState& match) {
    return match.matchClock % kUnitsPerDay;
}

bool closesItsDay(const MatchState& match) {
    // Days finished by the clock: at unit 542 this is 1 with 2 units into the next day, so day 1
    // is closing unless daysEnded already records it.
    const int day = match.matchClock / kUnitsPerDay;
    return positionInDay(match) < kFirstOverUnits && day >= 1 && day < match.matchDays &&
           day > match.daysEnded;
}

int dayOfClose(const MatchState& match) {
    if (closesItsDay(match)) return match.matchClock / kUnitsPerDay;
    if (match.matchClock < match.matchDays * kUnitsPerDay) return matchDay(match);
    // With five days the clock may stand at 2703, which matchDay would call day 6.
    return match.matchDays;
}

std::string clockText(App& app, MatchState& match) {
    return clockTextAt(app, match, match.matchClock);
}

int clockMinutes(App& app, MatchState& match) {
    return minutesAt(app, match, match.matchClock);
}

int clockMinutesAt(App& app, MatchState& match, int clock) {
    return minutesAt(app, match, clock);
}

std::string clockTextAt(App& app, MatchState& match, int clock) {
    return timeOfDay(minutesAt(app, match, clock));
}

void endTheDay(MatchState& match, int day) {
    match.lunchTaken = -1;
    match.teaTaken = -1;
    // Without this the next morning's times would be held at the previous evening's.
    match.lastClockMinute = 0;
    match.daysEnded = day;
}

}  // namespace tv
