/*
 * Runs Workspace against a real scratch directory and judges it from outside, reading the
 * directory back with plain streams and std::filesystem. The base fixture owns the directory and a
 * workspace on it. The fixtures derived from it add two team files, then files held in memory,
 * then a file with an owner, and each inherits the helpers of the one before. Crashes are played
 * by a workspace that stops at a chosen commit point; a new Workspace then runs recover() and the
 * files must hold the old or the new text together. Tests of refused steps mostly look at both the
 * status and what was left in the directory.
 */
#include "platform/workspace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>

#include "child_process.h"
#include "killed_workspace.h"
#include "large_file.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so nothing here carries over from test to
// test. The rounds of a loop inside one test do share the directory, which is why such loops
// overwrite or delete what the round before left.
class WorkspaceTest : public ::testing::Test {
  protected:
    // Puts a file straight into the directory, bypassing the workspace.
    void put(const std::string& name, const std::string& bytes) {
        // Opening truncates an existing file in place, so it keeps its permission bits. The
        // temporary stream closes at the end of the statement, so the bytes can be read by the
        // next call.
        std::ofstream(directory_.path() / name, std::ios::binary) << bytes;
    }
    std::string content(const std::string& name) const {
        // A file that cannot be opened gives "", the same as an empty one. Tests that care about
        // the difference also ask entries() or fs::exists.
        std::ifstream in(directory_.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every entry of the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory_.path())) {
            names.push_back(entry.path().filename().string());
        }
        // The iterator gives no fixed order. Sorting is by byte value, so a leading dot comes
        // before letters and capitals before small letters: ".tmp-…", "ENG.stc", "score.txt".
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads through the workspace, unlike content(), so it resolves any spelling and shows held
    // content that is not on the disk yet. A failure is recorded without ending the test.
    std::string read(std::string_view name) const {
        std::string bytes;
        Status status = workspace_.readFile(name, bytes);
        EXPECT_TRUE(status.isOk()) << status.message();
        return bytes;
    }

    // Has to stay declared before workspace_, whose initialiser takes its path: members are built
    // in order of declaration.
    ScratchDirectory directory_;
    Workspace workspace_{directory_.path()};
};

// The two names differ in case alone, so both files exist only on a file system that tells case
// apart.
TEST_F(WorkspaceTest, FindIgnoresCaseButAnExactMatchWins) {
    put("ENG.stc", "upper");
    put("eng.stc", "lower");
    EXPECT_EQ(workspace_.find("ENG.stc"), "ENG.stc");
    EXPECT_EQ(workspace_.find("eng.stc"), "eng.stc");
    // Neither file matches this spelling exactly, so either is a right answer and the test does
    // not say which.
    EXPECT_TRUE(workspace_.find("Eng.STC").has_value());
    EXPECT_EQ(read("eng.stc"), "lower");
    EXPECT_EQ(read("ENG.stc"), "upper");

    // The exact match must win for writes too; picking the other file would change "upper".
    ASSERT_TRUE(workspace_.writeFileAtomic("eng.stc", "new").isOk());
    EXPECT_EQ(content("eng.stc"), "new");
    EXPECT_EQ(content("ENG.stc"), "upper");
}

TEST_F(WorkspaceTest, StoredSpellingServesEveryCase) {
    put("ENG.stc", "team");
    EXPECT_EQ(workspace_.find("eng.stc"), "ENG.stc");
    EXPECT_TRUE(workspace_.exists("eNg.StC"));
    EXPECT_EQ(read("eng.stc"), "team");

    ASSERT_TRUE(workspace_.writeFileAtomic("eng.STC", "changed").isOk());
    ASSERT_TRUE(workspace_.appendText("Eng.stc", "+more").isOk());
    // A single entry shows that neither the write nor the append made a second file under its own
    // spelling.
    EXPECT_EQ(entries(), std::vector<std::string>{"ENG.stc"});
    EXPECT_EQ(content("ENG.stc"), "changed+more");

    ASSERT_TRUE(workspace_.remove("eng.stc").isOk());
    EXPECT_TRUE(entries().empty());
}

TEST_F(WorkspaceTest, DirectoryIsNotAFile) {
    fs::create_directory(directory_.path() / "AUS.stc");
    EXPECT_FALSE(workspace_.find("aus.stc").has_value());
    std::string bytes;
    // The exact spelling is told what stands there. Another case is answered as not found, in line
    // with find() above, which does not count a directory as a match.
    EXPECT_EQ(workspace_.readFile("AUS.stc", bytes).message(),
              "AUS.stc is a directory, not a regular file");
    EXPECT_EQ(workspace_.readFile("aus.stc", bytes).code(), Status::Code::kNotFound);
    EXPECT_TRUE(workspace_.list(".stc").empty());
}

// Every step that opens a file by name, with the message of the status it gave, one a line.
std::string openingStepsOn(Workspace& workspace, const std::string& name) {
    std::string said;
    // Collects the outcomes in one string, so that they can be handed back from a child process
    // and a failed comparison shows which step differed.
    auto note = [&said](const char* step, const Status& status) {
        said += std::string(step) + ": " + status.message() + "\n";
    };
    std::string bytes;
    std::uintmax_t size = 0;
    std::vector<std::string> lines;
    std::unique_ptr<AppendFile> file;
    const std::string names[] = {name};
    note("readFile", workspace.readFile(name, bytes));
    note("readStart", workspace.readStart(name, 100, bytes, size));
    note("readLines", workspace.readLines(name, lines));
    note("openForAppend", workspace.openForAppend(name, file));
    note("appendText", workspace.appendText(name, "ball 1\r\n"));
    note("writeFileAtomic", workspace.writeFileAtomic(name, "header\r\n"));
    // The name is tried as the source and as the target. The target case needs other.txt to exist,
    // or the copy would fail for its missing source instead.
    note("copy from", workspace.copy(name, "kept.sct"));
    note("copy to", workspace.copy("other.txt", name));
    note("flushToDisk", workspace.flushToDisk(names));
    return said;
}

// The labels and their order have to match openingStepsOn() exactly, because the two strings are
// compared whole. A step added there needs its label at the same place here.
std::string sameLineForEveryStep(const std::string& message) {
    std::string said;
    for (const char* step : {"readFile", "readStart", "readLines", "openForAppend", "appendText",
                             "writeFileAtomic", "copy from", "copy to", "flushToDisk"})
        said += std::string(step) + ": " + message + "\n";
    return said;
}

TEST_F(WorkspaceTest, OnlyRegularFilesAreOpenedAndAnythingElseIsOneLineNamingIt) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // The type the entry must still have afterwards, which proves that no step replaced it
        // with a regular file.
        fs::file_type type;
        const char* kind;
        // A reader of the pipe, held open for the steps.
        bool readerOpen = false;
    };
    const auto pipe = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const auto directory = [](const fs::path& p) { fs::create_directory(p); };
    const Case cases[] = {
        {"a named pipe nobody reads", pipe, fs::file_type::fifo, "a named pipe"},
        {"a named pipe with a reader", pipe, fs::file_type::fifo, "a named pipe", true},
        {"a directory", directory, fs::file_type::directory, "a directory"},
    };
    put("other.txt", "another match");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = directory_.path() / "score.txt";
        c.make(path);
        // O_NONBLOCK lets the reading end open at once although nobody writes. With a reader
        // present, opening the pipe for writing would succeed instead of waiting or failing, so
        // this case catches a step that relies on the open to fail.
        const int reader = c.readerOpen ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const std::string said =
            testing::inChildProcess([this] { return openingStepsOn(workspace_, "score.txt"); });
        if (reader >= 0) ::close(reader);

        EXPECT_EQ(said, sameLineForEveryStep("score.txt is " + std::string(c.kind) +
                                             ", not a regular file"));
        // To these two calls an entry that is not a regular file counts as absent, so remove()
        // must not delete the pipe or the empty directory.
        EXPECT_FALSE(workspace_.exists("score.txt"));
        EXPECT_EQ(workspace_.remove("score.txt").code(), Status::Code::kNotFound);
        // Looks at the entry without opening it, so a pipe cannot make the check wait.
        EXPECT_EQ(fs::symlink_status(path).type(), c.type) << "left as it stands";
        // Also shows that the copy from score.txt left no kept.sct behind.
        EXPECT_EQ(entries(), (std::vector<std::string>{"other.txt", "score.txt"}));
        // The name has to be free for the next round, as mkfifo fails on one that exists.
        fs::remove(path);
    }
}

