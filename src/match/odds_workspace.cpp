/*
 * Answers file operations from a map of changed files laid over the base Workspace. Each entry's
 * kind says how its bytes stand to the directory's file: in its place, after it, or hiding it.
 * Reads go through readWhole, which turns to the base for a name without an entry and for the
 * front part of an appended file. Changes go through fileToChange, which makes the entry, and
 * copies, renames and updates are built on these with writeFileAtomic.
 */
#include "match/odds_workspace.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tv {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for a negative char other than EOF, which a byte from
    // 0x80 up can be.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool endsWith(std::string_view name, std::string_view extension) {
    // The size test comes first, or the start given to substr would wrap below zero for a name
    // shorter than the extension.
    return name.size() >= extension.size() &&
           lowerCase(name.substr(name.size() - extension.size())) == lowerCase(extension);
}

Status invalid(std::string_view name) {
    return Status::invalidName("Invalid file name: " + std::string(name));
}

Status notFound(std::string_view name) {
    return Status::notFound("File not found: " + std::string(name));
}

class MemoryAppendFile : public AppendFile {
  public:
    explicit MemoryAppendFile(std::string& bytes) : bytes_(bytes) {}
    Status append(std::string_view bytes) override {
        // Goes straight into the entry's own bytes, so the next read sees it; the appender must
        // not outlive the workspace.
        bytes_ += bytes;
        return Status::ok();
    }

  private:
    std::string& bytes_;
};

}  // namespace

OddsWorkspace::OddsWorkspace(std::filesystem::path directory, std::span<const FileContent> files)
    : Workspace(std::move(directory)) {
    for (const FileContent& file : files) {
        // A later file whose name differs only in case replaces the earlier one. The kind stays
        // kWhole, which hides the directory's file of that name.
        files_[lowerCase(file.name)] = File{std::string(file.name), std::string(file.bytes)};
    }
}

const OddsWorkspace::File* OddsWorkspace::fileNamed(std::string_view name) const {
    // Removed files are found too, so callers must look at the kind.
    auto found = files_.find(lowerCase(name));
    return found == files_.end() ? nullptr : &found->second;
}

bool OddsWorkspace::standsInDirectory(std::string_view name) const {
    // The qualified call asks the base alone; the override would find this workspace's own
    // entries.
    return Workspace::find(name).has_value();
}

OddsWorkspace::File& OddsWorkspace::fileToChange(std::string_view name) {
    auto [at, made] = files_.try_emplace(lowerCase(name));
    File& file = at->second;
    if (made) {
        // The new entry is already in the map with an empty name, so the override of find would
        // return that instead of the directory's spelling.
        file.name = Workspace::find(name).value_or(std::string(name));
        // With no bytes yet, an appended entry reads just as the directory's file does. If that
        // holds "xy", appending "abc" makes it read "xyabc".
        file.kind = standsInDirectory(name) ? File::Kind::kAppendedToDirectory : File::Kind::kWhole;
    }
    return file;
}

std::optional<std::string> OddsWorkspace::find(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    if (const File* file = fileNamed(name)) {
        // Falling through to the base here would bring a removed file back.
        if (file->kind == File::Kind::kRemoved) return std::nullopt;
        return file->name;
    }
    return Workspace::find(name);
}

Status OddsWorkspace::readWhole(std::string_view name, std::string& bytes) const {
    bytes.clear();
    if (!isPlainName(name)) return invalid(name);
    const File* file = fileNamed(name);
    if (file == nullptr) return Workspace::readFile(name, bytes);
    switch (file->kind) {
        case File::Kind::kRemoved:
            return notFound(name);
        case File::Kind::kAppendedToDirectory:
            if (Status status = Workspace::readFile(name, bytes); !status.isOk()) return status;
            bytes += file->bytes;
            return Status::ok();
        case File::Kind::kWhole:
            break;
    }
    bytes = file->bytes;
    return Status::ok();
}

Status OddsWorkspace::readFile(std::string_view name, std::string& bytes) const {
    return readWhole(name, bytes);
}

