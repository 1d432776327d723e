#pragma once

#include <cstddef>
#include <filesystem>
#include <utility>

#include "platform/workspace.h"

namespace tv::testing {

// A workspace whose writes are stopped at one point, as kill -9 would stop the program there:
// whatever stands on the disk at that moment is what the next start finds.
class KilledWorkspace : public Workspace {
  public:
    KilledWorkspace(std::filesystem::path directory, CommitPoint point, std::size_t renamed)
        : Workspace(std::move(directory)), point_(point), renamed_(renamed) {}

    bool killed() const { return killed_; }

  protected:
    bool mayContinueCommit(CommitPoint point, std::size_t renamed) override {
        killed_ = killed_ || (point == point_ && renamed == renamed_);
        return !killed_;
    }

  private:
    CommitPoint point_;
    std::size_t renamed_;
    bool killed_ = false;
};

// The points at which a change of two files can be cut short, each named.
struct KillPoint {
    const char* what;
    Workspace::CommitPoint point;
    std::size_t renamed;
    // Whether the next start finishes the change (the journal stood) or drops it.
    bool finished;
};

inline constexpr KillPoint kTwoFileKillPoints[] = {
    {"after the temporaries, before the journal", Workspace::CommitPoint::kWritten, 0, false},
    {"after the journal, before the first rename", Workspace::CommitPoint::kJournalled, 0, true},
    {"between the two renames", Workspace::CommitPoint::kJournalled, 1, true},
    {"after both renames, before the journal goes", Workspace::CommitPoint::kJournalled, 2, true},
};

}  // namespace tv::testing