TEST_F(WorkspaceTest, ADirectoryThatCannotBeWrittenIsNamedAsTheCause) {
    put("comm.txt", "last match");
    // Creating, renaming and deleting an entry need write permission on the directory, not on the
    // file, so comm.txt cannot be deleted although its own mode is untouched.
    fs::permissions(directory_.path(), fs::perms(0555));
    const std::string said = testing::inChildProcess(
        [this] {
            std::string lines;
            // A braced list is evaluated from left to right, so the messages come in the order
            // write, append, remove.
            for (const Status& status :
                 {workspace_.writeFileAtomic("score.txt", "header\r\n"),
                  workspace_.appendText("score.txt", "ball 1\r\n"), workspace_.remove("comm.txt")})
                lines += status.message() + "\n";
            return lines;
        },
        true);
    // Given back before the checks, so that the directory can be emptied at the end whatever they
    // find.
    fs::permissions(directory_.path(), fs::perms(0700));

    EXPECT_EQ(said,
              "Cannot write score.txt: the directory cannot be written (Permission denied)\n"
              "Cannot write score.txt: the directory cannot be written (Permission denied)\n"
              "Cannot delete comm.txt: the directory cannot be written (Permission denied)\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"comm.txt"});
}

TEST_F(WorkspaceTest, ListMatchesTheExtensionInAnyCaseAndSorts) {
    // The near misses are "stc" and "xstc", which have no dot before the letters, and "x.stcx",
    // where the extension goes on. The directory made below has a matching name but is not a file.
    for (const char* name : {"b.stc", "d.Stc", "A.STC", "c.src", "stc", "x.stcx", "xstc"}) {
        put(name, "");
    }
    fs::create_directory(directory_.path() / "dir.stc");
    // Capitals sort before small letters by byte value, so "A.STC" leads.
    const std::vector<std::string> expected{"A.STC", "b.stc", "d.Stc"};
    EXPECT_EQ(workspace_.list(".stc"), expected);
    EXPECT_EQ(workspace_.list(".STC"), expected);
    EXPECT_EQ(workspace_.list(".src"), std::vector<std::string>{"c.src"});
}

TEST_F(WorkspaceTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(workspace_.writeFileAtomic("NZ.stc", "first version").isOk());
    ASSERT_TRUE(workspace_.writeFileAtomic("NZ.stc", "second").isOk());
    EXPECT_EQ(content("NZ.stc"), "second");
    EXPECT_EQ(entries(), std::vector<std::string>{"NZ.stc"});
    // The first write created the file, so this fixes the mode of a new file at 0644, and the
    // second write had to keep it.
    fs::perms perms = fs::status(directory_.path() / "NZ.stc").permissions();
    EXPECT_EQ(perms & fs::perms::all, fs::perms(0644));
}

// The mask leaves the nine read, write and execute bits, so set-id and sticky bits play no part in
// a comparison.
fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

TEST_F(WorkspaceTest, RewriteKeepsTheFilesPermissionBits) {
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0200)}) {
        // The trace shows the mode in decimal: 0600 appears as 384 and 0640 as 416.
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(mode)));
        put("ENG.stc", "old");
        // Has to follow put(), which rewrites in place and so leaves the mode of the round before,
        // for example 0600 when 0640 is due.
        fs::permissions(directory_.path() / "ENG.stc", mode);
        ASSERT_TRUE(workspace_.writeFileAtomic("eng.stc", "new").isOk());
        EXPECT_EQ(permissionsOf(directory_.path() / "ENG.stc"), mode);
        EXPECT_EQ(content("ENG.stc"), "new");
        EXPECT_EQ(entries(), std::vector<std::string>{"ENG.stc"});
    }
}

TEST_F(WorkspaceTest, ReadOnlyFileIsRefusedAndLeftAsItIs) {
    // None of these modes has the owner's write bit, while all four in the test above have it.
    for (fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0000)}) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(mode)));
        put("ENG.stc", "kept");
        fs::permissions(directory_.path() / "ENG.stc", mode);
        // A rename over a file asks for permission on the directory alone, so it would replace a
        // read-only file without complaint. The refusal therefore has to come from a look at the
        // file itself.
        Status status = workspace_.writeFileAtomic("ENG.stc", "new");
        EXPECT_EQ(status.code(), Status::Code::kIoError);
        EXPECT_EQ(status.message(), "Cannot write ENG.stc: Permission denied");
        EXPECT_EQ(permissionsOf(directory_.path() / "ENG.stc"), mode);
        // Opened up again so that content() can read it after mode 0000 and the put() of the next
        // round can write it.
        fs::permissions(directory_.path() / "ENG.stc", fs::perms(0600));
        EXPECT_EQ(content("ENG.stc"), "kept");
        EXPECT_EQ(entries(), std::vector<std::string>{"ENG.stc"});
    }
}

// Lowers the largest file this process may write, so that a write fails even for root; the
// signal such a write raises is ignored for the while.
class FileSizeLimit {
  public:
    // The signal is ignored before the limit drops, because by default it ends the process. Once
    // ignored, a write past the limit simply returns an error, which the workspace can report.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Lowers the soft limit and keeps the hard one, since a process without privileges may
        // raise the soft limit again only up to the hard one.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so that the low limit is gone before the signal can be deadly
        // again.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put back the limit and the handler a second time, possibly in the middle of
    // another limit's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(WorkspaceTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    put("WI.stc", "old content");
    Status status;
    {
        // 4096 bytes against a limit of 1024 cannot be written whole. The inner block ends the
        // limit before the checks and their output run.
        FileSizeLimit limit(1024);
        status = workspace_.writeFileAtomic("wi.stc", std::string(4096, 'n'));
    }
    EXPECT_EQ(status.code(), Status::Code::kIoError);
    EXPECT_EQ(content("WI.stc"), "old content");
    // The failing write has to clean up its own temporary, as recover() is not called here.
    EXPECT_EQ(entries(), std::vector<std::string>{"WI.stc"});
}

TEST_F(WorkspaceTest, WriteOverADirectoryFailsAndLeavesNoTemporaryFile) {
    fs::create_directory(directory_.path() / "PAK.stc");
    // A file cannot be renamed over a directory, so the write must report an error and take back
    // whatever it had prepared.
    EXPECT_EQ(workspace_.writeFileAtomic("PAK.stc", "team").code(), Status::Code::kIoError);
    EXPECT_EQ(entries(), std::vector<std::string>{"PAK.stc"});
    EXPECT_TRUE(fs::is_directory(directory_.path() / "PAK.stc"));
}

// A workspace whose atomic writes all fail, as on a full disk.
class FullDiskWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    // Works because copy() writes its target through this virtual call. The reading half of copy()
    // stays real, so the failure falls exactly between reading the source and replacing the
    // target.
    Status writeFileAtomic(std::string_view, std::string_view) override {
        return Status::ioError("disk full");
    }
};

