#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workspace.h"

namespace tv {

// The files of a match played on only to see how it ends: what it writes stays in memory and
// goes with the workspace. Reads find what was written here first, then the files given at the
// start, then the directory's files as they stand; nothing in the directory is ever changed.
class OddsWorkspace : public Workspace {
  public:
    // `files` stand as written here from the start (the team files as the match read them).
    OddsWorkspace(std::filesystem::path directory, std::span<const FileContent> files);

    std::optional<std::string> find(std::string_view name) const override;
    Status readFile(std::string_view name, std::string& bytes) const override;
    Status readStart(std::string_view name, std::size_t most, std::string& bytes,
                     std::uintmax_t& size) const override;
    bool isReadOnly(std::string_view name) const override;
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override;
    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most = kWholeFile) override;
    Status writeFilesAtomic(std::span<const FileContent> files) override;
    Status appendText(std::string_view name, std::string_view bytes) override;
    Status openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file) override;
    std::vector<std::string> list(std::string_view extension) const override;
    Status copy(std::string_view from, std::string_view to) override;
    Status remove(std::string_view name) override;
    Status rename(std::string_view from, std::string_view to) override;
    Status recover() override { return Status::ok(); }

  private:
    // A file as this workspace has it: whole, or the directory's file with appends after it,
    // or gone.
    struct File {
        enum class Kind { kWhole, kAppendedToDirectory, kRemoved };
        std::string name;
        std::string bytes;
        Kind kind = Kind::kWhole;
    };
    // The file under `name` in any case, or nullptr when this workspace has not touched it.
    const File* fileNamed(std::string_view name) const;
    // The file under `name` as this workspace changes it, made on first use.
    File& fileToChange(std::string_view name);
    Status readWhole(std::string_view name, std::string& bytes) const;
    bool standsInDirectory(std::string_view name) const;

    // Keyed by the lower-case name; a map keeps each file in place for the appenders.
    std::map<std::string, File> files_;
};

}  // namespace tv
