#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/app.h"
#include "match/match_end.h"
#include "match/match_setup.h"
#include "platform/random.h"
#include "platform/scripted.h"
#include "platform/workspace.h"

namespace tv {

// The keyboard of a match nobody watches: no key is ever typed, and an interruption is the quit
// key, polled where the match polls for keys.
class InterruptKeys : public Keyboard {
  public:
    explicit InterruptKeys(std::function<bool()> interrupted)
        : interrupted_(std::move(interrupted)) {}
    std::string waitKey() override;
    std::string pollKey() override;
    bool waitForKey(double) override { return false; }

  private:
    std::function<bool()> interrupted_;
};

// One match with no screen, as a batch plays it: the replayable generator from `seed`, a virtual
// clock, the transcripts and team files of `workspace`. The match makes every draw and writes
// every file the match on the screen does, and writes no cell of its screen.
class HeadlessMatch {
  public:
    HeadlessMatch(Workspace& workspace, Program program, std::uint64_t seed,
                  std::function<bool()> interrupted);
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    // Plays the match to its end or to the quit an interruption asks for. Throws
    // std::runtime_error when a team cannot be loaded.
    MatchEnd play(const MatchSetup& setup);
    // The first transcript failure of the match, empty when there was none.
    const std::string& transcriptProblem() const { return transcriptProblem_; }
    const Screen& screen() const { return screen_; }

  private:
    Screen screen_;
    InterruptKeys keys_;
    ScriptedClock clock_;
    Random random_;
    App app_;
    std::string transcriptProblem_;
};

}  // namespace tv