TEST_F(WorkspaceTest, CopyThatCannotWriteLeavesTheOldTarget) {
    put("score.txt", "new match");
    put("KEPT.sct", "old match");
    FullDiskWorkspace full(directory_.path());
    EXPECT_EQ(full.copy("score.txt", "kept.sct").code(), Status::Code::kIoError);
    EXPECT_EQ(content("KEPT.sct"), "old match");
    EXPECT_EQ(entries(), (std::vector<std::string>{"KEPT.sct", "score.txt"}));
}

TEST_F(WorkspaceTest, EveryOperationRefusesNamesThatAreNotPlain) {
    fs::create_directory(directory_.path() / "a");
    // The file behind "a/b" really exists, so a refusal of that name is about its form and not
    // about a missing file.
    put("a/b", "inside");
    put("ok.txt", "plain");
    // The length 3 keeps the zero byte inside the name; the bare literal would end at "x", which
    // is a plain name. POSIX itself would accept the backslash, the colon and the control
    // characters in a file name, so the workspace is stricter than the system.
    const std::vector<std::string> badNames{
        "", ".", "..", "a/b", "..\\x", "x\x01", std::string("x\0y", 3), "c:x", "x\x7f"};
    for (const std::string& bad : badNames) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        std::string bytes;
        std::vector<std::string> lines;
        std::unique_ptr<AppendFile> file;
        // Where a step takes two names, the bad one is tried on each side. The partner is a valid
        // name, and ok.txt exists when it is the source, so kInvalidName can be due to the bad
        // name alone.
        const std::vector<std::function<Status()>> operations{
            [&] { return workspace_.readFile(bad, bytes); },
            [&] { return workspace_.readLines(bad, lines); },
            [&] { return workspace_.writeFileAtomic(bad, "x"); },
            [&] { return workspace_.appendText(bad, "x"); },
            [&] { return workspace_.openForAppend(bad, file); },
            [&] { return workspace_.copy(bad, "new.txt"); },
            [&] { return workspace_.copy("ok.txt", bad); },
            [&] { return workspace_.remove(bad); },
            [&] { return workspace_.rename(bad, "new.txt"); },
            [&] { return workspace_.rename("ok.txt", bad); },
        };
        for (std::size_t i = 0; i < operations.size(); ++i) {
            EXPECT_EQ(operations[i]().code(), Status::Code::kInvalidName) << "operation " << i;
        }
        EXPECT_FALSE(workspace_.find(bad).has_value());
        EXPECT_FALSE(workspace_.exists(bad));
        EXPECT_EQ(file, nullptr);
    }
    // Shows that no refused step got as far as creating new.txt.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "ok.txt"}));
    EXPECT_EQ(content("a/b"), "inside");
    EXPECT_EQ(content("ok.txt"), "plain");
}

