#pragma once

#include <signal.h>

namespace tv {

// Holds Ctrl+C back for as long as it lives, so that a run with no terminal can stop at a point
// of its own choosing: SIGINT is blocked in this thread and `pending()` tells whether one has
// arrived. On the way out a SIGINT that arrived is taken off the queue (the caller reports it
// by its exit status) and the signal mask is put back as it was.
class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // True once a SIGINT has arrived; it stays true. Asked at every ball, it looks at the signal
    // queue once in kAsksPerLook asks, so that a batch spends next to nothing asking (a look is a
    // system call; a clock read at every ask cost a fiftieth of a match).
    bool pending();
    // The same, looking at the queue now: for the few points where the answer must be exact.
    bool pendingNow();
    static constexpr unsigned kAsksPerLook = 64;

  private:
    sigset_t previousMask_{};
    bool blockedHere_ = false;
    bool seen_ = false;
    unsigned asks_ = 0;
};

}  // namespace tv
