#include "shell/headless_match.h"

#include <stdexcept>

#include "engine_oneday/one_day_match.h"
#include "engine_test/test_match.h"
#include "platform/system_clock.h"

namespace tv {

namespace {

// The virtual clock's time of day; the replayable generator never reads it.
constexpr double kVirtualStartOfPlay = 10 * 3600.0;

}  // namespace

std::string InterruptKeys::waitKey() {
    // No key will ever come, so a blocking wait could not end; throwing shows the mistake at once.
    throw std::logic_error("a match with no screen waited for a key");
}

std::string InterruptKeys::pollKey() {
    // The callback may be empty, and calling an empty std::function throws, so it is tested first.
    return interrupted_ && interrupted_() ? keys::kEscape : "";
}

// Members are built in the order they are declared, and that order matters: the clock is made from
// the keys, and the App from the members before it. The date is the real one; only the time of day
// is fixed.
HeadlessMatch::HeadlessMatch(Workspace& workspace, Program program, std::uint64_t seed,
                             std::function<bool()> interrupted)
    : keys_(std::move(interrupted)),
      clock_(keys_, kVirtualStartOfPlay, SystemClock(keys_).today()),
      random_(Random::replayable(seed)),
      app_(screen_, keys_, clock_, workspace, random_, program, Display::kHeadless) {
    app_.hooks.transcriptFailed = [this](App&, const Status& status) {
        if (transcriptProblem_.empty()) transcriptProblem_ = status.message();
    };
}

MatchEnd HeadlessMatch::play(const MatchSetup& setup) {
    return app_.isFivedays() ? playTestMatch(app_, setup) : playOneDayMatch(app_, setup);
}

}  // namespace tv
