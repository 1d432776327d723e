/*
 * Blocks SIGINT in the current thread, polls for a pending one at a throttled rate, and on
 * destruction consumes it before restoring the earlier mask.
 */
#include "platform/interrupt_watch.h"

#include <ctime>

namespace tv {

namespace {

sigset_t interruptOnly() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    const sigset_t interrupt = interruptOnly();
    pthread_sigmask(SIG_BLOCK, &interrupt, &previousMask_);
    blockedHere_ = sigismember(&previousMask_, SIGINT) == 0;
}

InterruptWatch::~InterruptWatch() {
    if (!blockedHere_) return;
    if (pendingNow()) {
        const sigset_t interrupt = interruptOnly();
        const timespec noWait{0, 0};
        // Taken while still blocked: restoring the mask with it pending would deliver it at once.
        // The zero timeout keeps this from waiting.
        sigtimedwait(&interrupt, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool InterruptWatch::pending() {
    if (seen_) return true;
    // With kAsksPerLook at 64, the 64th ask is the first to look.
    if (++asks_ % kAsksPerLook != 0) return false;
    return pendingNow();
}

bool InterruptWatch::pendingNow() {
    if (seen_) return true;
    sigset_t waiting;
    sigemptyset(&waiting);
    seen_ = sigpending(&waiting) == 0 && sigismember(&waiting, SIGINT) == 1;
    return seen_;
}

}  // namespace tv
