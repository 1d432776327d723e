#include "platform/workspace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "platform/file_steps.h"

namespace tv {

namespace fs = std::filesystem;

// One file of a change: the temporary file holding its new content, and the file itself.
struct StagedFile {
    std::string temp;
    fs::path target;
};

// The descriptors of files a workspace opened for appending and whose writers have finished,
// kept for the next append to the same name: a transcript is opened again for every innings.
// One is taken again only while the name still stands for the file it has open (the same
// device and inode, which cannot be given to another file while the descriptor holds it).
struct KeptAppends {
    struct Kept {
        std::string name;
        int fd;
        dev_t device;
        ino_t inode;
    };
    static constexpr std::size_t kMost = 4;
    std::vector<Kept> kept;

    KeptAppends() = default;
    KeptAppends(const KeptAppends&) = delete;
    KeptAppends& operator=(const KeptAppends&) = delete;
    ~KeptAppends() { drop(); }

    void keep(Kept file) {
        if (kept.size() == kMost) {
            ::close(kept.front().fd);
            kept.erase(kept.begin());
        }
        kept.push_back(std::move(file));
    }
    // The descriptor kept for the regular file `path` stands for, under that name; -1 when none.
    int take(std::string_view name, const std::filesystem::path& path, struct stat& info) {
        const auto found = std::find_if(kept.begin(), kept.end(),
                                        [&](const Kept& file) { return file.name == name; });
        if (found == kept.end()) return -1;
        const Kept file = *found;
        kept.erase(found);
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_dev == file.device && info.st_ino == file.inode) {
            return file.fd;
        }
        ::close(file.fd);
        return -1;
    }
    void drop() {
        for (const Kept& file : kept)
            ::close(file.fd);
        kept.clear();
    }
};

// The temporaries of ended writers that recovery must keep: those a journal it could not finish
// names, and every one of a writer whose journal could not be read.
struct HeldLeftovers {
    std::set<std::string> temporaries;
    std::set<pid_t> writers;
};

namespace {

struct JournalEntry {
    std::string temp;
    std::string target;
};

Status errnoStatus(const std::string& what) {
    return Status::ioError(what + ": " + std::strerror(errno));
}

// mkstemp makes the file private; a new team file or transcript is an ordinary user file.
constexpr mode_t kNewFileMode = 0644;

std::string_view kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// Only regular files are read or written: a named pipe would hold the program up until another
// one opened its other end, and a device is nothing a match should touch.
Status notRegular(std::string_view name, mode_t mode) {
    return Status::ioError(std::string(name) + " is " + std::string(kindOf(mode)) +
                           ", not a regular file");
}

// A file that cannot be created or removed because the directory refuses changes to its
// entries: the message names the directory as the cause, not the file.
Status entryRefused(const std::string& what, int error) {
    if (error != EACCES && error != EPERM && error != EROFS)
        return Status::ioError(what + ": " + std::strerror(error));
    return Status::ioError(what + ": the directory cannot be written (" + std::strerror(error) +
                           ")");
}

// Opens a regular file (creating it when `flags` hold O_CREAT) without ever waiting in the open:
// O_NONBLOCK makes a named pipe answer at once, and what the descriptor turns out to be is
// checked before anything passes through it. The flag stays: it changes nothing for a regular
// file, which is all that is ever kept open. `info` is what fstat says of it.
Status openRegular(const fs::path& path, int flags, int& fd, struct stat& info) {
    const std::string name = path.filename().string();
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
        const int error = errno;
        const bool exists = ::stat(path.c_str(), &info) == 0;
        if (exists && !S_ISREG(info.st_mode)) return notRegular(name, info.st_mode);
        if (!exists && (flags & O_CREAT) != 0) return entryRefused("Cannot write " + name, error);
        errno = error;
        return errnoStatus("Cannot open " + name);
    }
    Status status = Status::ok();
    if (::fstat(fd, &info) != 0) {
        status = errnoStatus("Cannot open " + name);
    } else if (!S_ISREG(info.st_mode)) {
        status = notRegular(name, info.st_mode);
    }
    if (!status.isOk()) {
        ::close(fd);
        fd = -1;
    }
    return status;
}

// Opens the regular file standing under exactly this path, without creating it; false, with
// nothing left open, when none does.
bool openExact(const fs::path& path, int flags, int& fd, struct stat& info) {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return true;
    ::close(fd);
    fd = -1;
    return false;
}

std::int64_t nanosecondsOf(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// NotFound, unless something that is not a regular file stands under the name itself.
Status missing(const fs::path& path, std::string_view name) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return notRegular(name, info.st_mode);
    return Status::notFound("File not found: " + std::string(name));
}

// Root may write anything, so the bits are asked as well as the system.
bool isWriteProtected(const fs::path& target, const struct stat& existing) {
    return (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(target.c_str(), W_OK) != 0;
}

// The permission bits a rewrite of the file keeps. A file its owner has made read-only (or
// that this user may not write) is refused: replacing it would undo that.
Status modeToKeep(const fs::path& target, mode_t& mode) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno == ENOENT) return Status::ok();
        return errnoStatus("Cannot write " + target.filename().string());
    }
    // A rename would replace a directory or a device by a plain file, or fail half-way through
    // a change of several files.
    if (!S_ISREG(existing.st_mode)) return notRegular(target.filename().string(), existing.st_mode);
    if (isWriteProtected(target, existing)) {
        errno = EACCES;
        return errnoStatus("Cannot write " + target.filename().string());
    }
    mode = existing.st_mode & 07777;
    return Status::ok();
}

