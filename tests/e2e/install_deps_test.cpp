// The dependency script that make and CI call, in its dry run: what it would install on this
// machine when a package is missing, read from a copy of this machine's dpkg database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "process_runner.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::runProcess;

// Most of these tests read the machine's package database once per test, write a copy with chosen
// stanzas left out, and point the script at that copy through DPKG_ADMINDIR. The script's output
// is compared word for word, so the packages not left out must really be installed on the machine.
// The last two tests need no copy: one passes a wrong argument, the other hides dpkg-query by
// replacing PATH.
const std::string kScript = std::string(SOURCE_DIR) + "/tools/install-deps";
const fs::path kMachineStatus = "/var/lib/dpkg/status";

// The stanzas of a dpkg status file, one package each.
std::vector<std::string> stanzas(const std::string& status) {
    std::vector<std::string> out;
    std::string current;
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        // A blank line closes a stanza; several in a row add no empty ones.
        if (line.empty()) {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    // The last stanza may end with the file instead of a blank line.
    if (!current.empty()) out.push_back(current);
    return out;
}

std::string packageOf(const std::string& stanza) {
    // The field is matched only at the start of a line. For "Package: tmux\n", at is 0 and end is
    // 13, so 4 characters from position 9 give "tmux".
    std::size_t at = stanza.starts_with("Package: ") ? 0 : stanza.find("\nPackage: ");
    if (at == std::string::npos) return "";
    if (at != 0) ++at;
    std::size_t end = stanza.find('\n', at);
    return stanza.substr(at + 9, end - at - 9);
}

// Gives an empty string when the shell finds no such tool. The name goes into the shell command
// unquoted, so it must be a plain word.
std::string pathOf(const std::string& tool) {
    std::string found = runProcess({"sh", "-c", "command -v " + tool}).out;
    return found.substr(0, found.find('\n'));
}

class InstallDepsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so these tests pass over machines
        // without dpkg.
        if (!testing::onPath("dpkg-query")) GTEST_SKIP() << "not a dpkg machine";
        std::ifstream in(kMachineStatus);
        std::stringstream text;
        text << in.rdbuf();
        machine_ = stanzas(text.str());
        ASSERT_FALSE(machine_.empty());
    }

    // This machine's database without the given packages.
    void writeStatusWithout(const std::vector<std::string>& removed) {
        std::ofstream out(admin_.path() / "status");
        for (const std::string& stanza : machine_) {
            if (std::find(removed.begin(), removed.end(), packageOf(stanza)) != removed.end())
                continue;
            // A stanza already ends with a newline, so this one makes the blank line that
            // separates it from the next.
            out << stanza << "\n";
        }
    }

    ProcessResult dryRun(std::vector<std::string> arguments) {
        // The script and its flag go in front, so {"play"} runs as the script, --dry-run, play.
        arguments.insert(arguments.begin(), {kScript, "--dry-run"});
        return runProcess(arguments, {{"DPKG_ADMINDIR", admin_.path().string()}});
    }

    ScratchDirectory admin_;
    std::vector<std::string> machine_;
};

TEST_F(InstallDepsTest, NamesTheMissingPackagesAndInstallsNothing) {
    writeStatusWithout({"tmux", "libcli11-dev"});
    ProcessResult result = dryRun({});
    EXPECT_EQ(result.status, 0) << result.err;
    // The names come in the script's order, not in the order of removal above.
    EXPECT_EQ(result.out, "install-deps: would install libcli11-dev tmux\n");
}

TEST_F(InstallDepsTest, PlayNeedsNeitherTheTestsNorTheirTools) {
    writeStatusWithout({"libgtest-dev", "libbenchmark-dev", "tmux", "man-db"});
    ProcessResult result = dryRun({"play"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "install-deps: nothing to install\n");

    // The status file is unchanged from the run above; only the argument differs.
    result = dryRun({"test"});
    EXPECT_EQ(result.out,
              "install-deps: would install libgtest-dev libbenchmark-dev tmux man-db\n");
}

TEST_F(InstallDepsTest, PlayNamesWhatTheProgramsNeed) {
    // libgtest-dev is left out too, to show that play does not name it.
    writeStatusWithout({"cmake", "libncurses-dev", "libgtest-dev"});
    EXPECT_EQ(dryRun({"play"}).out, "install-deps: would install cmake libncurses-dev\n");
}

TEST_F(InstallDepsTest, APackageRemovedButNotPurgedCountsAsMissing) {
    writeStatusWithout({"libcli11-dev"});
    // Appending keeps the rest of the copy. The unnamed stream closes at the end of the statement,
    // so the stanza is on disk before the script reads it.
    std::ofstream(admin_.path() / "status", std::ios::app)
        << "Package: libcli11-dev\nStatus: deinstall ok config-files\nArchitecture: all\n"
           "Version: 2.1.2+ds-1\n\n";
    EXPECT_EQ(dryRun({"play"}).out, "install-deps: would install libcli11-dev\n");
}

TEST(InstallDepsCommandLineTest, AWrongArgumentIsStatusTwo) {
    ProcessResult result = runProcess({kScript, "--everything"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "usage: tools/install-deps [--dry-run] [play|test]\n");
}

TEST(InstallDepsCommandLineTest, WithoutDpkgItSaysWhatToInstallAndFails) {
    // A PATH with bash and the basic tools but no dpkg-query.
    ScratchDirectory bin;
    // The links are resolved with the test's own PATH, before the script is given the narrow one.
    for (const char* tool : {"bash", "id", "sed"}) {
        fs::create_symlink(pathOf(tool), bin.path() / tool);
    }
    // Bash is named by its full path and handed the script, so starting it does not depend on the
    // replaced PATH. There is no --dry-run here: the script must stop at the missing dpkg by
    // itself.
    ProcessResult result =
        runProcess({pathOf("bash"), kScript, "play"}, {{"PATH", bin.path().string()}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "install-deps: no dpkg on this machine; install build-essential cmake "
              "libncurses-dev libcli11-dev (or their like) yourself, then run make with "
              "NO_DEPS=1\n");
}

}  // namespace
}  // namespace tv
