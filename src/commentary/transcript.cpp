/*
 * Gathers transcript text in pending_ and hands it to the file in blocks. That text reaches the
 * file through passOn, called from flush, close and the destructor, which opens the file when none
 * is held. Failures end in report, which stays silent after one notice until an append succeeds.
 */
#include "commentary/transcript.h"

#include "console/screen_routines.h"

namespace tv {

Transcript::Transcript(App& app, std::string fileName) : app_(app), fileName_(std::move(fileName)) {
    // flush can leave almost one buffer waiting, so twice that lets a further block of that size
    // join without reallocating.
    if (app_.workspace.bufferedAppends()) pending_.reserve(2 * Workspace::kAppendBuffer);
}

Transcript::~Transcript() {
    passOn();
}

void Transcript::endLine() {
    pending_.endLine();
}

void Transcript::line(std::string_view text) {
    pending_.write(text);
    pending_.endLine();
}

void Transcript::flush() {
    if (pending_.text().empty()) return;
    // Where the workspace gathers appends anyway, the blocks wait here until there is a
    // buffer's worth of them, or the transcript is closed.
    if (app_.workspace.bufferedAppends() && pending_.text().size() < Workspace::kAppendBuffer)
        return;
    passOn();
}

void Transcript::passOn() {
    if (pending_.text().empty()) return;
    Status status;
    if (!file_) status = app_.workspace.openForAppend(fileName_, file_);
    if (status.isOk()) status = file_->append(pending_.text());
    // Cleared even when the append failed: the block is dropped, and no later call writes it
    // again.
    pending_.clear();
    if (!status.isOk()) {
        file_.reset();
        report(status);
        return;
    }
    failureShown_ = false;
}

void Transcript::restart() {
    close();
    pending_.clear();
    Status status = app_.workspace.writeFileAtomic(fileName_, "");
    if (!status.isOk()) report(status);
}

void Transcript::close() {
    passOn();
    if (!file_) return;
    Status status = file_->finish();
    file_.reset();
    if (!status.isOk()) report(status);
}

void Transcript::report(const Status& status) {
    if (failureShown_) return;
    failureShown_ = true;
    showTranscriptFailure(app_, status);
}

}  // namespace tv