// The temporary files of a write are named after the writer's process id, so that a later
// start can tell a program's leftovers from the files of a program still running.
constexpr std::string_view kTemporaryPrefix = ".tmp-";
// Earlier builds named their temporaries ".tmp-" and six characters, without the id. A write
// takes milliseconds, so one of those untouched for ten minutes has been left behind.
constexpr std::size_t kUnownedTemporaryLength = kTemporaryPrefix.size() + 6;
constexpr auto kUnownedTemporaryAge = std::chrono::minutes(10);

// A mkstemp pattern of this process's own: the prefix, the process id, a dash, six X.
std::string ownName(std::string_view prefix) {
    return std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX";
}

// The process id in a name made by ownName with that prefix, or 0.
pid_t writerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6) return 0;
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 99999999) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Recovery runs as a program starts, before it writes anything, so a file bearing this
// process's own id was left by an earlier program that had the same id.
bool hasEnded(pid_t writer) {
    if (writer == ::getpid()) return true;
    return ::kill(writer, 0) != 0 && errno == ESRCH;
}

bool isUnownedTemporary(std::string_view name) {
    return name.size() == kUnownedTemporaryLength && name.starts_with(kTemporaryPrefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTemporaryPrefix.size()),
                       name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool isOlderThan(const fs::path& path, fs::file_time_type::duration age) {
    std::error_code error;
    fs::file_time_type written = fs::last_write_time(path, error);
    return !error && fs::file_time_type::clock::now() - written > age;
}

// A temporary file of a write that never finished: its writer has ended.
bool isLeftBehind(std::string_view name, const fs::path& path) {
    if (pid_t writer = writerOf(name, kTemporaryPrefix); writer > 0) return hasEnded(writer);
    return isUnownedTemporary(name) && isOlderThan(path, kUnownedTemporaryAge);
}

// A commit of several files writes, before its first rename, a journal naming each temporary
// file and the file it replaces, one "temporary<TAB>target" line each, then "end". Its name
// carries the writer's id like a temporary's. A journal that stands complete means every
// temporary was written and flushed, so a start that finds one of an ended writer finishes the
// renames; the journal goes once they are all done.
constexpr std::string_view kJournalPrefix = ".commit-";
constexpr std::string_view kJournalEnd = "end";
// No commit names more files than fit in this.
constexpr std::size_t kLongestJournal = 64 * 1024;

std::string journalText(const std::vector<StagedFile>& staged) {
    std::string text;
    for (const StagedFile& file : staged) {
        text +=
            fs::path(file.temp).filename().string() + '\t' + file.target.filename().string() + '\n';
    }
    return text + std::string(kJournalEnd) + '\n';
}

// The entries of a complete journal of that writer; false when it is torn or not one of ours.
// Only temporaries of the same writer are ever renamed, and only over plain names.
bool parseJournal(std::string_view text, pid_t writer, std::vector<JournalEntry>& entries) {
    const std::string ending = std::string(kJournalEnd) + '\n';
    if (!text.ends_with(ending)) return false;
    text.remove_suffix(ending.size());
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return false;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return false;
        JournalEntry entry{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
        if (writerOf(entry.temp, kTemporaryPrefix) != writer ||
            !Workspace::isPlainName(entry.target) ||
            writerOf(entry.target, kTemporaryPrefix) != 0 ||
            writerOf(entry.target, kJournalPrefix) != 0) {
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return !entries.empty();
}

// Calls `each` with the name of every entry of the directory and its type as the directory
// gives it (DT_UNKNOWN when it gives none).
template <typename Each>
void forEachEntry(const fs::path& directory, Each each) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") each(name, entry->d_type);
    }
    ::closedir(dir);
}

// Whether the entry is a regular file, or a link to one.
bool isRegularEntry(const fs::path& directory, std::string_view name, unsigned char type) {
    if (type == DT_REG) return true;
    if (type != DT_LNK && type != DT_UNKNOWN) return false;
    struct stat info {};
    return ::stat((directory / std::string(name)).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names in the directory, sorted.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    forEachEntry(directory,
                 [&](std::string_view name, unsigned char) { names.emplace_back(name); });
    std::sort(names.begin(), names.end());
    return names;
}

bool namesJournal(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return writerOf(name, kJournalPrefix) > 0; });
}

void sleepFor(std::chrono::microseconds wait) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    timespec step{static_cast<time_t>(seconds.count()),
                  static_cast<long>(std::chrono::nanoseconds(wait - seconds).count())};
    while (::nanosleep(&step, &step) != 0 && errno == EINTR) {
    }
}

