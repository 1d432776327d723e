#pragma once

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace tv {

// The machine's clock in local time. A pause waits on the keyboard, so a key press cuts it short
// and stays waiting for the next read.
class SystemClock : public Clock {
  public:
    explicit SystemClock(Keyboard& keyboard) : keyboard_(keyboard) {}

    // Local time of day, to the microsecond.
    double secondsSinceMidnight() override;
    Date today() override;
    void pause(double seconds) override { keyboard_.waitForKey(seconds); }

  private:
    Keyboard& keyboard_;
};

}  // namespace tv
