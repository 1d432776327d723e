#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workspace.h"
#include "shell/batch.h"
#include "shell/batch_report.h"

namespace tv {

// What lets a batch that was killed, or stopped by Ctrl+C, go on with `--resume`: two files of
// the directory, which the batch owns while it runs (no other program takes them up meanwhile).
//
// The journal (".fivedays-batch") is small: the batch's arguments, its seed and sides, how many
// of its matches are settled (played, or abandoned by Ctrl+C) and how much of the match log
// counts. It changes in the same change as the team files at every group commit, so that the
// two always agree on a whole number of matches. The match log (".fivedays-batch-matches") holds
// one line for each settled match, what its line of the report and the summary take; it is only
// ever appended to, and the part past what the journal counts is left out. A batch that ends
// removes both.
class BatchJournal {
  public:
    BatchJournal(Workspace& workspace, const BatchRequest& request);
    BatchJournal(const BatchJournal&) = delete;
    BatchJournal& operator=(const BatchJournal&) = delete;

    static std::string journalName(Program program);
    static std::string logName(Program program);

    // Starts the journal of a new batch, in place of one that a batch which is no longer running
    // left. While another program's batch owns it, this batch keeps none.
    Status start(std::uint64_t seed, bool seedDrawn, std::vector<BatchSide> sides);
    // Takes up the journal that a batch with the same arguments left: empty when it goes on from
    // here, else the line saying why it cannot (and nothing is changed). A seed given on the
    // command line must be the batch's own.
    std::string resume();

    std::uint64_t seed() const { return seed_; }
    bool seedDrawn() const { return seedDrawn_; }
    const std::vector<BatchSide>& sides() const { return sides_; }
    // The matches settled; `each` is given those of them that were played, in order, as the
    // report was given them.
    long settled() const { return settled_; }
    void replayPlayed(const std::function<void(const PlayedMatch&)>& each) const;

    // What the next group commit records with the team files.
    void matchPlayed(const PlayedMatch& match);
    void matchAbandoned(long number);
    // The batch stops on a problem: what the team files took of its last match is no whole
    // match, and the journal says it cannot be resumed.
    void stopped();
    // The held team files' group commit, with the journal's new state in the same change.
    Status commit();
    // The batch is over: both files go.
    void remove();

  private:
    std::string journalText() const;
    std::string refusal(const std::string& why) const;
    std::string readJournal();
    std::string readLog(std::uint64_t length, std::uint64_t hash);

    Workspace& workspace_;
    BatchRequest request_;
    Workspace::OwnedFile journal_;
    std::unique_ptr<AppendFile> log_;
    std::uint64_t seed_ = 0;
    bool seedDrawn_ = false;
    std::vector<BatchSide> sides_;
    long settled_ = 0;
    // The part of the log a resumed batch takes up, read and found whole.
    std::string logTaken_;
    bool stopped_ = false;
    // The log's bytes counted, their hash, and the lines not yet written to it.
    std::uint64_t logLength_ = 0;
    std::uint64_t logHash_ = 0;
    std::string unwritten_;
    // A commit failed: what the directory holds is as the last one left it, and stays so.
    bool failed_ = false;
};

// A batch's arguments as its journal keeps them: the words that choose its matches, in one
// spelling (codes in capitals, the defaults written out); the seed and the form of the report
// are not among them.
std::string batchArguments(const BatchRequest& request);

// One line of the match log, and back: the match a report was given (reportedPart), or a match
// abandoned (`number` alone). False when the line is not one.
std::string playedLine(const PlayedMatch& match);
std::string abandonedLine(long number);
bool readLogLine(std::string_view line, std::optional<PlayedMatch>& played, long& number);

}  // namespace tv