bool isRegularFile(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void discard(const std::vector<StagedFile>& staged) {
    for (const StagedFile& file : staged)
        ::unlink(file.temp.c_str());
}

// A rename of a commit failed. Before the first nothing is replaced and everything goes; after
// it the journal stays, so that the next start finishes the change.
Status renameFailed(const std::vector<StagedFile>& staged, std::size_t failed,
                    const std::string& journal) {
    Status status = errnoStatus("Cannot write " + staged[failed].target.filename().string());
    if (failed == 0) {
        discard(staged);
        if (!journal.empty()) ::unlink(journal.c_str());
    }
    return status;
}

Status cutShort() {
    return Status::ioError("The change was cut short");
}

class FdAppendFile : public AppendFile {
  public:
    FdAppendFile(int fd, std::string name, const struct stat& info,
                 std::weak_ptr<KeptAppends> keptBy)
        : fd_(fd),
          name_(std::move(name)),
          device_(info.st_dev),
          inode_(info.st_ino),
          keptBy_(std::move(keptBy)) {}
    ~FdAppendFile() override {
        if (auto kept = keptBy_.lock()) {
            kept->keep(KeptAppends::Kept{name_, fd_, device_, inode_});
        } else {
            ::close(fd_);
        }
    }
    Status append(std::string_view bytes) override {
        if (!writeAll(fd_, bytes)) return errnoStatus("Cannot write " + name_);
        return Status::ok();
    }

  protected:
    int fd_;
    std::string name_;

  private:
    dev_t device_;
    ino_t inode_;
    std::weak_ptr<KeptAppends> keptBy_;
};

// Gathers the appends and writes them in large pieces; what is still gathered is written when
// the file is finished or closed.
class BufferedAppendFile : public FdAppendFile {
  public:
    using FdAppendFile::FdAppendFile;
    ~BufferedAppendFile() override { static_cast<void>(finish()); }
    Status append(std::string_view bytes) override {
        // A writer that gathers its own blocks hands them over in large pieces: one that finds
        // nothing waiting is written as it stands, not copied first.
        constexpr std::size_t kLargePiece = 4096;
        if (gathered_.empty() && bytes.size() >= kLargePiece) return FdAppendFile::append(bytes);
        // Room for a whole buffer and the block that fills it, taken at once rather than grown
        // step by step as the first blocks come.
        constexpr std::size_t kRoom = Workspace::kAppendBuffer + 16 * 1024;
        if (gathered_.capacity() < kRoom) gathered_.reserve(kRoom);
        gathered_ += bytes;
        return gathered_.size() >= Workspace::kAppendBuffer ? finish() : Status::ok();
    }
    Status finish() override {
        if (gathered_.empty()) return Status::ok();
        Status status = FdAppendFile::append(gathered_);
        gathered_.clear();
        return status;
    }

  private:
    std::string gathered_;
};

// Passes every append on, and keeps a copy of it.
class CopyingAppendFile : public AppendFile {
  public:
    CopyingAppendFile(std::unique_ptr<AppendFile> file, std::string& copy)
        : file_(std::move(file)), copy_(copy) {}
    Status append(std::string_view bytes) override {
        copy_ += bytes;
        return file_->append(bytes);
    }
    Status finish() override { return file_->finish(); }

  private:
    std::unique_ptr<AppendFile> file_;
    std::string& copy_;
};

}  // namespace

class Workspace::CommitLock {
  public:
    explicit CommitLock(Workspace& workspace)
        : workspace_(workspace), status_(workspace.lockDirectory()) {}
    ~CommitLock() {
        if (status_.isOk()) workspace_.unlockDirectory();
    }
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;
    const Status& status() const { return status_; }

  private:
    Workspace& workspace_;
    Status status_;
};

Workspace::Workspace(fs::path directory)
    : directory_(std::move(directory)), keptAppends_(std::make_shared<KeptAppends>()) {}

bool Workspace::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127 || c == '/' || c == '\\' || c == ':';
    });
}

std::optional<std::string> Workspace::find(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    for (const HeldFile& file : held_) {
        if (file.stored == name) return file.stored;
    }
    std::error_code error;
    if (fs::is_regular_file(directory_ / std::string(name), error)) return std::string(name);
    const std::string wanted = foldedName(name);
    std::optional<std::string> found;
    auto consider = [&](std::string_view candidate, unsigned char type) {
        if (candidate.size() != wanted.size() || foldedName(candidate) != wanted) return;
        if (found && candidate >= *found) return;
        if (isRegularEntry(directory_, candidate, type)) found = std::string(candidate);
    };
    if (listed_) {
        for (const std::string& candidate : listing_)
            consider(candidate, DT_UNKNOWN);
    } else {
        forEachEntry(directory_, consider);
    }
    return found;
}

fs::path Workspace::pathFor(std::string_view name) const {
    auto stored = find(name);
    return directory_ / (stored ? *stored : std::string(name));
}

Status Workspace::readFile(std::string_view name, std::string& bytes) const {
    std::uintmax_t size = 0;
    return readUpTo(name, kWholeFile, bytes, size);
}

Status Workspace::readStart(std::string_view name, std::size_t most, std::string& bytes,
                            std::uintmax_t& size) const {
    return readUpTo(name, most, bytes, size);
}

Status Workspace::readUpTo(std::string_view name, std::size_t most, std::string& bytes,
                           std::uintmax_t& size) const {
    bytes.clear();
    size = 0;
    if (!isPlainName(name)) return notPlainName(name);
    if (const HeldFile* file = heldFile(name)) {
        size = file->content.size();
        bytes = file->content.substr(0, most);
        return Status::ok();
    }
    return readFromDisk(name, most, bytes, size);
}