TEST_F(WorkspaceTest, ReadStartTakesAtMostTheFirstBytesAndTellsTheWholeLength) {
    struct Case {
        const char* what;
        std::uintmax_t length;
        std::size_t most;
        std::size_t taken;
    };
    // The bytes taken are the smaller of the length and the number asked for: a length of 3 with
    // 10 asked gives 3, a gigabyte with 2560 asked gives 2560. The size reported is the full
    // length in each case.
    const Case cases[] = {
        {"shorter than asked", 3, 10, 3},
        {"just as long", 10, 10, 10},
        {"empty", 0, 10, 0},
        {"a gigabyte", testing::kOneGigabyte, 2560, 2560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with ten known digits, which the next call brings to the length of the case, so
        // lengths 3 and 0 cut them and the gigabyte keeps them at its start.
        put("file.bin", "0123456789");
        testing::stretchFile(directory_.path() / "file.bin", c.length);
        // Filled beforehand to show that the result replaces the buffer and is not added to it.
        std::string bytes = "left over";
        std::uintmax_t size = 0;
        ASSERT_TRUE(workspace_.readStart("FILE.BIN", c.most, bytes, size).isOk());
        EXPECT_EQ(size, c.length);
        EXPECT_EQ(bytes.size(), c.taken);
        // Compares the digits alone. For length 3 this is "012"; for the gigabyte it is all ten,
        // and the bytes after them are checked by count only.
        EXPECT_EQ(bytes.substr(0, 10), std::string("0123456789").substr(0, c.taken));
    }
    std::string bytes;
    // Starts at 7 so that the 0 after the failed call can be seen to come from that call.
    std::uintmax_t size = 7;
    EXPECT_EQ(workspace_.readStart("none.bin", 10, bytes, size).code(), Status::Code::kNotFound);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(workspace_.readStart("../x", 10, bytes, size).code(), Status::Code::kInvalidName);
}

// The name of a writer's temporary, as recovery recognises it: for process 4321 it is
// ".tmp-4321-Ab3xYz". The number tells whose it is, and the tail merely has to have the right
// form.
std::string temporaryOf(pid_t pid) {
    return ".tmp-" + std::to_string(pid) + "-Ab3xYz";
}

// The id of a process that has ended: a child that exits at once and is waited for.
pid_t endedProcess() {
    pid_t child = ::fork();
    // _exit leaves without running exit handlers or flushing output buffers copied from the test
    // process, which would otherwise print twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait above matters: a child that has exited but was not waited for still counts as an
    // existing process.
    return child;
}

TEST_F(WorkspaceTest, WriteKilledBeforeItsRenameLeavesTheOldFileAndTheNextStartTidiesUp) {
    put("ENG.stc", "old");
    // Stops once the temporary is written and before any rename, the last moment at which the old
    // file is untouched.
    testing::KilledWorkspace killed(directory_.path(), Workspace::CommitPoint::kWritten, 0);
    // The stop shows as a failed status and the test process lives on, so it can inspect what a
    // real kill would leave.
    EXPECT_FALSE(killed.writeFileAtomic("ENG.stc", "new").isOk());
    EXPECT_EQ(content("ENG.stc"), "old");
    ASSERT_EQ(entries().size(), 2u);
    // The dot sorts first, so entry 0 is the temporary. It carries this process's id.
    EXPECT_TRUE(entries()[0].starts_with(".tmp-" + std::to_string(::getpid()) + "-"));

    // A new Workspace stands for the next start. The temporary bears the id of the very process
    // that recovers, which recovery takes for an earlier program's, or it would stay forever.
    ASSERT_TRUE(Workspace(directory_.path()).recover().isOk());
    EXPECT_EQ(entries(), std::vector<std::string>{"ENG.stc"});
    EXPECT_EQ(content("ENG.stc"), "old");
}

TEST_F(WorkspaceTest, RecoveryRemovesOnlyTheTemporariesOfWritersThatHaveEnded) {
    struct Case {
        const char* what;
        std::string name;
        bool removed;
        // Time since the last write. It stays at 0 in the cases whose name holds a process id, so
        // their outcome rests on whether that process runs and not on age.
        std::chrono::minutes age = std::chrono::minutes(0);
    };
    // The parent process is sure to be running during the test, so its temporary stays. A name
    // without an id has age as its sole clue: 11 minutes is old enough to go, 1 minute is not. The
    // names that merely resemble a temporary are kept, even after an hour.
    const Case cases[] = {
        {"an ended writer's", temporaryOf(endedProcess()), true},
        {"an earlier program's with this program's id", temporaryOf(::getpid()), true},
        {"a running program's", temporaryOf(::getppid()), false},
        {"an old build's, long untouched", ".tmp-Ab3xYz", true, std::chrono::minutes(11)},
        {"an old build's, just written", ".tmp-Ab3xYz", false, std::chrono::minutes(1)},
        {"a team file", "ENG.stc", false, std::chrono::minutes(60)},
        {"another program's file", ".tmp-notes", false, std::chrono::minutes(60)},
        {"a name like ours without the dot", "tmp-" + std::to_string(endedProcess()) + "-Ab3xYz",
         false},
        {"a name with a broken id", ".tmp-12x4-Ab3xYz", false, std::chrono::minutes(60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.name, "partial");
        // Sets the file's time back after the write, as put() has just stamped it with the
        // present.
        fs::last_write_time(directory_.path() / c.name, fs::file_time_type::clock::now() - c.age);

        ASSERT_TRUE(workspace_.recover().isOk());

        EXPECT_EQ(fs::exists(directory_.path() / c.name), !c.removed);
        // Clears files that were meant to stay, so that a round starts with an empty directory.
        // Removing a missing file is no error here.
        fs::remove(directory_.path() / c.name);
    }
}

// Two files of one change, as the careers update writes them.
class TwoFileCommitTest : public WorkspaceTest {
  protected:
    // GoogleTest calls this before each test, and loops call it again to put the old texts back.
    // It overwrites these two files and deletes no others.
    void SetUp() override {
        put("ENG.stc", "old England");
        put("AUS.stc", "old Australia");
    }
    Status commitBoth(Workspace& workspace) {
        // ENG.stc comes first and is also the first to be renamed, which the tests that stop after
        // one rename rely on. Its name is given in another case to bring the stored spelling into
        // play.
        const FileContent files[] = {{"eng.stc", "new England"}, {"AUS.stc", "new Australia"}};
        return workspace.writeFilesAtomic(files);
    }
    void expectBoth(const std::string& age) {
        EXPECT_EQ(content("ENG.stc"), age + " England");
        EXPECT_EQ(content("AUS.stc"), age + " Australia");
    }
    // In the sorted order of entries(), so that the two can be compared directly.
    std::vector<std::string> teamFilesOnly() const { return {"AUS.stc", "ENG.stc"}; }
    // The journal carries its writer's id in the same way as temporaryOf(), which lets recovery
    // decide whether that writer still runs.
    std::string journalOf(pid_t pid) const { return ".commit-" + std::to_string(pid) + "-Ab3xYz"; }
};

TEST_F(TwoFileCommitTest, ReplacesBothAndLeavesNothingElse) {
    ASSERT_TRUE(commitBoth(workspace_).isOk());
    expectBoth("new");
    EXPECT_EQ(entries(), teamFilesOnly());
}

// Without the flushes to the disk (headless runs) a kill is answered just the same: only a
// power cut needs them.
TEST_F(TwoFileCommitTest, KillAtAnyPointLeavesAPairTheNextStartMakesAgree) {
    for (bool durable : {true, false}) {
        for (const testing::KillPoint& kill : testing::kTwoFileKillPoints) {
            SCOPED_TRACE(std::string(kill.what) + (durable ? ", durable" : ", not durable"));
            // The round before may have ended with the new texts, and the old ones are needed to
            // tell the outcomes apart.
            SetUp();
            testing::KilledWorkspace killed(directory_.path(), kill.point, kill.renamed);
            killed.setDurableCommits(durable);
            EXPECT_FALSE(commitBoth(killed).isOk());
            ASSERT_TRUE(killed.killed());
            EXPECT_GT(entries().size(), 2u) << "the kill leaves its files behind";

            ASSERT_TRUE(Workspace(directory_.path()).recover().isOk());

            // Recovery goes one way for the pair: forward where the kill point counts as finished,
            // back to the old texts otherwise. A mixture fails in both cases.
            expectBoth(kill.finished ? "new" : "old");
            EXPECT_EQ(entries(), teamFilesOnly());
        }
    }
}

TEST_F(TwoFileCommitTest, WithoutDurableCommitsBothAreReplacedAndNothingElseStays) {
    workspace_.setDurableCommits(false);
    ASSERT_TRUE(commitBoth(workspace_).isOk());
    expectBoth("new");
    EXPECT_EQ(entries(), teamFilesOnly());
    // A write of a single file is checked as well, since the setting stays in force after the
    // change of two.
    ASSERT_TRUE(workspace_.writeFileAtomic("ENG.stc", "one England").isOk());
    EXPECT_EQ(content("ENG.stc"), "one England");
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(TwoFileCommitTest, KillBetweenTheRenamesIsTheOneMomentThePairDisagrees) {
    // One rename is done when the writer stops, and the journal is already complete, so recovery
    // has what it needs to make the second.
    testing::KilledWorkspace killed(directory_.path(), Workspace::CommitPoint::kJournalled, 1);
    EXPECT_FALSE(commitBoth(killed).isOk());
    EXPECT_EQ(content("ENG.stc"), "new England");
    EXPECT_EQ(content("AUS.stc"), "old Australia");
    ASSERT_TRUE(workspace_.recover().isOk());
    expectBoth("new");
}

TEST_F(TwoFileCommitTest, ReadOnlySecondFileRefusesTheWholeChange) {
    // The first file could be replaced without trouble, so finding it unchanged proves that the
    // second was looked at before the first rename.
    fs::permissions(directory_.path() / "AUS.stc", fs::perms(0444));
    Status status = commitBoth(workspace_);
    EXPECT_EQ(status.message(), "Cannot write AUS.stc: Permission denied");
    expectBoth("old");
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(TwoFileCommitTest, DirectoryInPlaceOfTheSecondFileRefusesTheWholeChange) {
    fs::remove(directory_.path() / "AUS.stc");
    fs::create_directory(directory_.path() / "AUS.stc");
    EXPECT_EQ(commitBoth(workspace_).code(), Status::Code::kIoError);
    EXPECT_EQ(content("ENG.stc"), "old England");
    // The name AUS.stc is still listed, now as the directory, so the comparison shows the absence
    // of temporaries and journals.
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(TwoFileCommitTest, SecondContentThatCannotBeWrittenLeavesBothAsTheyWere) {
    // The 11 bytes of "new England" fit under the limit of 1024 and these 4096 do not, so the
    // failure comes with the second content, when the first may already be in its temporary.
    const std::string tooLong(4096, 'n');
    const FileContent files[] = {{"ENG.stc", "new England"}, {"AUS.stc", tooLong}};
    Status status;
    {
        FileSizeLimit limit(1024);
        status = workspace_.writeFilesAtomic(files);
    }
    EXPECT_EQ(status.code(), Status::Code::kIoError);
    expectBoth("old");
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(TwoFileCommitTest, JournalCutShortWhileWrittenIsDropped) {
    const pid_t writer = endedProcess();
    put(temporaryOf(writer), "new England");
    // A journal has one line for each file, temporary, tab, target, and a closing line "end".
    // Without that line it does not count as complete, so its rename is not made and both the
    // journal and the temporary go.
    put(journalOf(writer), temporaryOf(writer) + "\tENG.stc\n");
    ASSERT_TRUE(workspace_.recover().isOk());
    expectBoth("old");
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(TwoFileCommitTest, JournalOfARunningProgramIsLeftToIt) {
    const pid_t writer = ::getppid();
    put(temporaryOf(writer), "new England");
    // This journal is complete, so the running writer is the one reason to leave it alone.
    // Finishing it here would interfere with a commit that is still in progress.
    put(journalOf(writer), temporaryOf(writer) + "\tENG.stc\nend\n");
    ASSERT_TRUE(workspace_.recover().isOk());
    expectBoth("old");
    // The two team files, the temporary and the journal are all still there.
    EXPECT_EQ(entries().size(), 4u);
}

TEST_F(TwoFileCommitTest, JournalThatNamesFilesNotItsOwnTemporariesMovesNothing) {
    const pid_t writer = endedProcess();
    // Each text is complete, with its "end", and breaks one rule: the source is no temporary, the
    // source belongs to another process, the target leaves the directory, or the target is the
    // journal itself. The journal is dropped and nothing is renamed.
    const std::string notOurs[] = {
        "ENG.stc\tAUS.stc\nend\n",
        temporaryOf(::getppid()) + "\tAUS.stc\nend\n",
        temporaryOf(writer) + "\t../AUS.stc\nend\n",
        temporaryOf(writer) + "\t" + journalOf(writer) + "\nend\n",
    };
    for (const std::string& text : notOurs) {
        SCOPED_TRACE(::testing::PrintToString(text));
        put(journalOf(writer), text);
        ASSERT_TRUE(workspace_.recover().isOk());
        expectBoth("old");
        EXPECT_EQ(entries(), teamFilesOnly());
    }
}

// Updates of the two files as a match makes them: each adds a mark to what the files hold.
Status markBoth(Workspace& workspace, const std::string& mark) {
    const std::string names[] = {"eng.stc", "AUS.stc"};
    // The mark is captured by value because a workspace that holds files runs the update again at
    // the commit, long after this function and its argument are gone.
    return workspace.updateFiles(names, [mark](std::span<std::string> contents) {
        for (std::string& content : contents)
            content += mark;
        return Status::ok();
    });
}

// An update reads the files as they stand under the directory's lock and writes them together.
TEST_F(TwoFileCommitTest, UpdateChangesBothFromWhatTheyHold) {
    ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
    // Changes the file behind the workspace's back. A workspace that remembered its last write
    // would end with "old England+1+2"; reading afresh gives "edited England+2".
    put("ENG.stc", "edited England");
    ASSERT_TRUE(markBoth(workspace_, "+2").isOk());
    EXPECT_EQ(content("ENG.stc"), "edited England+2");
    EXPECT_EQ(content("AUS.stc"), "old Australia+1+2");
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(TwoFileCommitTest, UpdateThatRefusesOrMissesAFileWritesNothing) {
    const std::string names[] = {"ENG.stc", "AUS.stc"};
    Status refused = workspace_.updateFiles(names, [](std::span<std::string> contents) {
        // The content is changed before the refusal, to show that a failed status discards what
        // the callback did to its strings.
        contents[0] = "changed";
        return Status::corrupt("no");
    });
    EXPECT_EQ(refused.code(), Status::Code::kCorrupt);
    const std::string missing[] = {"ENG.stc", "NZL.stc"};
    bool ran = false;
    // One missing file stops the update before the callback runs, so a callback can count on
    // having the contents of all the names.
    EXPECT_EQ(workspace_
                  .updateFiles(missing,
                               [&](std::span<std::string>) {
                                   ran = true;
                                   return Status::ok();
                               })
                  .code(),
              Status::Code::kNotFound);
    EXPECT_FALSE(ran);
    expectBoth("old");
}

// A commit of a writer killed after its journal is finished before the next update reads the
// files, so that the update never builds on a pair half replaced.
TEST_F(TwoFileCommitTest, UpdateFinishesAnEndedWritersChangeBeforeReading) {
    testing::KilledWorkspace killed(directory_.path(), Workspace::CommitPoint::kJournalled, 1);
    EXPECT_FALSE(commitBoth(killed).isOk());
    EXPECT_EQ(content("ENG.stc"), "new England");
    EXPECT_EQ(content("AUS.stc"), "old Australia");
    // The journal bears this process's id, which a later program takes for an ended writer's.
    ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
    // The mark sits on the finished commit in both files. Reading before finishing it would have
    // given "old Australia+1" next to "new England+1".
    EXPECT_EQ(content("ENG.stc"), "new England+1");
    EXPECT_EQ(content("AUS.stc"), "new Australia+1");
    EXPECT_EQ(entries(), teamFilesOnly());
}

// A program that commits while another holds the lock waits for it, and says so once when the
// wait is long.
TEST_F(TwoFileCommitTest, CommitWaitsForAnotherProgramsLock) {
    // The other program takes the lock, says so, and lets it go only once this one has said
    // that it waits.
    int ready[2];
    // ready carries the child's word that it has the lock, and release carries the parent's leave
    // to let it go.
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Opened after the fork on purpose. flock belongs to the open file description, so a
        // descriptor shared with the parent would not stand for a separate program.
        int dir = ::open(directory_.path().c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(dir, LOCK_EX);
        char byte = 'r';
        static_cast<void>(::write(ready[1], &byte, 1));
        // Waits here with the lock held. The exit that follows closes the directory and so frees
        // the lock.
        static_cast<void>(::read(release[0], &byte, 1));
        ::_exit(0);
    }
    char byte = 0;
    // Without this wait the commit below could get the lock first, and nothing would have to wait.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    std::vector<bool> told;
    // The notice is called with true when the wait has grown long and with false when it is over.
    // The release byte is sent from inside the first call, so the lock cannot come free before the
    // notice has been given.
    workspace_.setLockWaitNotice(
        [&](bool waiting) {
            told.push_back(waiting);
            if (waiting) static_cast<void>(::write(release[1], "g", 1));
        },
        0.05);
    ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
    int status = 0;
    EXPECT_EQ(::waitpid(holder, &status, 0), holder);
    // Exactly one start and one end: the notice is not repeated while the wait lasts.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(content("AUS.stc"), "old Australia+1");
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

// A headless match holds its two team files in memory and commits them once, at its end.
class HeldFilesTest : public TwoFileCommitTest {
  protected:
    // An ASSERT in a helper returns from the helper alone, so a test goes on after a failed hold
    // and meets the consequences in its own checks.
    void hold(Workspace& workspace) {
        const std::string names[] = {"ENG.stc", "AUS.stc"};
        ASSERT_TRUE(workspace.holdFiles(names).isOk());
    }
};

TEST_F(HeldFilesTest, UpdatesStayInMemoryUntilTheHeldFilesAreCommittedTogether) {
    workspace_.setDurableCommits(false);
    hold(workspace_);
    ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
    ASSERT_TRUE(markBoth(workspace_, "+2").isOk());
    EXPECT_EQ(read("eng.stc"), "old England+1+2") << "any spelling reads the held content";
    std::string start;
    std::uintmax_t size = 0;
    // A partial read must also be served from memory: the size is 17, the length of "old
    // Australia+1+2", while the file on the disk still has 13 bytes.
    ASSERT_TRUE(workspace_.readStart("AUS.stc", 3, start, size).isOk());
    EXPECT_EQ(start, "old");
    EXPECT_EQ(size, std::string("old Australia+1+2").size());
    expectBoth("old");
    // No temporary or journal is prepared in advance either.
    EXPECT_EQ(entries(), teamFilesOnly());

    // The commit also ends the hold, so later steps go to the directory again.
    ASSERT_TRUE(workspace_.commitHeld().isOk());
    EXPECT_FALSE(workspace_.holdsFiles());
    EXPECT_EQ(content("ENG.stc"), "old England+1+2");
    EXPECT_EQ(content("AUS.stc"), "old Australia+1+2");
    EXPECT_EQ(entries(), teamFilesOnly());
}

TEST_F(HeldFilesTest, KillDuringTheCommitOfTheHeldFilesLeavesAPairTheNextStartMakesAgree) {
    for (const testing::KillPoint& kill : testing::kTwoFileKillPoints) {
        SCOPED_TRACE(kill.what);
        // Puts the old texts back before the files are held, since holding takes in what the disk
        // has at that moment.
        SetUp();
        testing::KilledWorkspace killed(directory_.path(), kill.point, kill.renamed);
        killed.setDurableCommits(false);
        hold(killed);
        ASSERT_TRUE(markBoth(killed, "+1").isOk());
        EXPECT_FALSE(killed.killed()) << "nothing reaches the directory before the end";
        EXPECT_FALSE(killed.commitHeld().isOk());
        ASSERT_TRUE(killed.killed());

        ASSERT_TRUE(Workspace(directory_.path()).recover().isOk());
        EXPECT_EQ(content("ENG.stc"), kill.finished ? "old England+1" : "old England");
        EXPECT_EQ(content("AUS.stc"), kill.finished ? "old Australia+1" : "old Australia");
        EXPECT_EQ(entries(), teamFilesOnly());
    }
}

// What another program commits while the files are held is kept: the held updates are made
// again on what the disk holds at the commit.
TEST_F(HeldFilesTest, FileChangedOnTheDiskMeanwhileKeepsThatChangeAndGetsTheUpdates) {
    hold(workspace_);
    ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
    // Written after the first update and before the second. Both marks must land on it at the
    // commit, so "+1" is made again on a text it never saw.
    put("AUS.stc", "edited Australia");
    ASSERT_TRUE(markBoth(workspace_, "+2").isOk());
    ASSERT_TRUE(workspace_.commitHeld().isOk());
    EXPECT_EQ(content("ENG.stc"), "old England+1+2");
    EXPECT_EQ(content("AUS.stc"), "edited Australia+1+2");
    EXPECT_EQ(entries(), teamFilesOnly());
}

// A batch holds its team files from match to match, and commits at once what another program
// changed on the disk: a change of any kind is seen, the held updates are not one.
TEST_F(HeldFilesTest, ChangeOnTheDiskByAnotherProgramIsSeenAndOwnUpdatesAreNot) {
    struct Case {
        const char* what;
        std::function<void(Workspace& holder)> change;
        bool seen;
    };
    // The same-length case swaps one letter for a digit and keeps 13 bytes, so size alone cannot
    // reveal it. The other program's commit writes back the identical text, so content alone
    // cannot reveal that one.
    const Case cases[] = {
        {"nothing", [](Workspace&) {}, false},
        {"the held updates alone",
         [](Workspace& holder) { ASSERT_TRUE(markBoth(holder, "+1").isOk()); }, false},
        {"rewritten in place to the same length at once",
         [this](Workspace&) { put("AUS.stc", "old Austral1a"); }, true},
        {"rewritten longer", [this](Workspace&) { put("ENG.stc", "edited England"); }, true},
        {"replaced by another program's commit",
         [this](Workspace&) {
             Workspace other(directory_.path());
             ASSERT_TRUE(other.writeFileAtomic("ENG.stc", "old England").isOk());
         },
         true},
        {"removed", [this](Workspace&) { fs::remove(directory_.path() / "AUS.stc"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also brings back a file removed by the round before, and has to come before hold().
        SetUp();
        Workspace holder(directory_.path());
        hold(holder);
        // Shows that taking the files in does not itself count as a change.
        EXPECT_FALSE(holder.heldFilesChangedOnDisk());
        c.change(holder);
        EXPECT_EQ(holder.heldFilesChangedOnDisk(), c.seen);
        // Asking is not the same as seeing: the answer must stay the same until something deals
        // with the change.
        EXPECT_EQ(holder.heldFilesChangedOnDisk(), c.seen) << "asked again";
    }
}

// Between two commits a batch makes sure that its held updates could still be made on what
// another program left on the disk, without writing anything; what it found counts as seen.
TEST_F(HeldFilesTest, CheckOnTheDiskRunsTheUpdatesOnCopiesAndWritesNothing) {
    struct Case {
        const char* what;
        std::string australia;
        Status::Code check;
    };
    const Case cases[] = {
        {"a change the updates take", "edited Australia", Status::Code::kOk},
        {"a change they refuse", "garbage", Status::Code::kCorrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Workspace holder(directory_.path());
        hold(holder);
        const std::string names[] = {"AUS.stc"};
        // This update can refuse, depending on the text it is given. It accepts "old Australia"
        // now and meets the other program's text later, when it is run again by the check and by
        // the commit.
        ASSERT_TRUE(holder
                        .updateFiles(names,
                                     [](std::span<std::string> contents) {
                                         if (contents[0].starts_with("garbage"))
                                             return Status::corrupt("not a team file");
                                         contents[0] += "+1";
                                         return Status::ok();
                                     })
                        .isOk());
        put("AUS.stc", c.australia);
        ASSERT_TRUE(holder.heldFilesChangedOnDisk());
        EXPECT_EQ(holder.checkHeldOnDisk().code(), c.check);
        // An accepted check takes the disk's state as the new one to compare with. A refused check
        // leaves the change standing, so it goes on being reported.
        EXPECT_EQ(holder.heldFilesChangedOnDisk(), c.check != Status::Code::kOk)
            << "a change the updates take is seen once";
        EXPECT_EQ(content("AUS.stc"), c.australia) << "nothing is written";
        std::string held;
        ASSERT_TRUE(holder.readFile("AUS.stc", held).isOk());
        // The check does not move the held content onto the new text; that happens at the commit.
        EXPECT_EQ(held, "old Australia+1");
        // The commit reaches the same verdict as the check: "edited Australia" becomes "edited
        // Australia+1", while "garbage" is refused and stays as it is.
        EXPECT_EQ(holder.commitHeld().code(), c.check);
        EXPECT_EQ(content("AUS.stc"),
                  c.check == Status::Code::kOk ? c.australia + "+1" : c.australia);
    }
}

TEST_F(HeldFilesTest, HeldFileRemovedMeanwhileRefusesTheCommitAndChangesNeither) {
    hold(workspace_);
    ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
    fs::remove(directory_.path() / "AUS.stc");
    // ENG.stc could have been written, but the held files go together or not at all. The removed
    // file is not brought back from memory either.
    EXPECT_EQ(workspace_.commitHeld().code(), Status::Code::kNotFound);
    EXPECT_EQ(content("ENG.stc"), "old England");
    EXPECT_EQ(entries(), std::vector<std::string>{"ENG.stc"});
}

TEST_F(HeldFilesTest, HeldFilesUnchangedAreNotWrittenAtAll) {
    hold(workspace_);
    put("ENG.stc", "edited England");
    // No update was made, so there is nothing to write. Writing the held text regardless would
    // undo the other program's edit.
    ASSERT_TRUE(workspace_.commitHeld().isOk());
    EXPECT_EQ(content("ENG.stc"), "edited England");
}

TEST_F(HeldFilesTest, StepsThatNeedTheDirectoryCommitTheHeldFilesFirst) {
    // What the directory holds after the step, file by file ("" for no file).
    struct Case {
        const char* what;
        std::function<Status(Workspace&)> step;
        // Lists the files the step is about. AUS.stc is checked separately, as it must come out
        // the same after each step.
        std::vector<std::pair<std::string, std::string>> after;
    };
    const Case cases[] = {
        {"rename",
         [](Workspace& w) { return w.rename("ENG.stc", "OLD.stc"); },
         {{"OLD.stc", "old England+1"}, {"ENG.stc", ""}}},
        {"remove", [](Workspace& w) { return w.remove("ENG.stc"); }, {{"ENG.stc", ""}}},
        {"append",
         [](Workspace& w) { return w.appendText("ENG.stc", "!"); },
         {{"ENG.stc", "old England+1!"}}},
        {"a write of a held file",
         [](Workspace& w) { return w.writeFileAtomic("ENG.stc", "third England"); },
         {{"ENG.stc", "third England"}}},
        {"an update naming another file too",
         [](Workspace& w) {
             // NZL.stc is not held, so this update cannot stay in memory. The held change is
             // committed first, and the update then works on the disk, where contents[1] is "NZ".
             const std::string names[] = {"ENG.stc", "NZL.stc"};
             return w.updateFiles(names, [](std::span<std::string> contents) {
                 contents[1] += "!";
                 return Status::ok();
             });
         },
         {{"ENG.stc", "old England+1"}, {"NZL.stc", "NZ!"}}},
        {"a change naming another file too",
         [](Workspace& w) {
             const FileContent files[] = {{"ENG.stc", "third England"}, {"NZL.stc", "NZ"}};
             return w.writeFilesAtomic(files);
         },
         {{"ENG.stc", "third England"}, {"NZL.stc", "NZ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Steps rename and delete files, so leftovers such as OLD.stc have to go. SetUp() alone
        // would not remove them.
        for (const auto& entry : fs::directory_iterator(directory_.path()))
            fs::remove(entry.path());
        SetUp();
        put("NZL.stc", "NZ");
        hold(workspace_);
        ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
        ASSERT_TRUE(c.step(workspace_).isOk());
        // The shared workspace_ is free for the next round only because the step ended the hold.
        EXPECT_FALSE(workspace_.holdsFiles());
        // No step names this file, yet its update reaches the disk too: the held files are
        // committed as a group.
        EXPECT_EQ(content("AUS.stc"), "old Australia+1");
        for (const auto& [name, text] : c.after) {
            // Asks for the file itself, because content() would give "" for a missing file as well
            // as an empty one.
            EXPECT_EQ(fs::exists(directory_.path() / name), !text.empty()) << name;
            if (!text.empty()) {
                EXPECT_EQ(content(name), text);
            }
        }
    }
}

TEST_F(HeldFilesTest, FileThatCannotBeWrittenIsNotHeldAndStillRefusesItsCommit) {
    fs::permissions(directory_.path() / "AUS.stc", fs::perms(0444));
    const std::string names[] = {"AUS.stc", "NZL.stc"};
    // Succeeds although neither file can be held. Such names are passed over, and the error shows
    // up where the file is really written.
    ASSERT_TRUE(workspace_.holdFiles(names).isOk());
    EXPECT_FALSE(workspace_.holdsFiles()) << "a read-only file and a missing one";
    EXPECT_FALSE(workspace_.writeFileAtomic("AUS.stc", "new Australia").isOk());
    EXPECT_EQ(content("AUS.stc"), "old Australia");
}

// A file a program owns (a batch's journal) changes with the held files, and no other program
// takes it while its owner runs, whichever of its contents stands.
class OwnedFileTest : public HeldFilesTest {
  protected:
    static constexpr const char* kOwned = ".fivedays-batch";
    // A second Workspace plays the other program. takeOwnership() returns ok even when the file
    // has an owner, so owned() is what tells. A lock gained here ends with the local variable, so
    // asking does not keep the file.
    bool takenByAnother() {
        Workspace other(directory_.path());
        Workspace::OwnedFile file;
        EXPECT_TRUE(other.takeOwnership(kOwned, file).isOk());
        return file.owned();
    }
};

TEST_F(OwnedFileTest, NoOtherProgramTakesItWhileItsOwnerRunsThroughItsRewrites) {
    {
        Workspace::OwnedFile owned;
        ASSERT_TRUE(workspace_.writeOwned(kOwned, "first", owned).isOk());
        ASSERT_TRUE(owned.owned());
        EXPECT_FALSE(takenByAnother());
        hold(workspace_);
        ASSERT_TRUE(markBoth(workspace_, "+1").isOk());
        // The two held files and the owned file are replaced in one change, and the ownership must
        // survive the replacement of the file it was taken on.
        ASSERT_TRUE(workspace_.commitHeldWith(owned, "second").isOk());
        EXPECT_EQ(content(kOwned), "second");
        EXPECT_FALSE(takenByAnother()) << "the lock moved to the new content";

        Workspace other(directory_.path());
        Workspace::OwnedFile refused;
        // A refusal because of another owner is no error: the status is ok, the handle stays empty
        // and the file is not written.
        ASSERT_TRUE(other.writeOwned(kOwned, "other's", refused).isOk());
        EXPECT_FALSE(refused.owned());
        EXPECT_EQ(content(kOwned), "second") << "an owned file is left as it is";
    }
    EXPECT_TRUE(takenByAnother()) << "its owner has let it go";
    Workspace::OwnedFile again;
    // The file outlived its owner with its last content, so it can be taken up again.
    ASSERT_TRUE(workspace_.takeOwnership(kOwned, again).isOk());
    ASSERT_TRUE(again.owned());
    ASSERT_TRUE(workspace_.removeOwned(again).isOk());
    // Removing gives up the ownership along with the file, which leaves the handle empty.
    EXPECT_FALSE(again.owned());
    EXPECT_EQ(entries(), teamFilesOnly());
    Workspace::OwnedFile none;
    EXPECT_EQ(workspace_.takeOwnership(kOwned, none).code(), Status::Code::kNotFound);
}

// The held files and the owned file are one change: a kill at any point of it leaves all three
// old or, once its journal stands, all three new after the next start.
TEST_F(OwnedFileTest, KillDuringTheChangeLeavesTheThreeAgreeingAfterTheNextStart) {
    struct Kill {
        Workspace::CommitPoint point;
        std::size_t renamed;
        bool finished;
    };
    // Three files take part, so the renames done run from 0 to 3. At 3 all the files are new and
    // the journal is still there, and recovery must cope with renames already made.
    const Kill kills[] = {
        {Workspace::CommitPoint::kWritten, 0, false},
        {Workspace::CommitPoint::kJournalled, 0, true},
        {Workspace::CommitPoint::kJournalled, 1, true},
        {Workspace::CommitPoint::kJournalled, 2, true},
        {Workspace::CommitPoint::kJournalled, 3, true},
    };
    for (const Kill& kill : kills) {
        SCOPED_TRACE(std::to_string(static_cast<int>(kill.point)) + "/" +
                     std::to_string(kill.renamed));
        SetUp();
        // Has to exist beforehand, as takeOwnership() answers kNotFound for a missing file.
        put(kOwned, "old journal");
        {
            // The block ends the killed workspace and its ownership before recovery starts, as the
            // death of the program would.
            testing::KilledWorkspace killed(directory_.path(), kill.point, kill.renamed);
            Workspace::OwnedFile owned;
            ASSERT_TRUE(killed.takeOwnership(kOwned, owned).isOk());
            hold(killed);
            ASSERT_TRUE(markBoth(killed, "+1").isOk());
            EXPECT_FALSE(killed.commitHeldWith(owned, "new journal").isOk());
            ASSERT_TRUE(killed.killed());
        }
        ASSERT_TRUE(Workspace(directory_.path()).recover().isOk());
        EXPECT_EQ(content("ENG.stc"), kill.finished ? "old England+1" : "old England");
        EXPECT_EQ(content("AUS.stc"), kill.finished ? "old Australia+1" : "old Australia");
        EXPECT_EQ(content(kOwned), kill.finished ? "new journal" : "old journal");
    }
}

TEST_F(WorkspaceTest, AppendTextCreatesThenAppends) {
    ASSERT_TRUE(workspace_.appendText("comm.txt", "first\r\n").isOk());
    ASSERT_TRUE(workspace_.appendText("COMM.TXT", "second\r\n").isOk());
    EXPECT_EQ(entries(), std::vector<std::string>{"comm.txt"});
    EXPECT_EQ(content("comm.txt"), "first\r\nsecond\r\n");
}

TEST_F(WorkspaceTest, OpenAppendFileWritesEachBlockThrough) {
    put("comm.txt", "header\r\n");
    std::unique_ptr<AppendFile> file;
    ASSERT_TRUE(workspace_.openForAppend("Comm.txt", file).isOk());
    ASSERT_TRUE(file->append("ball 1\r\n").isOk());
    // Read while the AppendFile is still open: a block is in the file as soon as append() returns.
    EXPECT_EQ(content("comm.txt"), "header\r\nball 1\r\n");
    ASSERT_TRUE(file->append("ball 2\r\n").isOk());
    EXPECT_EQ(content("comm.txt"), "header\r\nball 1\r\nball 2\r\n");
}

TEST_F(WorkspaceTest, BufferedAppendsWaitForAFullBufferOrTheFinish) {
    put("comm.txt", "header\r\n");
    workspace_.setBufferedAppends(true);
    std::unique_ptr<AppendFile> file;
    ASSERT_TRUE(workspace_.openForAppend("comm.txt", file).isOk());
    ASSERT_TRUE(file->append("ball 1\r\n").isOk());
    // The block is still in memory, and append() has reported success all the same.
    EXPECT_EQ(content("comm.txt"), "header\r\n");
    // Writes out what is waiting and leaves the file usable: the appends below go through the same
    // object.
    ASSERT_TRUE(file->finish().isOk());
    EXPECT_EQ(content("comm.txt"), "header\r\nball 1\r\n");

    // As long as the whole buffer, so together with the 8 bytes of "ball 2" it cannot fit. Both
    // must reach the file, in the order they were appended.
    const std::string big(Workspace::kAppendBuffer, 'x');
    ASSERT_TRUE(file->append("ball 2\r\n").isOk());
    ASSERT_TRUE(file->append(big).isOk());
    EXPECT_EQ(content("comm.txt"), "header\r\nball 1\r\nball 2\r\n" + big);
    ASSERT_TRUE(file->append("ball 3\r\n").isOk());
    // Destroying the object writes the rest as finish() does, but leaves no status to look at.
    file.reset();
    EXPECT_EQ(content("comm.txt"), "header\r\nball 1\r\nball 2\r\n" + big + "ball 3\r\n");
}

// A file opened again for appending under the same name goes on where the last writer of it
// stopped, as long as the name still stands for that file: whatever replaced, moved or removed
// it meanwhile, the next append goes to what the name stands for now, and to nothing else.
TEST_F(WorkspaceTest, AppendAfterTheFileWasReplacedGoesToWhatTheNameStandsForNow) {
    struct Case {
        const char* what;
        std::function<void(Workspace&)> between;
        std::vector<std::pair<std::string, std::string>> after;
    };
    const Case cases[] = {
        {"nothing", [](Workspace&) {}, {{"comm.txt", "one\r\ntwo\r\n"}}},
        {"another program's new file under the name, the old one moved away",
         [this](Workspace&) {
             // The rename takes the file itself along, so a descriptor kept open from the first
             // append would now write into old.txt.
             fs::rename(directory_.path() / "comm.txt", directory_.path() / "old.txt");
             put("comm.txt", "new\r\n");
         },
         {{"comm.txt", "new\r\ntwo\r\n"}, {"old.txt", "one\r\n"}}},
        {"removed by another program",
         [this](Workspace&) { fs::remove(directory_.path() / "comm.txt"); },
         {{"comm.txt", "two\r\n"}}},
        {"rewritten by this workspace",
         [](Workspace& writer) {
             ASSERT_TRUE(writer.writeFileAtomic("comm.txt", "new\r\n").isOk());
         },
         {{"comm.txt", "new\r\ntwo\r\n"}}},
        {"removed by this workspace",
         [](Workspace& writer) { ASSERT_TRUE(writer.remove("comm.txt").isOk()); },
         {{"comm.txt", "two\r\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(directory_.path()))
            fs::remove(entry.path());
        // A workspace of its own for each case, so nothing it remembers about comm.txt comes from
        // the round before.
        Workspace writer(directory_.path());
        ASSERT_TRUE(writer.appendText("comm.txt", "one\r\n").isOk());
        c.between(writer);
        ASSERT_TRUE(writer.appendText("comm.txt", "two\r\n").isOk());
        std::vector<std::string> names;
        for (const auto& [name, bytes] : c.after) {
            EXPECT_EQ(content(name), bytes) << name;
            names.push_back(name);
        }
        // The cases list their files in no particular order, while entries() is sorted.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(entries(), names);
    }
}

TEST_F(WorkspaceTest, AppendTextWritesThroughEvenWhenAppendsAreBuffered) {
    workspace_.setBufferedAppends(true);
    ASSERT_TRUE(workspace_.appendText("comm.txt", "first\r\n").isOk());
    // appendText() hands the caller no object to finish, so the text must be in the file when it
    // returns.
    EXPECT_EQ(content("comm.txt"), "first\r\n");
}

TEST_F(WorkspaceTest, ReadLinesTakesOffEitherLineEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // An end of line closes a line and does not open another: "one\r\n" is one line, and
    // "\r\n\r\n" is two empty ones. Text after the last end still counts, as with "three". A
    // carriage return without a line feed stays part of its line.
    const Case cases[] = {
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"one\r\n", {"one"}},
        {"", {}},
        {"\r\n\r\n", {"", ""}},
        {"x\n\ny\n", {"x", "", "y"}},
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        put("lines.txt", c.bytes);
        // Filled beforehand, so that the case with no lines proves the old ones are cleared.
        std::vector<std::string> lines{"left over"};
        ASSERT_TRUE(workspace_.readLines("LINES.TXT", lines).isOk());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(WorkspaceTest, MissingFileIsNotFound) {
    std::string bytes = "left over";
    std::vector<std::string> lines{"left over"};
    EXPECT_EQ(workspace_.readFile("none.txt", bytes).code(), Status::Code::kNotFound);
    // A failed read empties its output, so a caller who overlooks the status does not go on with
    // old text.
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(workspace_.readLines("none.txt", lines).code(), Status::Code::kNotFound);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(workspace_.copy("none.txt", "b.txt").code(), Status::Code::kNotFound);
    EXPECT_EQ(workspace_.remove("none.txt").code(), Status::Code::kNotFound);
    EXPECT_EQ(workspace_.rename("none.txt", "b.txt").code(), Status::Code::kNotFound);
    EXPECT_TRUE(entries().empty());
}

TEST_F(WorkspaceTest, CopyMakesANewFileOrReplacesOneUnderItsStoredSpelling) {
    put("score.txt", "this match");
    ASSERT_TRUE(workspace_.copy("SCORE.TXT", "LORDS.sct").isOk());
    EXPECT_EQ(content("LORDS.sct"), "this match");
    EXPECT_EQ(content("score.txt"), "this match");

    put("score.txt", "next match");
    // The target exists under another case, so its content is replaced and its stored name stays.
    ASSERT_TRUE(workspace_.copy("score.txt", "lords.SCT").isOk());
    EXPECT_EQ(entries(), (std::vector<std::string>{"LORDS.sct", "score.txt"}));
    EXPECT_EQ(content("LORDS.sct"), "next match");
}

TEST_F(WorkspaceTest, RemoveDeletesOnlyThatFile) {
    put("IND.stc", "a");
    put("SL.stc", "b");
    ASSERT_TRUE(workspace_.remove("ind.STC").isOk());
    EXPECT_EQ(entries(), std::vector<std::string>{"SL.stc"});
}

TEST_F(WorkspaceTest, RenameMovesTheContentToTheNewName) {
    put("score.txt", "match");
    // The old name is found in any case, and the new one is stored exactly as given.
    ASSERT_TRUE(workspace_.rename("Score.TXT", "OVAL.sct").isOk());
    EXPECT_EQ(entries(), std::vector<std::string>{"OVAL.sct"});
    EXPECT_EQ(content("OVAL.sct"), "match");
}

}  // namespace
}  // namespace tv