Status OddsWorkspace::readStart(std::string_view name, std::size_t most, std::string& bytes,
                                std::uintmax_t& size) const {
    Status status = readWhole(name, bytes);
    // The size is taken before the cut: 10 bytes with `most` 4 give 4 bytes and a size of 10.
    size = bytes.size();
    if (bytes.size() > most) bytes.resize(most);
    return status;
}

bool OddsWorkspace::isReadOnly(std::string_view) const {
    return false;
}

Status OddsWorkspace::writeFileAtomic(std::string_view name, std::string_view bytes) {
    if (!isPlainName(name)) return invalid(name);
    File& file = fileToChange(name);
    file.bytes = bytes;
    // This drops the directory's part of an appended file and brings a removed one back.
    file.kind = File::Kind::kWhole;
    return Status::ok();
}

Status OddsWorkspace::updateFiles(std::span<const std::string> names, FilesUpdate update,
                                  std::size_t most) {
    std::vector<std::string> contents(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (Status status = readWhole(names[i], contents[i]); !status.isOk()) return status;
        // One byte past the limit is kept so the update can tell a longer file from one that just
        // fits: with `most` 100, 250 bytes arrive as 101.
        if (most != kWholeFile && contents[i].size() > most + 1) contents[i].resize(most + 1);
    }
    if (Status status = update(contents); !status.isOk()) return status;
    // Nothing is written until all reads and the update have succeeded. The names passed
    // readWhole's check, the only one writeFileAtomic can fail on.
    for (std::size_t i = 0; i < names.size(); ++i)
        writeFileAtomic(names[i], contents[i]);
    return Status::ok();
}

Status OddsWorkspace::writeFilesAtomic(std::span<const FileContent> files) {
    // All names are checked before the first write, so a bad one leaves no file changed.
    for (const FileContent& file : files) {
        if (!isPlainName(file.name)) return invalid(file.name);
    }
    for (const FileContent& file : files)
        writeFileAtomic(file.name, file.bytes);
    return Status::ok();
}

Status OddsWorkspace::appendText(std::string_view name, std::string_view bytes) {
    std::unique_ptr<AppendFile> file;
    Status status = openForAppend(name, file);
    if (!status.isOk()) return status;
    return file->append(bytes);
}

Status OddsWorkspace::openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file) {
    file.reset();
    if (!isPlainName(name)) return invalid(name);
    File& target = fileToChange(name);
    if (target.kind == File::Kind::kRemoved) {
        // An appender opened before the removal may have written since, so the bytes are cleared
        // again.
        target.bytes.clear();
        target.kind = File::Kind::kWhole;
    }
    file = std::make_unique<MemoryAppendFile>(target.bytes);
    return Status::ok();
}

std::vector<std::string> OddsWorkspace::list(std::string_view extension) const {
    std::vector<std::string> names;
    for (const std::string& name : Workspace::list(extension)) {
        // Names with an entry are left to the loop below, which lists them once or, when removed,
        // not at all.
        if (!fileNamed(name)) names.push_back(name);
    }
    for (const auto& [lower, file] : files_) {
        if (file.kind != File::Kind::kRemoved && endsWith(file.name, extension))
            names.push_back(file.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Status OddsWorkspace::copy(std::string_view from, std::string_view to) {
    std::string bytes;
    if (Status status = readWhole(from, bytes); !status.isOk()) return status;
    return writeFileAtomic(to, bytes);
}

Status OddsWorkspace::remove(std::string_view name) {
    if (!isPlainName(name)) return invalid(name);
    if (!find(name)) return notFound(name);
    File& file = fileToChange(name);
    file.bytes.clear();
    // The entry stays as a marker; erasing it would uncover the directory's file and break any
    // open appender.
    file.kind = File::Kind::kRemoved;
    return Status::ok();
}

Status OddsWorkspace::rename(std::string_view from, std::string_view to) {
    std::string bytes;
    if (Status status = readWhole(from, bytes); !status.isOk()) return status;
    // Removing before writing lets a file be renamed to its own name: both share one key, and the
    // other order would lose it.
    if (Status status = remove(from); !status.isOk()) return status;
    return writeFileAtomic(to, bytes);
}

}  // namespace tv