Status Workspace::readFromDisk(std::string_view name, std::size_t most, std::string& bytes,
                               std::uintmax_t& size) const {
    bytes.clear();
    size = 0;
    int fd = -1;
    struct stat info {};
    // The exact name is opened at once; the directory is looked through only when no regular
    // file stands under it, as find() would.
    std::optional<std::string> stored =
        openExact(directory_ / std::string(name), O_RDONLY, fd, info)
            ? std::optional<std::string>(name)
            : find(name);
    if (!stored) return missing(directory_ / std::string(name), name);
    if (fd < 0) {
        if (Status status = openRegular(directory_ / *stored, O_RDONLY, fd, info); !status.isOk())
            return status;
    }
    size = static_cast<std::uintmax_t>(info.st_size);
    const bool whole = most == kWholeFile;
    // A whole file is read into its length and a byte more, so that its end is usually seen by
    // the second read; one that grows meanwhile is read to its new end.
    bytes.resize(whole ? static_cast<std::size_t>(size) + 1
                       : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most)));
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (!whole) break;
            bytes.resize(2 * bytes.size());
        }
        ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Status status = errnoStatus("Cannot read " + *stored);
            ::close(fd);
            bytes.clear();
            return status;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(have);
    return Status::ok();
}

bool Workspace::isReadOnly(std::string_view name) const {
    if (!isPlainName(name)) return false;
    const fs::path target = pathFor(name);
    struct stat existing {};
    return ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
           isWriteProtected(target, existing);
}

Status Workspace::writeFileAtomic(std::string_view name, std::string_view bytes) {
    const FileContent file{name, bytes};
    return commitFiles(std::span<const FileContent>(&file, 1));
}

Status Workspace::writeFilesAtomic(std::span<const FileContent> files) {
    return commitFiles(files);
}

const Workspace::HeldFile* Workspace::heldFile(std::string_view name) const {
    if (held_.empty()) return nullptr;
    for (const HeldFile& file : held_) {
        if (file.stored == name) return &file;
    }
    // Another spelling stands for a held file only when the directory matches it there.
    const std::string wanted = foldedName(name);
    if (std::none_of(held_.begin(), held_.end(),
                     [&](const HeldFile& file) { return foldedName(file.stored) == wanted; })) {
        return nullptr;
    }
    const std::optional<std::string> stored = find(name);
    for (const HeldFile& file : held_) {
        if (stored && file.stored == *stored) return &file;
    }
    return nullptr;
}

Workspace::HeldFile* Workspace::heldFile(std::string_view name) {
    return const_cast<HeldFile*>(std::as_const(*this).heldFile(name));
}

bool Workspace::updateHeld(std::span<const std::string> names, const FilesUpdate& update,
                           Status& status) {
    std::vector<HeldFile*> targets;
    for (const std::string& name : names) {
        HeldFile* held = isPlainName(name) ? heldFile(name) : nullptr;
        if (held == nullptr) return false;
        targets.push_back(held);
    }
    std::vector<std::string> contents;
    std::vector<std::string> stored;
    for (const HeldFile* held : targets) {
        contents.push_back(held->content);
        stored.push_back(held->stored);
    }
    status = update(contents);
    if (!status.isOk()) return true;
    for (std::size_t i = 0; i < targets.size(); ++i)
        targets[i]->content = std::move(contents[i]);
    heldUpdates_.push_back(HeldUpdate{std::move(stored), update});
    return true;
}

Status Workspace::holdFiles(std::span<const std::string> names) {
    for (const std::string& name : names) {
        if (!isPlainName(name) || heldFile(name) != nullptr) continue;
        const std::optional<std::string> stored = find(name);
        if (!stored) continue;
        // A file a commit would refuse is left to the directory, which refuses it as before.
        mode_t mode = 0;
        if (!modeToKeep(directory_ / *stored, mode).isOk()) continue;
        // Stamped before it is read: a change in between makes the stamp differ later, never
        // hides itself behind it.
        const FileStamp stamp = stampOf(directory_ / *stored);
        std::string bytes;
        if (Status status = readFile(*stored, bytes); !status.isOk()) return status;
        held_.push_back(HeldFile{*stored, bytes, bytes, stamp, bytes});
    }
    return Status::ok();
}

Status Workspace::holdFiles(std::span<const FileContent> files) {
    for (const FileContent& file : files) {
        if (!isPlainName(file.name) || heldFile(file.name) != nullptr) continue;
        const std::optional<std::string> stored = find(file.name);
        if (!stored) continue;
        mode_t mode = 0;
        if (!modeToKeep(directory_ / *stored, mode).isOk()) continue;
        const std::string bytes(file.bytes);
        held_.push_back(HeldFile{*stored, bytes, bytes, stampOf(directory_ / *stored), bytes});
    }
    return Status::ok();
}

std::vector<FileContent> Workspace::heldContents() const {
    std::vector<FileContent> contents;
    for (const HeldFile& file : held_)
        contents.push_back(FileContent{file.stored, file.content});
    return contents;
}

void Workspace::dropHeld() {
    held_.clear();
    heldUpdates_.clear();
}

Workspace::FileStamp Workspace::stampOf(const fs::path& path) {
    // The clock that stamps files is read first: times before its reading are settled, since
    // any later write is stamped at that reading or after it.
    timespec tick{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &tick);
    struct stat info {};
    FileStamp stamp;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = nanosecondsOf(info.st_mtim);
    stamp.changed = nanosecondsOf(info.st_ctim);
    const std::int64_t now = nanosecondsOf(tick);
    stamp.settled = stamp.modified < now && stamp.changed < now;
    return stamp;
}

