#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace tv {

// A text file kept open for appending. Every append reaches the file before it returns, unless
// the workspace gathers appends (setBufferedAppends); then finish() writes what is gathered, as
// closing the file does.
class AppendFile {
  public:
    virtual ~AppendFile() = default;
    virtual Status append(std::string_view bytes) = 0;
    virtual Status finish() { return Status::ok(); }
};

// The working parts of a commit and of recovery, defined where they are used.
struct StagedFile;
struct HeldLeftovers;

// A file's new content, for a commit that replaces several files together; it views texts the
// caller keeps for the call.
struct FileContent {
    std::string_view name;
    std::string_view bytes;
};

// The files of one directory: the current directory in the programs, a scratch directory in
// tests. Every file step of the system goes through here; no command interpreter is ever
// started. Names are matched without regard to case, as on DOS (an exact match wins), and only
// plain names of this directory are accepted: nothing outside it is ever read or written.
// The operations are virtual so that a test can make a single one fail.
class Workspace {
  public:
    explicit Workspace(std::filesystem::path directory);
    virtual ~Workspace() = default;

    // A name with no directory part: not empty, not "." or "..", no '/', '\\', ':', control
    // characters or NUL.
    static bool isPlainName(std::string_view name);

    // The stored spelling of `name`, or nothing when no file has that name in any case.
    virtual std::optional<std::string> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }

    // The whole file. NotFound when it does not exist.
    virtual Status readFile(std::string_view name, std::string& bytes) const;
    // At most the first `most` bytes of the file (all of a shorter one), and in `size` the
    // file's whole length, so that a reader of a few records never loads a huge file.
    virtual Status readStart(std::string_view name, std::size_t most, std::string& bytes,
                             std::uintmax_t& size) const;
    // True when the file stands and the writes below would refuse it as read-only: its owner
    // took away every write bit (refused even for root, who could write it), or this user may
    // not write it.
    virtual bool isReadOnly(std::string_view name) const;
    // Replaces the file's content in one step: a temporary file in this directory, flushed and
    // renamed over the old one, so a crash leaves either the old content or the new. An existing
    // file keeps its stored spelling and its permission bits; one that is read-only is refused
    // and left as it is.
    virtual Status writeFileAtomic(std::string_view name, std::string_view bytes);
    // Replaces several files as one change: either all get their new content or none does,
    // even across a kill. Every new content goes to a flushed temporary file first; then a
    // journal naming the pairs is written and flushed, the temporaries are renamed over the
    // files, and the journal is removed. A failure before the journal changes nothing; a change
    // cut short after it is finished by recover() at the next start. Each file keeps its stored
    // spelling and permission bits, and a read-only one refuses the whole change.
    virtual Status writeFilesAtomic(std::span<const FileContent> files);
    // Appends bytes to a text file, creating it when missing.
    virtual Status appendText(std::string_view name, std::string_view bytes);
    virtual Status openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file);
    // The file's lines without their CR LF (or LF) ends.
    Status readLines(std::string_view name, std::vector<std::string>& lines) const;

    // The names of the files whose extension (".stc") matches without regard to case, sorted.
    virtual std::vector<std::string> list(std::string_view extension) const;
    virtual Status copy(std::string_view from, std::string_view to);
    virtual Status remove(std::string_view name);
    virtual Status rename(std::string_view from, std::string_view to);

    // Run as a program starts, before it writes anything: finishes the changes of several files
    // that a kill or a crash cut short after their journal, and removes the temporary files that
    // cut-short writes left behind. Only the leftovers of writers that have ended are touched,
    // never the files of a program running now.
    virtual Status recover();

    const std::filesystem::path& directory() const { return directory_; }

    // Commits flush each new content, and the directory, to the disk before they count as done:
    // the default, for the user's own work. Without that flush a commit stays atomic under a
    // kill (a written temporary renamed over the file, in one step), and only a power cut can
    // lose the latest commits. Headless runs of many matches turn it off: their updates are
    // replayable, and the flushes would cost more than the matches.
    void setDurableCommits(bool durable) { durableCommits_ = durable; }
    bool durableCommits() const { return durableCommits_; }
    // Files opened for appending gather their appends in memory and write them when
    // kAppendBuffer bytes wait, when finished and when closed, instead of at every append. For
    // headless runs only: a killed program loses what it gathered (at most that much of the
    // match in play, which can be replayed).
    void setBufferedAppends(bool buffered) { bufferedAppends_ = buffered; }
    bool bufferedAppends() const { return bufferedAppends_; }
    // Flushes the named files and the directory to the disk, whatever setDurableCommits says:
    // what a run without durable commits does once its work is worth keeping.
    Status flushToDisk(std::span<const std::string> names) const;
    static constexpr std::size_t kAppendBuffer = 64 * 1024;

    // Headless runs keep the team files of the match in play in memory while it lasts: the
    // match reads and commits them a few dozen times, and one change at its end is all that
    // needs to reach the directory. holdFiles() reads the named files (those that exist and may
    // be written; others are left to the directory); until commitHeld() their reads are
    // answered and their commits kept here, and every other step goes to the directory as
    // before (a step that would remove, rename or append to a held file commits them first).
    // A kill before commitHeld() leaves the files as they stood when they were read.
    Status holdFiles(std::span<const std::string> names);
    // Writes the held files whose content changed, together as one change, and stops holding
    // them. A held file that someone else changed on the disk meanwhile is not overwritten: the
    // change is refused and the files stay as they stand.
    Status commitHeld();
    bool holdsFiles() const { return !held_.empty(); }

    // The points of a write where a kill leaves something for recover(); `renamed` counts the
    // renames already done.
    enum class CommitPoint {
        // Every new content stands flushed in its temporary file; no file is replaced yet.
        kWritten,
        // A change of several files: its journal stands, and `renamed` files are replaced (asked
        // before each rename and once more before the journal is removed).
        kJournalled,
    };

  protected:
    // Asked at each point of a write; answering false stops it there as a kill would, leaving
    // the directory as it stands. The seam through which tests play a kill.
    virtual bool mayContinueCommit(CommitPoint, std::size_t) { return true; }

    // The path a name stands for: the stored spelling when one exists, else the name as given.
    std::filesystem::path pathFor(std::string_view name) const;

  private:
    // A file held in memory: the content read, and the content its latest commit gave it.
    struct HeldFile {
        std::string stored;
        std::string read;
        std::string content;
    };
    // The held file a name stands for, or nullptr.
    const HeldFile* heldFile(std::string_view name) const;
    HeldFile* heldFile(std::string_view name);
    // Keeps a change in memory when every file it names is held.
    bool keepHeldChange(std::span<const FileContent> files);
    // Commits the held files first when `name` (or a file of the change) is one of them.
    Status commitIfHeld(std::string_view name);
    Status commitHeldNamedIn(std::span<const FileContent> files);

    // The first `most` bytes of the file, or all of it for kWholeFile, and its length in `size`.
    static constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);
    Status readUpTo(std::string_view name, std::size_t most, std::string& bytes,
                    std::uintmax_t& size) const;

    Status commitFiles(std::span<const FileContent> files);
    // Every file's new content in its temporary, each file's name and permission checked first.
    Status stageFiles(std::span<const FileContent> files, std::vector<StagedFile>& staged);
    // The flushed journal of a change; `journal` is its path.
    Status writeJournal(std::string_view text, std::string& journal) const;
    // Finishes the renames the journal of an ended writer names, then removes the journal.
    Status finishCommit(const std::string& journal, pid_t writer, HeldLeftovers& held);

    // The new content in a flushed temporary file of this directory, with the permission bits
    // the target keeps; `temp` is its path.
    Status writeTemporary(const std::filesystem::path& target, std::string_view bytes,
                          std::string& temp) const;

    // Flushes the directory itself, when commits are durable.
    void syncDirectory() const;

    std::filesystem::path directory_;
    bool durableCommits_ = true;
    bool bufferedAppends_ = false;
    std::vector<HeldFile> held_;
};

// A fresh temporary directory, removed with everything in it when this goes out of scope.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace tv
