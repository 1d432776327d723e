#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_journal.h"
#include "platform/status.h"
#include "platform/workspace.h"

namespace tv {

// A journal of the workspace's directory that one program keeps while it writes it: the file is
// locked for as long as this object lives, so that any other program finds it taken, and a
// program that has ended, however it ended, leaves it free. Writes append; a write that fails
// stops the journal quietly, as the match it follows goes on either way.
class JournalFile : public NoteSink {
  public:
    ~JournalFile() override;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // A new journal under the plain `name`, starting with `head`. It appears whole or not at
    // all: the head is written and flushed under another name, locked, and linked into place.
    // A file that stands under `name` already is left as it is, and the journal not made.
    static Status create(const Workspace& workspace, std::string_view name, std::string_view head,
                         std::unique_ptr<JournalFile>& out);
    // The journal under `name` and all it holds, when no running program has it; `out` is left
    // empty, and the status ok, when one has.
    static Status take(const Workspace& workspace, std::string_view name,
                       std::unique_ptr<JournalFile>& out, std::string& contents);
    // The names of the directory's files that start with `prefix` and end with `suffix`.
    static std::vector<std::string> namesLike(const Workspace& workspace, std::string_view prefix,
                                              std::string_view suffix);

    void write(std::string_view bytes) override;
    void sync() override;
    // Removes the journal; the lock goes with it.
    Status remove();

    const std::string& name() const { return name_; }
    bool failed() const { return failed_; }

  private:
    JournalFile(std::string path, std::string name, int fd)
        : path_(std::move(path)), name_(std::move(name)), fd_(fd) {}

    std::string path_;
    std::string name_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace tv