bool Workspace::heldFilesChangedOnDisk() {
    for (HeldFile& file : held_) {
        const fs::path path = directory_ / file.stored;
        const FileStamp now = stampOf(path);
        if (now.inode == 0 || now.device != file.stamp.device || now.inode != file.stamp.inode ||
            now.size != file.stamp.size || now.modified != file.stamp.modified ||
            now.changed != file.stamp.changed) {
            return true;
        }
        if (file.stamp.settled) continue;
        // A write in the same tick as the one stamped would leave the stamp as it was.
        std::string bytes;
        std::uintmax_t size = 0;
        if (!readFromDisk(file.stored, kWholeFile, bytes, size).isOk() || bytes != file.seen)
            return true;
        file.stamp.settled = now.settled;
    }
    return false;
}

Status Workspace::commitIfHeld(std::string_view name) {
    return heldFile(name) != nullptr ? commitHeld() : Status::ok();
}

Status Workspace::commitHeldNamedIn(std::span<const FileContent> files) {
    const bool names = std::any_of(files.begin(), files.end(), [&](const FileContent& file) {
        return isPlainName(file.name) && heldFile(file.name) != nullptr;
    });
    return names ? commitHeld() : Status::ok();
}

Status Workspace::commitHeld() {
    const std::vector<HeldFile> held = std::move(held_);
    held_.clear();
    const std::vector<HeldUpdate> updates = std::move(heldUpdates_);
    heldUpdates_.clear();
    if (updates.empty()) return Status::ok();
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    return replayHeld(held, updates);
}

Status Workspace::replayHeld(const std::vector<HeldFile>& held,
                             const std::vector<HeldUpdate>& updates) {
    std::vector<std::string> names;
    for (const HeldFile& file : held)
        names.push_back(file.stored);
    return updateLocked(
        names, [&](std::span<std::string> contents) { return replayOn(held, updates, contents); });
}

Status Workspace::replayOn(const std::vector<HeldFile>& held,
                           const std::vector<HeldUpdate>& updates,
                           std::span<std::string> contents) {
    // Files that still hold what was read need no replay: their held contents are its result.
    const bool unchanged = std::equal(
        held.begin(), held.end(), contents.begin(),
        [](const HeldFile& file, const std::string& onDisk) { return file.read == onDisk; });
    if (unchanged) {
        for (std::size_t i = 0; i < held.size(); ++i)
            contents[i] = held[i].content;
        return Status::ok();
    }
    for (const HeldUpdate& kept : updates) {
        std::vector<std::size_t> at;
        std::vector<std::string> part;
        for (const std::string& name : kept.stored) {
            const auto found = std::find_if(held.begin(), held.end(), [&](const HeldFile& file) {
                return file.stored == name;
            });
            at.push_back(static_cast<std::size_t>(found - held.begin()));
            part.push_back(contents[at.back()]);
        }
        if (Status status = kept.update(part); !status.isOk()) return status;
        for (std::size_t i = 0; i < at.size(); ++i)
            contents[at[i]] = std::move(part[i]);
    }
    return Status::ok();
}

Status Workspace::checkHeldOnDisk() {
    std::vector<FileStamp> stamps;
    std::vector<std::string> contents;
    for (const HeldFile& file : held_) {
        stamps.push_back(stampOf(directory_ / file.stored));
        std::string bytes;
        std::uintmax_t size = 0;
        if (Status status = readFromDisk(file.stored, kWholeFile, bytes, size); !status.isOk())
            return status;
        contents.push_back(std::move(bytes));
    }
    std::vector<std::string> replayed = contents;
    if (Status status = replayOn(held_, heldUpdates_, replayed); !status.isOk()) return status;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        held_[i].stamp = stamps[i];
        held_[i].seen = std::move(contents[i]);
    }
    return Status::ok();
}

Workspace::OwnedFile::~OwnedFile() {
    let();
}

