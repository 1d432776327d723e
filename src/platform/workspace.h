#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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

// The working parts of a commit, of recovery and of appends, defined where they are used.
struct StagedFile;
struct HeldLeftovers;
struct KeptAppends;

// A file's new content, for a commit that replaces several files together; it views texts the
// caller keeps for the call.
struct FileContent {
    std::string_view name;
    std::string_view bytes;
};

// A change of files made from what they hold: it gets their contents as they stand, in the order
// they were named, and turns them into the new ones. It may be run again on other contents (see
// Workspace::updateFiles), so it keeps copies of whatever it needs.
using FilesUpdate = std::function<Status(std::span<std::string> contents)>;

// The files of one directory: the current directory in the programs, a scratch directory in
// tests. Every file step of the system goes through here; no command interpreter is ever
// started. Names are matched without regard to case, as on DOS (an exact match wins), and only
// plain names of this directory are accepted: nothing outside it is ever read or written.
// Only regular files are read or written, and no open ever waits: a named pipe, a directory or a
// device under a name is refused with a message naming it (find() and list() pass over them).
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

    // The whole file. NotFound when it does not exist, an I/O error when the name stands for
    // something other than a regular file.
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
    // Changes several files from what they hold at this moment, as one change: under the
    // directory's lock, so that no other program's commit falls between the read and the
    // write, the files are read as they stand, `update` makes their new contents, and they are
    // written as writeFilesAtomic writes them. A missing file is NotFound and `update` is not
    // run. Held files (holdFiles) are updated in memory, and commitHeld runs the update again on
    // what stands on the disk then, so that what other programs committed meanwhile is kept.
    // At most `most` + 1 bytes of a file are read, so that an update can tell a file longer than
    // it expects, and refuse it, without loading a huge one.
    virtual Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                               std::size_t most = kWholeFile);
    static constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);
    // Replaces several files as one change: either all get their new content or none does,
    // even across a kill. Every new content goes to a flushed temporary file first; then a
    // journal naming the pairs is written and flushed, the temporaries are renamed over the
    // files, and the journal is removed. A failure before the journal changes nothing; a change
    // cut short after it is finished by recover() at the next start. Each file keeps its stored
    // spelling and permission bits, and a read-only one refuses the whole change.
    virtual Status writeFilesAtomic(std::span<const FileContent> files);
    // Appends bytes to a text file, creating it when missing.
    virtual Status appendText(std::string_view name, std::string_view bytes);
    // The same, for a file kept open. A file whose writer has gone is kept open a little longer,
    // so that opening it again (a transcript, at every innings) takes no steps of the directory,
    // as long as its name still stands for the same file.
    virtual Status openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file);
    // The file's lines without their CR LF (or LF) ends.
    Status readLines(std::string_view name, std::vector<std::string>& lines) const;
    // Keeps in `copy` what this workspace writes to the named file from now on, whatever else
    // changes it: a whole write replaces the copy, an append adds to it; nullptr stops. Another
    // program in the directory may replace a transcript meanwhile, so a headless run reads its
    // own match's transcript from here.
    void keepCopyOfWrites(std::string_view name, std::string* copy);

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
    // match reads and updates them a few dozen times, and one change at its end is all that
    // needs to reach the directory. holdFiles() reads the named files (those that exist and may
    // be written; others are left to the directory); until commitHeld() their reads are
    // answered and their updates (updateFiles) kept here, and every other step goes to the
    // directory as before (a step that would write, remove, rename or append to a held file
    // commits them first). A kill before commitHeld() leaves the files as they stood.
    Status holdFiles(std::span<const std::string> names);
    // Holds the named files with the given contents, as if read then: a resumed match reads
    // its team files as they stood when it began. A file that does not stand on the disk, or
    // one a commit would refuse, is left to the directory.
    Status holdFiles(std::span<const FileContent> files);
    // Stops holding the files and drops what their updates made, writing nothing.
    void dropHeld();
    // Stops holding the files and, under the directory's lock, runs the kept updates again on
    // what the files hold on the disk now (unless the disk still holds what was read: then the
    // held contents are that result already), writing those that change as one change. What
    // other programs committed since the files were read is kept; an update refused by what it
    // finds there (a file removed, say) writes nothing.
    virtual Status commitHeld();
    bool holdsFiles() const { return !held_.empty(); }
    // Whether a held file no longer stands on the disk as it was read, or as checkHeldOnDisk()
    // last found it: another program changed, replaced or removed it since. A change is seen by
    // the file's status alone once its last write is older than the system's clock tick; until
    // then the contents are compared too.
    bool heldFilesChangedOnDisk();
    // Runs the held updates again on copies of what the files hold on the disk now, writing
    // nothing: whether commitHeld() would take them (an update refuses a file that is no longer
    // one it can change, say). When it would, what the disk holds counts as seen.
    Status checkHeldOnDisk();

    // A file this program owns while it runs (a batch's journal, which a later run may take up):
    // it holds the file's lock, which ends with the program however it ends. Every write of an
    // owned file is made under the directory's lock and the lock moves to the new file before
    // that one is let go, so that no other program finds the name unlocked while its owner runs.
    class OwnedFile {
      public:
        OwnedFile() = default;
        ~OwnedFile();
        OwnedFile(const OwnedFile&) = delete;
        OwnedFile& operator=(const OwnedFile&) = delete;
        bool owned() const { return fd_ >= 0; }

      private:
        friend class Workspace;
        void let();
        std::string name_;
        int fd_ = -1;
    };
    // Takes the file that stands under `name` when no other program owns it; `file` stays
    // unowned when one does. NotFound when there is no such file.
    virtual Status takeOwnership(std::string_view name, OwnedFile& file);
    // Writes the file (as writeFileAtomic does) and takes it, unless another program owns it:
    // then it is left as it is and `file` stays unowned.
    virtual Status writeOwned(std::string_view name, std::string_view bytes, OwnedFile& file);
    // commitHeld, with the new content of an owned file in the same change.
    virtual Status commitHeldWith(OwnedFile& file, std::string_view bytes);
    // Removes an owned file and lets it go.
    virtual Status removeOwned(OwnedFile& file);

    // A commit waits while another program commits in the same directory. One that waits
    // longer than `after` seconds tells `notice` so (true), and once more when the wait is over
    // (false); nothing is said when it is empty. The wait goes on until the other is done.
    void setLockWaitNotice(std::function<void(bool waiting)> notice, double after = kLongLockWait) {
        lockWaitNotice_ = std::move(notice);
        longLockWait_ = after;
    }
    static constexpr double kLongLockWait = 2.0;
    static constexpr std::string_view kLockWaitText =
        "Waiting for another program in this directory to finish with the team files";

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

    // Reads the named files (at most `most` + 1 bytes of each) and runs `update` on them;
    // `changed` names the files whose content it changed, viewing `contents`.
    Status updatedContents(std::span<const std::string> names, const FilesUpdate& update,
                           std::size_t most, std::vector<std::string>& contents,
                           std::vector<FileContent>& changed) const;

    // The path a name stands for: the stored spelling when one exists, else the name as given.
    std::filesystem::path pathFor(std::string_view name) const;

    // For a workspace that keeps its writes elsewhere: whether a name stands for a held file,
    // the held files' names and contents as their updates left them, and the copy of the
    // writes to a file (keepCopyOfWrites), or nullptr.
    bool isHeld(std::string_view name) const { return heldFile(name) != nullptr; }
    std::vector<FileContent> heldContents() const;
    std::string* copyOfWritesTo(std::string_view name) const;

  private:
    // What the status of a file says of its content: the same stamp, the same bytes, as long as
    // the stamp is settled (its times lie before a tick of the clock that stamps files).
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modified = 0;
        std::int64_t changed = 0;
        bool settled = false;
    };
    // A file held in memory: the content read, and the content its updates gave it so far; the
    // stamp and the content the disk was last seen with.
    struct HeldFile {
        std::string stored;
        std::string read;
        std::string content;
        FileStamp stamp;
        std::string seen;
    };
    // An update of held files, kept to be run again on the disk's contents at commitHeld.
    struct HeldUpdate {
        std::vector<std::string> stored;
        FilesUpdate update;
    };
    // Holds the directory's lock for its life; a workspace that holds it already (a commit
    // inside an update) takes it again at once.
    class CommitLock;
    // The stamp of the regular file at `path`; inode 0 when there is none.
    static FileStamp stampOf(const std::filesystem::path& path);
    // The held file a name stands for, or nullptr.
    const HeldFile* heldFile(std::string_view name) const;
    HeldFile* heldFile(std::string_view name);
    // Runs an update on the held files when every file it names is held; false when not.
    bool updateHeld(std::span<const std::string> names, const FilesUpdate& update, Status& status);
    // Commits the held files first when `name` (or a file of the change) is one of them.
    Status commitIfHeld(std::string_view name);
    Status commitHeldNamedIn(std::span<const FileContent> files);
    // The held files' updates run again on what the files hold on the disk; the lock is held.
    Status replayHeld(const std::vector<HeldFile>& held, const std::vector<HeldUpdate>& updates);
    // The held files' updates run again on `contents`, the files' contents in the order held.
    static Status replayOn(const std::vector<HeldFile>& held,
                           const std::vector<HeldUpdate>& updates, std::span<std::string> contents);
    // Reads the named files (at most `most` + 1 bytes of each), runs the update and commits
    // what changed; the lock is held.
    Status updateLocked(std::span<const std::string> names, const FilesUpdate& update,
                        std::size_t most = kWholeFile);

    // Takes the directory's lock, waiting while another program has it.
    Status lockDirectory();
    void unlockDirectory();

    // The first `most` bytes of the file, or all of it for kWholeFile, and its length in `size`.
    Status readUpTo(std::string_view name, std::size_t most, std::string& bytes,
                    std::uintmax_t& size) const;
    // The same from the directory, held or not.
    Status readFromDisk(std::string_view name, std::size_t most, std::string& bytes,
                        std::uintmax_t& size) const;

    Status commitFiles(std::span<const FileContent> files);
    // The steps of a commit from its temporaries to its renames; the lock is held.
    Status writeLocked(std::span<const FileContent> files);
    // Every file's new content in its temporary, each file's name and permission checked first.
    Status stageFiles(std::span<const FileContent> files, std::vector<StagedFile>& staged);
    // The flushed journal of a change; `journal` is its path.
    Status writeJournal(std::string_view text, std::string& journal) const;
    // Finishes the renames the journal of an ended writer names, then removes the journal.
    Status finishCommit(const std::string& journal, pid_t writer, HeldLeftovers& held);
    // Finishes the changes of every ended writer whose journal stands among `names`; the lock
    // is held.
    Status finishEndedCommits(const std::vector<std::string>& names, HeldLeftovers& held);
    // The same for every journal the directory holds now, before a commit reads or writes.
    Status finishEndedCommitsHere();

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
    // The directory's names as a commit under the lock found them, for the lookups of that
    // commit; `listed_` while nothing has been renamed since.
    std::vector<std::string> listing_;
    bool listed_ = false;
    std::vector<HeldUpdate> heldUpdates_;
    // The copy of the writes to one file (keepCopyOfWrites), and the file's name in lower case.
    std::string copiedName_;
    std::string* copyOfWrites_ = nullptr;
    // Shared with the files opened for appending, which hand their descriptors back when done.
    std::shared_ptr<KeptAppends> keptAppends_;
    std::function<void(bool)> lockWaitNotice_;
    double longLockWait_ = kLongLockWait;
    int lockFd_ = -1;
    int lockDepth_ = 0;
};

// The lines of a text without their CR LF (or LF) ends.
std::vector<std::string> splitLines(std::string_view bytes);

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
