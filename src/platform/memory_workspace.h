#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/workspace.h"

namespace tv {

// The files of a directory as a run that must leave it untouched sees them: what is written
// through this workspace is kept in memory and read back from there, and everything else is read
// from the directory, which is never changed. Every write, append, removal, rename, copy and
// update stays here; so do the commits of held files (holdFiles, commitHeld), and no directory
// lock is ever taken. File names are matched as the directory matches them, without regard to
// case. recover() finishes nothing, and no file is ever owned: writeOwned writes in memory and
// leaves the file unowned.
//
// One MemoryWorkspace serves one thread: a run of many threads gives each its own.
class MemoryWorkspace : public Workspace {
  public:
    explicit MemoryWorkspace(std::filesystem::path directory);

    // Drops every write, append, removal and rename made through this workspace, and what is
    // held: the directory shows through again as it stands.
    void forget();

    std::optional<std::string> find(std::string_view name) const override;
    Status readFile(std::string_view name, std::string& bytes) const override;
    Status readStart(std::string_view name, std::size_t most, std::string& bytes,
                     std::uintmax_t& size) const override;
    bool isReadOnly(std::string_view name) const override;
    Status writeFileAtomic(std::string_view name, std::string_view bytes) override;
    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most = kWholeFile) override;
    Status writeFilesAtomic(std::span<const FileContent> files) override;
    Status openForAppend(std::string_view name, std::unique_ptr<AppendFile>& file) override;
    std::vector<std::string> list(std::string_view extension) const override;
    Status remove(std::string_view name) override;
    Status rename(std::string_view from, std::string_view to) override;
    Status recover() override { return Status::ok(); }
    Status commitHeld() override;
    Status takeOwnership(std::string_view name, OwnedFile& file) override;
    Status writeOwned(std::string_view name, std::string_view bytes, OwnedFile& file) override;
    Status commitHeldWith(OwnedFile& file, std::string_view bytes) override;
    Status removeOwned(OwnedFile&) override { return Status::ok(); }

  private:
    // A file written here, under its stored spelling; shared with the appenders open on it.
    using Content = std::shared_ptr<std::string>;
    const std::string* written(std::string_view stored) const;
    // Whether the directory has a regular file of exactly this name that no removal here hides.
    bool showsOnDisk(std::string_view stored) const;
    // The held files' contents become files of this workspace, when a step names one of them.
    Status settleHeldNamed(std::string_view name);
    Status store(std::string_view name, std::string_view bytes);

    // The names of the directory, read again only when it has changed since.
    const std::vector<std::string>& namesOnDisk() const;

    std::map<std::string, Content, std::less<>> files_;
    // Files of the directory removed or renamed away here.
    std::set<std::string, std::less<>> hidden_;
    // The room of a removed file, for the next one: a match writes its transcripts afresh.
    Content spare_;
    struct Listing {
        std::vector<std::string> names;
        std::int64_t modified = -1;
        bool settled = false;
    };
    mutable Listing listing_;
};

}  // namespace tv
