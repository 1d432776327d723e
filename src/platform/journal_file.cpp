/*
 * Keeps an append-only journal on disk under an exclusive flock held through the open descriptor.
 * create and take each check the name, open and lock a file, and hand the descriptor to a
 * JournalFile only on success; before that, each failing path closes it itself. From then on write
 * appends, sync flushes, and the destructor or remove closes the descriptor, which gives up the
 * lock. The first failed write or sync sets failed_, and later ones do nothing.
 */
#include "platform/journal_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_steps.h"

namespace tv {

namespace {

// Reads errno, so it must run before any other call that could change it, such as close or unlink.
Status failure(std::string_view what, const std::string& name) {
    return Status::ioError(std::string(what) + " " + name + ": " + std::strerror(errno));
}

// Flushing the file alone does not make its new name durable; the directory entry needs its own
// fsync. This is best effort: a failure here is not reported.
void syncDirectoryOf(const Workspace& workspace) {
    const int fd = ::open(workspace.directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

JournalFile::~JournalFile() {
    if (fd_ >= 0) ::close(fd_);
}

Status JournalFile::create(const Workspace& workspace, std::string_view name, std::string_view head,
                           std::unique_ptr<JournalFile>& out) {
    const std::string plain(name);
    if (!Workspace::isPlainName(plain)) return notPlainName(plain);
    const std::string path = (workspace.directory() / plain).string();
    const std::string temp = path + ".new";
    const int fd =
        ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failure("Cannot create", plain);
    // Locked before it has its name, so no other program can ever take it as left behind.
    // Linked rather than renamed into place, so that it never replaces a journal of that name.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, head) || ::fdatasync(fd) != 0 ||
        ::link(temp.c_str(), path.c_str()) != 0) {
        Status status = failure("Cannot write", plain);
        ::close(fd);
        ::unlink(temp.c_str());
        return status;
    }
    ::unlink(temp.c_str());
    syncDirectoryOf(workspace);
    out.reset(new JournalFile(path, plain, fd));
    return Status::ok();
}

Status JournalFile::take(const Workspace& workspace, std::string_view name,
                         std::unique_ptr<JournalFile>& out, std::string& contents) {
    out.reset();
    contents.clear();
    const std::string plain(name);
    if (!Workspace::isPlainName(plain)) return notPlainName(plain);
    const std::string path = (workspace.directory() / plain).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return failure("Cannot open", plain);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Status::ioError(plain + " is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. A journal in use yields ok with `out` empty,
        // so callers must test `out` as well as the status.
        const bool inUse = errno == EWOULDBLOCK;
        Status status = failure("Cannot lock", plain);
        ::close(fd);
        return inUse ? Status::ok() : status;
    }
    // A journal removed between the open and the lock belongs to a program that has finished
    // with it.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || named.st_ino != info.st_ino ||
        named.st_dev != info.st_dev) {
        ::close(fd);
        return Status::ok();
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Status status = failure("Cannot read", plain);
            ::close(fd);
            return status;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    out.reset(new JournalFile(path, plain, fd));
    return Status::ok();
}

std::vector<std::string> JournalFile::namesLike(const Workspace& workspace, std::string_view prefix,
                                                std::string_view suffix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(workspace.directory().c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Strictly longer, so prefix and suffix cannot overlap and something stands between them:
        // with "run-" and ".log", "run-.log" (8 characters) is skipped and "run-1.log" (9) is
        // kept.
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix)) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void JournalFile::write(std::string_view bytes) {
    if (failed_ || fd_ < 0) return;
    // A failed write may have left part of its bytes; stopping here keeps later notes from
    // following a torn one.
    if (!writeAll(fd_, bytes)) failed_ = true;
}

void JournalFile::sync() {
    if (!failed_ && fd_ >= 0 && ::fdatasync(fd_) != 0) failed_ = true;
}

Status JournalFile::remove() {
    Status status = Status::ok();
    // Unlinked while still locked: a program that opened the file earlier and gets the lock after
    // the close finds the name gone in take. A file already missing counts as removed.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) status = failure("Cannot remove", name_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return status;
}

}  // namespace tv
