#pragma once

namespace tv {

struct Date {
    int month = 1;
    int day = 1;
    int year = 1970;
};

class Clock {
  public:
    virtual ~Clock() = default;

    // Time of day, in seconds since midnight.
    virtual double secondsSinceMidnight() = 0;
    virtual Date today() = 0;
    // Waits `seconds`, or until a key is waiting; the key stays in the buffer.
    virtual void pause(double seconds) = 0;
};

}  // namespace tv
