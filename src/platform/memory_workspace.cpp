/*
 * Lays files kept in memory over a directory that is only read. find() resolves a name to its
 * stored spelling; content in files_ then wins over the directory, and hidden_ masks directory
 * names removed or renamed away. The base class reads the directory and keeps the held files,
 * which become ordinary entries before a step that changes one of them, except when an update
 * names held files alone. Appenders share the string of their file, so its use count decides
 * whether it may be reused.
 */
#include "platform/memory_workspace.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_steps.h"

namespace tv {

namespace {

Status notFound(std::string_view name) {
    return Status::notFound("File not found: " + std::string(name));
}

// Appends go to the content in memory, and to the copy of the writes when one is kept.
class MemoryAppendFile : public AppendFile {
  public:
    // The string is shared, so an appender outlives the removal or replacement of its file, but
    // its bytes then reach a string the workspace no longer reads. The copy is not owned and has
    // to outlive the appender.
    MemoryAppendFile(std::shared_ptr<std::string> content, std::string* copy)
        : content_(std::move(content)), copy_(copy) {}
    Status append(std::string_view bytes) override {
        content_->append(bytes);
        if (copy_ != nullptr) copy_->append(bytes);
        return Status::ok();
    }

  private:
    std::shared_ptr<std::string> content_;
    std::string* copy_;
};

}  // namespace

MemoryWorkspace::MemoryWorkspace(std::filesystem::path directory)
    : Workspace(std::move(directory)) {}

// Appenders still open keep their strings alive, but what they append is no longer visible here.
void MemoryWorkspace::forget() {
    dropHeld();
    files_.clear();
    hidden_.clear();
}

const std::string* MemoryWorkspace::written(std::string_view stored) const {
    const auto found = files_.find(stored);
    return found == files_.end() ? nullptr : found->second.get();
}

bool MemoryWorkspace::showsOnDisk(std::string_view stored) const {
    if (hidden_.contains(stored)) return false;
    struct stat info {};
    return ::stat((directory() / std::string(stored)).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> MemoryWorkspace::find(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    if (written(name) != nullptr || showsOnDisk(name)) return std::string(name);
    // Another spelling: the first of those written here or shown from the directory.
    const std::string wanted = foldedName(name);
    // With several spellings the lowest in byte order wins, whatever order the directory lists
    // them in: "team.dat" finds "TEAM.DAT" before "Team.dat", since capitals sort first.
    std::optional<std::string> found;
    auto consider = [&](const std::string& candidate) {
        if (candidate.size() != wanted.size() || foldedName(candidate) != wanted) return;
        if (!found || candidate < *found) found = candidate;
    };
    for (const auto& [stored, content] : files_)
        consider(stored);
    for (const std::string& onDisk : namesOnDisk()) {
        if (!hidden_.contains(onDisk)) consider(onDisk);
    }
    return found;
}

const std::vector<std::string>& MemoryWorkspace::namesOnDisk() const {
    // A change of the directory's names changes its modification time; one made in the same
    // tick of the clock as the listing could leave the time as it was, so a listing is trusted
    // only once the time it saw lies before the listing's tick.
    timespec tick{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &tick);
    // The clock is read before the directory's time, and that before the names, so a change made
    // in between is noticed by the next call. With the tick at 5.004 s, a directory changed at
    // 5.000 s settles, while one changed at 5.004 s is listed again next time.
    struct stat info {};
    const bool stands = ::stat(directory().c_str(), &info) == 0;
    const std::int64_t modified =
        stands ? static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec
               : -1;
    if (listing_.settled && modified == listing_.modified) return listing_.names;
    listing_.names = Workspace::list("");
    listing_.modified = modified;
    listing_.settled =
        stands && modified < static_cast<std::int64_t>(tick.tv_sec) * 1000000000 + tick.tv_nsec;
    return listing_.names;
}

Status MemoryWorkspace::readFile(std::string_view name, std::string& bytes) const {
    std::uintmax_t size = 0;
    return readStart(name, kWholeFile, bytes, size);
}

Status MemoryWorkspace::readStart(std::string_view name, std::size_t most, std::string& bytes,
                                  std::uintmax_t& size) const {
    bytes.clear();
    size = 0;
    if (!isPlainName(name)) return notPlainName(name);
    if (isHeld(name)) return Workspace::readStart(name, most, bytes, size);
    const std::optional<std::string> stored = find(name);
    if (!stored) {
        // What stands under a hidden name is gone; anything else is reported as the directory
        // reports it (a directory or a pipe under the name, say).
        if (hidden_.contains(name)) return notFound(name);
        return Workspace::readStart(name, most, bytes, size);
    }
    if (const std::string* content = written(*stored)) {
        // The size is that of the whole content even when fewer bytes are returned: 10 bytes with
        // most at 4 give size 10 and the first 4.
        size = content->size();
        bytes = content->substr(0, most);
        return Status::ok();
    }
    return Workspace::readStart(*stored, most, bytes, size);
}

bool MemoryWorkspace::isReadOnly(std::string_view name) const {
    const std::optional<std::string> stored = find(name);
    if (!stored || written(*stored) != nullptr) return false;
    return Workspace::isReadOnly(*stored);
}

Status MemoryWorkspace::settleHeldNamed(std::string_view name) {
    // Naming one held file commits all of them, not that one alone.
    return isPlainName(name) && isHeld(name) ? commitHeld() : Status::ok();
}

Status MemoryWorkspace::commitHeld() {
    // FileContent only views its bytes, so the held contents are copied before dropHeld() discards
    // what they point into.
    std::vector<std::pair<std::string, std::string>> held;
    for (const FileContent& file : heldContents())
        held.emplace_back(file.name, file.bytes);
    dropHeld();
    for (const auto& [name, bytes] : held) {
        if (Status status = store(name, bytes); !status.isOk()) return status;
    }
    return Status::ok();
}

Status MemoryWorkspace::store(std::string_view name, std::string_view bytes) {
    // An existing spelling is kept: writing "team.dat" over "TEAM.DAT" replaces the content under
    // "TEAM.DAT". Only a new file takes the name as given.
    const std::string stored = find(name).value_or(std::string(name));
    Content& content = files_[stored];
    // A file that no appender holds keeps its room: a transcript is written afresh every match.
    if (!content && spare_) content = std::move(spare_);
    // With a count of one the map is the sole holder and the string is overwritten in place. An
    // open appender raises the count, and the file then gets a fresh string that the old appender
    // cannot reach.
    if (content && content.use_count() == 1) {
        content->assign(bytes);
    } else {
        content = std::make_shared<std::string>(bytes);
    }
    hidden_.erase(stored);
    if (std::string* copy = copyOfWritesTo(name)) copy->assign(bytes);
    return Status::ok();
}

Status MemoryWorkspace::writeFileAtomic(std::string_view name, std::string_view bytes) {
    const FileContent file{name, bytes};
    return writeFilesAtomic(std::span<const FileContent>(&file, 1));
}

Status MemoryWorkspace::writeFilesAtomic(std::span<const FileContent> files) {
    // All files are checked before the first is stored, so a refusal leaves none of the batch
    // written. If a name comes twice, its last entry stands.
    for (const FileContent& file : files) {
        if (!isPlainName(file.name)) return notPlainName(file.name);
        if (Status status = settleHeldNamed(file.name); !status.isOk()) return status;
        // A file the directory would refuse is refused here too, so that a run sees what it
        // would have seen on the disk.
        if (isReadOnly(file.name)) {
            return Status::ioError("Cannot write " + find(file.name).value_or("") + ": " +
                                   std::strerror(EACCES));
        }
    }
    for (const FileContent& file : files) {
        if (Status status = store(file.name, file.bytes); !status.isOk()) return status;
    }
    return Status::ok();
}

Status MemoryWorkspace::updateFiles(std::span<const std::string> names, FilesUpdate update,
                                    std::size_t most) {
    // all_of is true for an empty range, hence the separate test. When only some names are held,
    // they are committed first and the whole update runs on ordinary files.
    const bool allHeld =
        !names.empty() && std::all_of(names.begin(), names.end(), [this](const std::string& name) {
            return isPlainName(name) && isHeld(name);
        });
    // The held files take their updates in memory as they would in any workspace.
    if (allHeld) return Workspace::updateFiles(names, std::move(update), most);
    for (const std::string& name : names) {
        if (Status status = settleHeldNamed(name); !status.isOk()) return status;
    }
    std::vector<std::string> contents;
    std::vector<FileContent> changed;
    if (Status status = updatedContents(names, update, most, contents, changed); !status.isOk())
        return status;
    return changed.empty() ? Status::ok() : writeFilesAtomic(changed);
}

Status MemoryWorkspace::openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file) {
    file.reset();
    if (!isPlainName(name)) return notPlainName(name);
    if (Status status = settleHeldNamed(name); !status.isOk()) return status;
    const std::optional<std::string> stored = find(name);
    // Content already in memory is appended to as it is, and a missing file starts empty. If the
    // directory holds "ab" and "c" is appended, this workspace reads "abc" and the directory keeps
    // "ab".
    if (!stored || written(*stored) == nullptr) {
        // A file of the directory is appended to from what it holds.
        std::string bytes;
        if (stored) {
            if (Status status = readFile(*stored, bytes); !status.isOk()) return status;
        }
        if (Status status = store(stored.value_or(std::string(name)), bytes); !status.isOk())
            return status;
    }
    // Looked up again, since store() may just have created the entry.
    const std::string at = find(name).value_or(std::string(name));
    file = std::make_unique<MemoryAppendFile>(files_[at], copyOfWritesTo(name));
    return Status::ok();
}

std::vector<std::string> MemoryWorkspace::list(std::string_view extension) const {
    std::vector<std::string> names;
    for (const std::string& onDisk : Workspace::list(extension)) {
        if (!hidden_.contains(onDisk) && written(onDisk) == nullptr) names.push_back(onDisk);
    }
    const std::string wanted = foldedName(extension);
    for (const auto& [stored, content] : files_) {
        // The length test keeps the subtraction from wrapping when a name is shorter than the
        // extension, as "a.c" is for ".dat".
        if (stored.size() >= wanted.size() &&
            foldedName(std::string_view(stored).substr(stored.size() - wanted.size())) == wanted)
            names.push_back(stored);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Status MemoryWorkspace::remove(std::string_view name) {
    if (!isPlainName(name)) return notPlainName(name);
    if (Status status = settleHeldNamed(name); !status.isOk()) return status;
    const std::optional<std::string> stored = find(name);
    if (!stored) return notFound(name);
    if (const auto found = files_.find(*stored); found != files_.end()) {
        // A string an appender still holds is not kept as room, or its appends would run into the
        // next file stored.
        if (found->second.use_count() == 1) spare_ = std::move(found->second);
        files_.erase(found);
    }
    // Without this the directory's version would show again once the memory copy is gone. A file
    // that exists only in memory needs no mark.
    if (showsOnDisk(*stored)) hidden_.insert(*stored);
    return Status::ok();
}

Status MemoryWorkspace::rename(std::string_view from, std::string_view to) {
    if (!isPlainName(from)) return notPlainName(from);
    if (!isPlainName(to)) return notPlainName(to);
    if (Status status = settleHeldNamed(from); !status.isOk()) return status;
    if (Status status = settleHeldNamed(to); !status.isOk()) return status;
    const std::optional<std::string> stored = find(from);
    if (!stored) return notFound(from);
    std::string bytes;
    // The bytes are taken out before the old entry goes, which also lets a file be renamed to its
    // own name: it is erased and hidden, then put back and shown.
    if (Status status = readFile(*stored, bytes); !status.isOk()) return status;
    files_.erase(*stored);
    if (showsOnDisk(*stored)) hidden_.insert(*stored);
    // The new name is taken as given, as a rename in the directory takes it.
    files_[std::string(to)] = std::make_shared<std::string>(std::move(bytes));
    hidden_.erase(std::string(to));
    return Status::ok();
}

Status MemoryWorkspace::takeOwnership(std::string_view name, OwnedFile&) {
    if (!isPlainName(name)) return notPlainName(name);
    // Only existence is checked; the OwnedFile is left as it came.
    return find(name) ? Status::ok() : notFound(name);
}

Status MemoryWorkspace::writeOwned(std::string_view name, std::string_view bytes, OwnedFile&) {
    return writeFileAtomic(name, bytes);
}

Status MemoryWorkspace::commitHeldWith(OwnedFile&, std::string_view) {
    return commitHeld();
}

}  // namespace tv