void Workspace::OwnedFile::let() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {

// The regular file under `path` opened and locked, or -1 when another program holds its lock
// (`held` then) or there is none.
int lockedFile(const fs::path& path, bool& held) {
    held = false;
    int fd = -1;
    struct stat info {};
    if (!openExact(path, O_RDONLY, fd, info)) return -1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        held = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sameFile(int fd, const fs::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

Status Workspace::takeOwnership(std::string_view name, OwnedFile& file) {
    file.let();
    if (!isPlainName(name)) return notPlainName(name);
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    const std::optional<std::string> stored = find(name);
    if (!stored) return missing(directory_ / std::string(name), name);
    bool held = false;
    file.fd_ = lockedFile(directory_ / *stored, held);
    if (file.fd_ < 0 && !held) return missing(directory_ / *stored, *stored);
    file.name_ = *stored;
    return Status::ok();
}

Status Workspace::writeOwned(std::string_view name, std::string_view bytes, OwnedFile& file) {
    file.let();
    if (!isPlainName(name)) return notPlainName(name);
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    OwnedFile before;
    if (const std::optional<std::string> stored = find(name)) {
        bool held = false;
        before.fd_ = lockedFile(directory_ / *stored, held);
        if (held) return Status::ok();
    }
    if (Status status = writeFileAtomic(name, bytes); !status.isOk()) return status;
    const std::string stored = find(name).value_or(std::string(name));
    bool held = false;
    file.fd_ = lockedFile(directory_ / stored, held);
    if (file.fd_ < 0) return errnoStatus("Cannot lock " + stored);
    file.name_ = stored;
    return Status::ok();
}

Status Workspace::commitHeldWith(OwnedFile& file, std::string_view bytes) {
    if (!file.owned()) return commitHeld();
    const std::vector<HeldFile> held = std::move(held_);
    held_.clear();
    const std::vector<HeldUpdate> updates = std::move(heldUpdates_);
    heldUpdates_.clear();
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    std::vector<std::string> names;
    for (const HeldFile& each : held)
        names.push_back(each.stored);
    names.push_back(file.name_);
    const std::string content(bytes);
    Status status = updateLocked(names, [&](std::span<std::string> contents) {
        contents.back() = content;
        return replayOn(held, updates, contents.first(held.size()));
    });
    // The name may stand for the new file now; its lock is taken before the directory's goes.
    const fs::path path = directory_ / file.name_;
    if (!sameFile(file.fd_, path)) {
        bool other = false;
        if (int fd = lockedFile(path, other); fd >= 0) {
            file.let();
            file.fd_ = fd;
        }
    }
    return status;
}

Status Workspace::removeOwned(OwnedFile& file) {
    if (!file.owned()) return Status::ok();
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    Status status = Status::ok();
    const fs::path path = directory_ / file.name_;
    if (sameFile(file.fd_, path) && ::unlink(path.c_str()) != 0)
        status = errnoStatus("Cannot delete " + file.name_);
    listed_ = false;
    file.let();
    return status;
}

Status Workspace::updateFiles(std::span<const std::string> names, FilesUpdate update,
                              std::size_t most) {
    if (!held_.empty()) {
        Status status;
        if (updateHeld(names, update, status)) return status;
        // An update naming held files among others goes to the directory, after them.
        for (const std::string& name : names) {
            if (status = commitIfHeld(name); !status.isOk()) return status;
        }
    }
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    return updateLocked(names, update, most);
}

Status Workspace::updatedContents(std::span<const std::string> names, const FilesUpdate& update,
                                  std::size_t most, std::vector<std::string>& contents,
                                  std::vector<FileContent>& changed) const {
    contents.assign(names.size(), std::string());
    changed.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::uintmax_t size = 0;
        Status status = most == kWholeFile ? readFile(names[i], contents[i])
                                           : readStart(names[i], most + 1, contents[i], size);
        if (!status.isOk()) return status;
    }
    const std::vector<std::string> before = contents;
    if (Status status = update(contents); !status.isOk()) return status;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (contents[i] != before[i]) changed.push_back(FileContent{names[i], contents[i]});
    }
    return Status::ok();
}

Status Workspace::updateLocked(std::span<const std::string> names, const FilesUpdate& update,
                               std::size_t most) {
    if (Status status = finishEndedCommitsHere(); !status.isOk()) return status;
    std::vector<std::string> contents;
    std::vector<FileContent> changed;
    if (Status status = updatedContents(names, update, most, contents, changed); !status.isOk())
        return status;
    if (changed.empty()) return Status::ok();
    if (changed.size() == 1) return writeFileAtomic(changed[0].name, changed[0].bytes);
    return writeFilesAtomic(changed);
}

Status Workspace::lockDirectory() {
    if (lockDepth_ > 0) {
        ++lockDepth_;
        return Status::ok();
    }
    // The directory itself is what every program locks: no lock file is ever left in it, and a
    // directory that may not be written can still be locked.
    int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoStatus("Cannot open the directory");
    const auto started = std::chrono::steady_clock::now();
    bool told = false;
    auto wait = std::chrono::microseconds(100);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            Status status = errnoStatus("Cannot lock the team files");
            ::close(fd);
            return status;
        }
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - started;
        if (!told && waited.count() > longLockWait_) {
            told = true;
            if (lockWaitNotice_) lockWaitNotice_(true);
        }
        sleepFor(wait);
        wait = std::min(2 * wait, std::chrono::microseconds(1000));
    }
    if (told && lockWaitNotice_) lockWaitNotice_(false);
    lockFd_ = fd;
    lockDepth_ = 1;
    return Status::ok();
}

void Workspace::unlockDirectory() {
    if (--lockDepth_ > 0) return;
    listed_ = false;
    // Closing the file lets the lock go.
    ::close(lockFd_);
    lockFd_ = -1;
}

Status Workspace::commitFiles(std::span<const FileContent> files) {
    // A change naming held files goes to the directory after them.
    if (!held_.empty()) {
        if (Status status = commitHeldNamedIn(files); !status.isOk()) return status;
    }
    CommitLock lock(*this);
    if (!lock.status().isOk()) return lock.status();
    // A commit inside an update finds the journals finished by the update already.
    if (lockDepth_ == 1) {
        if (Status status = finishEndedCommitsHere(); !status.isOk()) return status;
    }
    Status status = writeLocked(files);
    if (!status.isOk() || copyOfWrites_ == nullptr) return status;
    for (const FileContent& file : files) {
        if (std::string* copy = copyOfWritesTo(file.name)) copy->assign(file.bytes);
    }
    return status;
}

