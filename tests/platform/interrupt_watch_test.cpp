#include "platform/interrupt_watch.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace tv {
namespace {

bool interruptWaiting() {
    sigset_t waiting;
    sigpending(&waiting);
    return sigismember(&waiting, SIGINT) == 1;
}

// Ctrl+C is held back while the watch lives and seen within a bounded number of asks; the
// signal is taken off the queue when the watch goes.
TEST(InterruptWatchTest, SeesAnInterruptWithinItsAsksAndTakesItOffTheQueue) {
    {
        InterruptWatch watch;
        EXPECT_FALSE(watch.pendingNow());
        raise(SIGINT);
        unsigned asks = 0;
        while (!watch.pending() && asks < 10 * InterruptWatch::kAsksPerLook)
            ++asks;
        EXPECT_LT(asks, InterruptWatch::kAsksPerLook);
        EXPECT_TRUE(watch.pending()) << "it stays seen";
        EXPECT_TRUE(watch.pendingNow());
    }
    EXPECT_FALSE(interruptWaiting());
}

TEST(InterruptWatchTest, PendingNowLooksAtOnce) {
    InterruptWatch watch;
    static_cast<void>(watch.pending());
    raise(SIGINT);
    EXPECT_TRUE(watch.pendingNow());
}

}  // namespace
}  // namespace tv
