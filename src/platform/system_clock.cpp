/*
 * Reads the system's wall clock and breaks it into local time of day and date.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <ctime>

namespace tv {
namespace {

std::tm localTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace

double SystemClock::secondsSinceMidnight() {
    using namespace std::chrono;
    auto now = system_clock::now();
    // Rounding down keeps the fraction from 0 up to 1: 13:30:05.25 gives 48600 + 5 + 0.25 =
    // 48605.25.
    auto wholeSeconds = floor<seconds>(now);
    std::tm local = localTime(system_clock::to_time_t(wholeSeconds));
    double fraction = duration<double>(now - wholeSeconds).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

Date SystemClock::today() {
    std::tm local = localTime(std::time(nullptr));
    return Date{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

}  // namespace tv