Status Workspace::writeLocked(std::span<const FileContent> files) {
    std::vector<StagedFile> staged;
    Status status = stageFiles(files, staged);
    if (!status.isOk()) {
        discard(staged);
        return status;
    }
    // From here on the directory's names change, and a file kept open may no longer be its
    // name's.
    listed_ = false;
    keptAppends_->drop();
    if (!mayContinueCommit(CommitPoint::kWritten, 0)) return cutShort();
    // One rename is atomic by itself; several need the journal to be finished together.
    std::string journal;
    if (staged.size() > 1) {
        status = writeJournal(journalText(staged), journal);
        if (!status.isOk()) {
            discard(staged);
            return status;
        }
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!journal.empty() && !mayContinueCommit(CommitPoint::kJournalled, i)) return cutShort();
        if (::rename(staged[i].temp.c_str(), staged[i].target.c_str()) != 0) {
            return renameFailed(staged, i, journal);
        }
    }
    if (journal.empty()) return Status::ok();
    if (!mayContinueCommit(CommitPoint::kJournalled, staged.size())) return cutShort();
    // The renames stand on the disk before the journal goes, whatever order the file system
    // would keep them in; a journal a power cut leaves behind names renames already done.
    syncDirectory();
    ::unlink(journal.c_str());
    return Status::ok();
}

Status Workspace::stageFiles(std::span<const FileContent> files, std::vector<StagedFile>& staged) {
    for (const FileContent& file : files) {
        if (!isPlainName(file.name)) return notPlainName(file.name);
        StagedFile next{.temp = {}, .target = pathFor(file.name)};
        Status status = writeTemporary(next.target, file.bytes, next.temp);
        if (!status.isOk()) return status;
        staged.push_back(std::move(next));
    }
    return Status::ok();
}

Status Workspace::writeJournal(std::string_view text, std::string& journal) const {
    journal = (directory_ / ownName(kJournalPrefix)).string();
    int fd = ::mkstemp(journal.data());
    if (fd < 0) {
        journal.clear();
        return errnoStatus("Cannot write the journal of a change");
    }
    bool ok = writeAll(fd, text) && (!durableCommits_ || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Status status = errnoStatus("Cannot write the journal of a change");
        ::unlink(journal.c_str());
        journal.clear();
        return status;
    }
    // The journal must stand before the first file is replaced.
    syncDirectory();
    return Status::ok();
}

// Flushes the directory itself, so that its renames and removals so far outlast a power cut as
// well as a kill.
void Workspace::syncDirectory() const {
    if (!durableCommits_) return;
    int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

Status Workspace::flushToDisk(std::span<const std::string> names) const {
    for (const std::string& name : names) {
        std::optional<std::string> stored = find(name);
        if (!stored) return missing(directory_ / name, name);
        int fd = -1;
        struct stat info {};
        if (Status status = openRegular(directory_ / *stored, O_RDONLY, fd, info); !status.isOk())
            return status;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        if (!synced) return errnoStatus("Cannot flush " + name);
    }
    int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoStatus("Cannot open the directory");
    static_cast<void>(::fsync(fd));
    ::close(fd);
    return Status::ok();
}

Status Workspace::writeTemporary(const fs::path& target, std::string_view bytes,
                                 std::string& temp) const {
    const std::string name = target.filename().string();
    mode_t mode = kNewFileMode;
    if (Status status = modeToKeep(target, mode); !status.isOk()) return status;
    temp = (directory_ / ownName(kTemporaryPrefix)).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int error = errno;
        temp.clear();
        return entryRefused("Cannot write " + name, error);
    }
    bool ok =
        ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && (!durableCommits_ || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Status status = errnoStatus("Cannot write " + name);
        ::unlink(temp.c_str());
        temp.clear();
        return status;
    }
    return Status::ok();
}

Status Workspace::recover() {
    const std::vector<std::string> names = namesIn(directory_);
    Status result = Status::ok();
    HeldLeftovers held;
    if (namesJournal(names)) {
        // Another program may be committing meanwhile: the journals are finished under the lock.
        CommitLock lock(*this);
        if (!lock.status().isOk()) return lock.status();
        result = finishEndedCommits(names, held);
    }
    for (const std::string& name : names) {
        if (held.temporaries.contains(name) ||
            held.writers.contains(writerOf(name, kTemporaryPrefix))) {
            continue;
        }
        if (isLeftBehind(name, directory_ / name)) ::unlink((directory_ / name).c_str());
    }
    return result;
}

Status Workspace::finishEndedCommits(const std::vector<std::string>& names, HeldLeftovers& held) {
    Status result = Status::ok();
    for (const std::string& name : names) {
        pid_t writer = writerOf(name, kJournalPrefix);
        if (writer <= 0 || !hasEnded(writer)) continue;
        Status status = finishCommit(name, writer, held);
        if (!status.isOk()) result = status;
    }
    return result;
}

Status Workspace::finishEndedCommitsHere() {
    std::vector<std::string> names = namesIn(directory_);
    if (!namesJournal(names)) {
        // Nothing to finish: the names stand as listed until this commit renames something.
        listing_ = std::move(names);
        listed_ = true;
        return Status::ok();
    }
    HeldLeftovers leftovers;
    return finishEndedCommits(names, leftovers);
}

