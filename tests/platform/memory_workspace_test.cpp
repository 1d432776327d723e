/*
 * Checks a workspace that reads a real directory but keeps its changes in memory. Each test works
 * on a scratch directory with three known files, reads results back through the same
 * MemoryWorkspace and ends by comparing, or has compared, the bytes on disk with a snapshot taken
 * beforehand. Names not changed in memory are read from the disk, and forget drops the changes so
 * that the disk's files show again.
 */
#include "platform/memory_workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace tv {
namespace {

// Every file of a directory and its bytes, read straight from the disk.
std::map<std::string, std::string> filesOnDisk(const std::filesystem::path& directory) {
    // Directory iteration has no fixed order; a map sorted by name makes two snapshots comparable
    // with ==.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        // Binary mode keeps "\r\n" as two bytes on platforms that would otherwise translate line
        // ends.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class MemoryWorkspaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(disk.writeFileAtomic("Team.stc", "careers").isOk());
        ASSERT_TRUE(disk.writeFileAtomic("score.txt", "old score\r\n").isOk());
        ASSERT_TRUE(disk.writeFileAtomic("gone.txt", "to be removed").isOk());
        // Taken after the last write through disk, so a later difference can only come from the
        // test body.
        before = filesOnDisk(directory.path());
    }

    std::string read(const std::string& name) {
        std::string bytes;
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // string, so a failed read is reported by name and the test goes on.
        EXPECT_TRUE(memory.readFile(name, bytes).isOk()) << name;
        return bytes;
    }

    // The order of these members matters: both workspaces are built from the directory's path, and
    // members are destroyed in reverse, so the directory outlasts them.
    ScratchDirectory directory;
    Workspace disk{directory.path()};
    MemoryWorkspace memory{directory.path()};
    std::map<std::string, std::string> before;
};

TEST_F(MemoryWorkspaceTest, ReadsTheDirectoryUntilAFileIsWrittenHere) {
    EXPECT_EQ(read("team.STC"), "careers");
    EXPECT_EQ(memory.find("TEAM.stc"), "Team.stc");
    // The name differs in case from the one on disk, yet it must replace that file's content and
    // keep the spelling "Team.stc" rather than add a second entry.
    ASSERT_TRUE(memory.writeFileAtomic("team.stc", "new careers").isOk());
    EXPECT_EQ(read("Team.stc"), "new careers");
    EXPECT_EQ(memory.list(".STC"), std::vector<std::string>{"Team.stc"});
    std::string bytes;
    std::uintmax_t size = 0;
    // Only 3 bytes are asked for, but size reports the whole file: "new careers" has 11.
    ASSERT_TRUE(memory.readStart("Team.stc", 3, bytes, size).isOk());
    EXPECT_EQ(bytes, "new");
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(filesOnDisk(directory.path()), before);
}

TEST_F(MemoryWorkspaceTest, EveryKindOfChangeStaysInMemory) {
    std::string copy;
    // Set before the first write, so the copy gathers both the header and the ball line appended
    // later.
    memory.keepCopyOfWrites("score.txt", &copy);
    ASSERT_TRUE(memory.writeFileAtomic("score.txt", "header\r\n").isOk());
    std::unique_ptr<AppendFile> file;
    ASSERT_TRUE(memory.openForAppend("score.txt", file).isOk());
    ASSERT_TRUE(file->append("ball 1\r\n").isOk());
    ASSERT_TRUE(file->finish().isOk());
    ASSERT_TRUE(memory.appendText("comm.txt", "over 1\r\n").isOk());
    ASSERT_TRUE(memory.remove("gone.txt").isOk());
    ASSERT_TRUE(memory.copy("Team.stc", "KEPT.stc").isOk());
    ASSERT_TRUE(memory.rename("KEPT.stc", "MOVED.stc").isOk());
    const std::string names[] = {"Team.stc"};
    ASSERT_TRUE(memory
                    .updateFiles(names,
                                 [](std::span<std::string> contents) {
                                     contents[0] += " and more";
                                     return Status::ok();
                                 })
                    .isOk());

    EXPECT_EQ(read("score.txt"), "header\r\nball 1\r\n");
    EXPECT_EQ(copy, "header\r\nball 1\r\n");
    EXPECT_EQ(read("comm.txt"), "over 1\r\n");
    EXPECT_FALSE(memory.exists("gone.txt"));
    std::string bytes;
    EXPECT_EQ(memory.readFile("gone.txt", bytes).code(), Status::Code::kNotFound);
    EXPECT_FALSE(memory.exists("KEPT.stc"));
    // The file was copied before updateFiles ran, so it still has the old bytes while Team.stc has
    // the longer ones.
    EXPECT_EQ(read("MOVED.stc"), "careers");
    EXPECT_EQ(read("Team.stc"), "careers and more");
    // The list merges both sources: comm.txt exists only in memory, and gone.txt is left out
    // although it is still on disk.
    EXPECT_EQ(memory.list(".txt"), (std::vector<std::string>{"comm.txt", "score.txt"}));
    EXPECT_EQ(filesOnDisk(directory.path()), before);

    memory.forget();
    EXPECT_EQ(read("score.txt"), "old score\r\n");
    EXPECT_EQ(read("gone.txt"), "to be removed");
    EXPECT_FALSE(memory.exists("comm.txt"));
}

TEST_F(MemoryWorkspaceTest, HeldFilesStartFromTheGivenBytesAndTheirUpdatesCanBeDropped) {
    const FileContent held[] = {{"Team.stc", "as read once"}};
    const std::string names[] = {"Team.stc"};
    auto addOne = [](std::span<std::string> contents) {
        contents[0] += "+1";
        return Status::ok();
    };
    // Had anything of the first round's update outlived dropHeld, the second round could read "as
    // read once+1+1". The held bytes also differ from the disk's "careers", which shows where the
    // update starts from.
    for (int match = 0; match < 2; ++match) {
        ASSERT_TRUE(memory.holdFiles(held).isOk());
        ASSERT_TRUE(memory.holdsFiles());
        ASSERT_TRUE(memory.updateFiles(names, addOne).isOk());
        EXPECT_EQ(read("Team.stc"), "as read once+1");
        memory.dropHeld();
    }
    ASSERT_TRUE(memory.holdFiles(held).isOk());
    ASSERT_TRUE(memory.updateFiles(names, addOne).isOk());
    // A commit of the held files lands in memory too.
    ASSERT_TRUE(memory.commitHeld().isOk());
    EXPECT_FALSE(memory.holdsFiles());
    EXPECT_EQ(read("Team.stc"), "as read once+1");
    EXPECT_TRUE(memory.recover().isOk());
    EXPECT_EQ(filesOnDisk(directory.path()), before);
}

TEST_F(MemoryWorkspaceTest, OwnsNoFileAndWritesItsOwnedFilesInMemory) {
    Workspace::OwnedFile journal;
    ASSERT_TRUE(memory.writeOwned(".journal", "line\n", journal).isOk());
    // No file was made on disk, so the handle claims none; removeOwned must still accept such a
    // handle and succeed.
    EXPECT_FALSE(journal.owned());
    EXPECT_EQ(read(".journal"), "line\n");
    EXPECT_TRUE(memory.removeOwned(journal).isOk());
    EXPECT_EQ(filesOnDisk(directory.path()), before);
}

}  // namespace
}  // namespace tv
