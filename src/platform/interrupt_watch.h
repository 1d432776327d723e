#pragma once

#include <signal.h>

#include <chrono>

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
    // queue at most once a millisecond, so that a batch does not spend its time asking.
    bool pending();

  private:
    sigset_t previousMask_{};
    bool blockedHere_ = false;
    bool seen_ = false;
    std::chrono::steady_clock::time_point nextLook_{};
};

}  // namespace tv