Status Workspace::finishCommit(const std::string& journal, pid_t writer, HeldLeftovers& held) {
    std::string text;
    std::uintmax_t size = 0;
    Status status = readStart(journal, kLongestJournal, text, size);
    if (!status.isOk()) {
        // Its temporaries may still be needed: they stay until the journal can be read.
        held.writers.insert(writer);
        return status;
    }
    std::vector<JournalEntry> entries;
    if (size > kLongestJournal || !parseJournal(text, writer, entries)) {
        // Cut short while the journal was written, before any file was replaced: the change is
        // dropped, and its temporaries go with the other leftovers.
        ::unlink((directory_ / journal).c_str());
        return Status::ok();
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const fs::path temp = directory_ / entries[k].temp;
        // A temporary that is gone has been renamed already.
        if (!isRegularFile(temp)) continue;
        if (::rename(temp.c_str(), (directory_ / entries[k].target).c_str()) != 0) {
            status = errnoStatus("Cannot finish writing " + entries[k].target);
            for (std::size_t rest = k; rest < entries.size(); ++rest)
                held.temporaries.insert(entries[rest].temp);
            return status;
        }
    }
    syncDirectory();
    ::unlink((directory_ / journal).c_str());
    return Status::ok();
}

Status Workspace::openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file) {
    file.reset();
    if (!isPlainName(name)) return notPlainName(name);
    if (Status status = commitIfHeld(name); !status.isOk()) return status;
    int fd = -1;
    struct stat info {};
    // A file that stands under the exact name is opened at once, or is still open from its last
    // append; the directory is looked through only for another spelling or a new file.
    const fs::path exact = directory_ / std::string(name);
    fd = keptAppends_->take(name, exact, info);
    if (fd < 0 && !openExact(exact, O_WRONLY | O_APPEND, fd, info)) {
        Status status = openRegular(pathFor(name), O_WRONLY | O_CREAT | O_APPEND, fd, info);
        if (!status.isOk()) return status;
    }
    if (bufferedAppends_) {
        file = std::make_unique<BufferedAppendFile>(fd, std::string(name), info, keptAppends_);
    } else {
        file = std::make_unique<FdAppendFile>(fd, std::string(name), info, keptAppends_);
    }
    if (std::string* copy = copyOfWritesTo(name)) {
        file = std::make_unique<CopyingAppendFile>(std::move(file), *copy);
    }
    return Status::ok();
}

void Workspace::keepCopyOfWrites(std::string_view name, std::string* copy) {
    copiedName_ = foldedName(name);
    copyOfWrites_ = copy;
}

std::string* Workspace::copyOfWritesTo(std::string_view name) const {
    return copyOfWrites_ != nullptr && foldedName(name) == copiedName_ ? copyOfWrites_ : nullptr;
}

Status Workspace::appendText(std::string_view name, std::string_view bytes) {
    std::unique_ptr<AppendFile> file;
    Status status = openForAppend(name, file);
    if (!status.isOk()) return status;
    status = file->append(bytes);
    return status.isOk() ? file->finish() : status;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

Status Workspace::readLines(std::string_view name, std::vector<std::string>& lines) const {
    lines.clear();
    std::string bytes;
    Status status = readFile(name, bytes);
    if (!status.isOk()) return status;
    lines = splitLines(bytes);
    return Status::ok();
}

std::vector<std::string> Workspace::list(std::string_view extension) const {
    std::vector<std::string> names;
    std::string wanted = foldedName(extension);
    forEachEntry(directory_, [&](std::string_view name, unsigned char type) {
        if (name.size() < wanted.size() ||
            foldedName(name.substr(name.size() - wanted.size())) != wanted) {
            return;
        }
        if (isRegularEntry(directory_, name, type)) names.emplace_back(name);
    });
    std::sort(names.begin(), names.end());
    return names;
}

Status Workspace::copy(std::string_view from, std::string_view to) {
    std::string bytes;
    Status status = readFile(from, bytes);
    if (!status.isOk()) return status;
    return writeFileAtomic(to, bytes);
}

Status Workspace::remove(std::string_view name) {
    if (!isPlainName(name)) return notPlainName(name);
    if (Status status = commitIfHeld(name); !status.isOk()) return status;
    auto stored = find(name);
    if (!stored) return Status::notFound("File not found: " + std::string(name));
    listed_ = false;
    keptAppends_->drop();
    std::error_code error;
    if (!fs::remove(directory_ / *stored, error)) {
        // Gone since it was found: another program in the directory removed it first.
        if (!error) return Status::notFound("File not found: " + std::string(name));
        return entryRefused("Cannot delete " + *stored, error.value());
    }
    return Status::ok();
}

Status Workspace::rename(std::string_view from, std::string_view to) {
    if (!isPlainName(from)) return notPlainName(from);
    if (!isPlainName(to)) return notPlainName(to);
    if (Status status = commitIfHeld(from); !status.isOk()) return status;
    if (Status status = commitIfHeld(to); !status.isOk()) return status;
    auto stored = find(from);
    if (!stored) return Status::notFound("File not found: " + std::string(from));
    listed_ = false;
    keptAppends_->drop();
    std::error_code error;
    fs::rename(directory_ / *stored, directory_ / std::string(to), error);
    if (error) return Status::ioError("Cannot rename " + *stored + ": " + error.message());
    return Status::ok();
}

ScratchDirectory::ScratchDirectory() {
    std::string templ = (fs::temp_directory_path() / "tollervane-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = templ;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code error;
    fs::remove_all(path_, error);
}

}  // namespace tv
