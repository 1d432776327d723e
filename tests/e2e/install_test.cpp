// The install rules: everything in place under a DESTDIR, the installed programs running from
// there, the uninstall taking it all away again; and the Makefile handing PREFIX and DESTDIR on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/workspace.h"
#include "process_runner.h"
#include "tmux_pane.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::runProcess;

constexpr const char* kPrefix = "/opt/tollervane-test";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> installedFiles() {
    std::vector<std::string> files = {
        std::string(INSTALLED_BIN_DIR) + "/fivedays",
        std::string(INSTALLED_BIN_DIR) + "/fiftyover",
        std::string(INSTALLED_BIN_DIR) + "/teamfile",
        std::string(INSTALLED_MAN_DIR) + "/man6/fivedays.6",
        std::string(INSTALLED_MAN_DIR) + "/man6/fiftyover.6",
        std::string(INSTALLED_MAN_DIR) + "/man1/teamfile.1",
        std::string(INSTALLED_DOC_DIR) + "/team-file-format.md",
    };
    for (const char* code : {"AUS", "ENG", "IND", "NZL", "PAK", "WIN"}) {
        for (const char* extension : {".stc", ".src"}) {
            files.push_back(std::string(INSTALLED_SHARE_DIR) + "/teams/" + code + extension);
        }
    }
    return files;
}

// Installs the build into a scratch DESTDIR. The install is of the default component by name, so
// that its manifest (install_manifest_Unspecified.txt) is not the one a user's `make install`
// leaves for `make uninstall`. One test does it all: a second install running beside it would
// write the same manifest.
ProcessResult installInto(const fs::path& destdir, const std::string& prefix = kPrefix) {
    return runProcess(
        {"cmake", "--install", BUILD_DIR, "--prefix", prefix, "--component", "Unspecified"},
        {{"DESTDIR", destdir.string()}});
}

fs::path manifestOfTheTestInstall() {
    return fs::path(BUILD_DIR) / "install_manifest_Unspecified.txt";
}

// What the install leaves beside its manifest for the uninstall: the directories it made.
fs::path directoriesOfTheTestInstall() {
    return fs::path(BUILD_DIR) / "install_directories_Unspecified.txt";
}

ProcessResult uninstallFrom(const fs::path& destdir) {
    return runProcess({"cmake", "-DMANIFEST=" + manifestOfTheTestInstall().string(), "-P",
                       std::string(SOURCE_DIR) + "/tools/uninstall.cmake"},
                      {{"DESTDIR", destdir.string()}});
}

void expectEveryFileInPlace(const fs::path& root) {
    for (const std::string& file : installedFiles()) {
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    }
    for (const char* program : {"fivedays", "fiftyover", "teamfile"}) {
        fs::perms perms = fs::status(root / INSTALLED_BIN_DIR / program).permissions();
        EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program;
    }
    EXPECT_EQ(readAll(root / INSTALLED_DOC_DIR / "team-file-format.md"),
              readAll(fs::path(SOURCE_DIR) / "docs/team-file-format.md"));
}

void expectSampleTeamsOfTheirPrograms(const fs::path& root) {
    for (const char* team : {"ENG.stc", "ENG.src", "WIN.stc", "WIN.src"}) {
        fs::path path = root / INSTALLED_SHARE_DIR / "teams" / team;
        ProcessResult check = runProcess({TEAMFILE_BINARY, "check", path.string()});
        EXPECT_EQ(check.status, 0) << team << ": " << check.err;
    }
}

void expectInstalledProgramsToRun(const fs::path& root) {
    for (const char* program : {"fivedays", "fiftyover", "teamfile"}) {
        ProcessResult version =
            runProcess({(root / INSTALLED_BIN_DIR / program).string(), "--version"});
        EXPECT_EQ(version.status, 0) << program;
        EXPECT_EQ(version.out, std::string(program) + " " + TOLLERVANE_VERSION + "\n");
    }
}

void expectManualPagesWithoutWarnings(const fs::path& root) {
    if (!testing::onPath("man")) return;
    for (const char* page : {"man6/fivedays.6", "man6/fiftyover.6", "man1/teamfile.1"}) {
        ProcessResult shown = runProcess(
            {"man", "--warnings", "-E", "ascii", "-l", (root / INSTALLED_MAN_DIR / page).string()},
            {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"LC_ALL", "C.UTF-8"}});
        EXPECT_EQ(shown.status, 0) << page;
        EXPECT_EQ(shown.err, "") << page;
        EXPECT_NE(shown.out.find("EXIT STATUS"), std::string::npos) << page;
    }
}

// A first run of the installed fivedays in a directory with no teams: the sample teams are
// copied in, the program says so, and the menu opens with teams to play with.
void expectFirstRunToCopyTheSampleTeams(const fs::path& root) {
    if (!testing::TmuxPane::available()) return;
    ScratchDirectory play;
    testing::TmuxPane pane(play.path(), "installed");
    fs::path fivedays = root / INSTALLED_BIN_DIR / "fivedays";
    pane.start("cd '" + play.path().string() + "' && LC_ALL=C.UTF-8 '" + fivedays.string() +
               "' 2> errors; echo $? > status; sleep 30");
    ASSERT_TRUE(pane.waitFor(11, "MAIN OPTIONS MENU")) << pane.dump();
    Workspace workspace(play.path());
    EXPECT_EQ(workspace.list(".stc").size(), 6u);
    EXPECT_TRUE(workspace.list(".src").empty());
    pane.keys({"6", "Enter"});
    ASSERT_TRUE(pane.waitFor(22, "Quenbradowick's Tollervanewickery")) << pane.dump();
    pane.keys({"x"});
    ASSERT_TRUE(testing::waitForFile(play.path() / "status"));
    EXPECT_EQ(readAll(play.path() / "status"), "0\n");
    EXPECT_EQ(readAll(play.path() / "errors"),
              "fivedays: no teams here yet, so the 6 sample teams of " +
                  (root / INSTALLED_SHARE_DIR / "teams").lexically_normal().string() +
                  " were copied in\n");
}

// A batch of the installed fiftyover in a directory with no teams of its own: the sample teams
// are copied in as from the menu, and the batch plays with them; a team that is not among them
// is reported missing.
void expectBatchToCopyTheSampleTeams(const fs::path& root) {
    ScratchDirectory play;
    const std::string fiftyover = (root / INSTALLED_BIN_DIR / "fiftyover").string();
    ProcessResult batch = runProcess({fiftyover, "--auto", "1", "ENG", "AUS", "--overs", "25"}, {},
                                     play.path().string());
    EXPECT_EQ(batch.status, 0) << batch.err;
    // A batch without --seed says the seed it drew before anything else.
    const std::size_t seedEnd = batch.err.find('\n') + 1;
    EXPECT_TRUE(batch.err.starts_with("fiftyover: seed ")) << batch.err;
    EXPECT_EQ(batch.err.substr(seedEnd),
              "fiftyover: no teams here yet, so the 6 sample teams of " +
                  (root / INSTALLED_SHARE_DIR / "teams").lexically_normal().string() +
                  " were copied in\n");
    EXPECT_TRUE(batch.out.starts_with("Match 1: ")) << batch.out;
    Workspace workspace(play.path());
    EXPECT_EQ(workspace.list(".src").size(), 6u);
    EXPECT_TRUE(workspace.list(".stc").empty());

    ProcessResult unknown =
        runProcess({fiftyover, "--auto", "1", "ENG", "XYZ"}, {}, play.path().string());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "fiftyover: team XYZ: XYZ.src is missing\n");
}

void expectUninstallToTakeItAllAway(const fs::path& destdir, const fs::path& root) {
    ProcessResult uninstall = uninstallFrom(destdir);
    ASSERT_EQ(uninstall.status, 0) << uninstall.out << uninstall.err;
    for (const std::string& file : installedFiles()) {
        EXPECT_FALSE(fs::exists(root / file)) << file;
    }
    EXPECT_FALSE(fs::exists(root / INSTALLED_SHARE_DIR));
    EXPECT_FALSE(fs::exists(root / INSTALLED_DOC_DIR));
    EXPECT_TRUE(fs::is_directory(root / INSTALLED_BIN_DIR)) << "bin is not the project's own";
}

// Under a prefix named after the project, installed twice over a documentation directory that
// was there before: the uninstall takes away the directories the installs made, and leaves bin
// and the directory it found.
void expectUninstallToLeaveTheDirectoriesItDidNotMake() {
    const std::string prefix = "/opt/tollervane";
    ScratchDirectory destdir;
    fs::path root = destdir.path() / fs::path(prefix).relative_path();
    fs::create_directories(root / INSTALLED_DOC_DIR);
    for (int install = 1; install <= 2; ++install) {
        ProcessResult installed = installInto(destdir.path(), prefix);
        ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    }
    ProcessResult uninstall = uninstallFrom(destdir.path());
    ASSERT_EQ(uninstall.status, 0) << uninstall.out << uninstall.err;
    EXPECT_FALSE(fs::exists(root / INSTALLED_SHARE_DIR));
    EXPECT_TRUE(fs::is_directory(root / INSTALLED_DOC_DIR)) << "it was there before the install";
    EXPECT_TRUE(fs::is_directory(root / INSTALLED_BIN_DIR)) << "bin is not the project's own";
}

TEST(InstallTest, InstallsUnderDestdirRunsFromThereAndUninstallsAgain) {
    ScratchDirectory destdir;
    ProcessResult install = installInto(destdir.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    fs::path root = destdir.path() / fs::path(kPrefix).relative_path();
    expectEveryFileInPlace(root);
    expectSampleTeamsOfTheirPrograms(root);
    expectInstalledProgramsToRun(root);
    expectManualPagesWithoutWarnings(root);
    expectFirstRunToCopyTheSampleTeams(root);
    expectBatchToCopyTheSampleTeams(root);
    expectUninstallToTakeItAllAway(destdir.path(), root);
    expectUninstallToLeaveTheDirectoriesItDidNotMake();
    fs::remove(manifestOfTheTestInstall());
    fs::remove(directoriesOfTheTestInstall());
}

// `make -n` of the project's Makefile with the given arguments. Under `make test PRESET=ci` the
// variables of that make are in the environment and in MAKEFLAGS: this make starts without them.
ProcessResult makePlan(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"env"};
    for (const char* variable : {"MAKEFLAGS", "MFLAGS", "PRESET", "PREFIX", "DESTDIR", "NO_DEPS"}) {
        command.insert(command.end(), {"-u", variable});
    }
    command.insert(command.end(), {"make", "-n", "-C", SOURCE_DIR});
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runProcess(command);
}

TEST(MakefileInstallTest, HandsPrefixAndDestdirToTheInstall) {
    ProcessResult plan = makePlan(
        {"install", "uninstall", "NO_DEPS=1", "PREFIX=/opt/somewhere", "DESTDIR=/tmp/staged"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    EXPECT_NE(plan.out.find("DESTDIR=\"/tmp/staged\" cmake --install build/default --prefix "
                            "\"/opt/somewhere\""),
              std::string::npos)
        << plan.out;
    EXPECT_NE(plan.out.find(
                  "DESTDIR=\"/tmp/staged\" cmake -DMANIFEST=build/default/install_manifest.txt -P "
                  "tools/uninstall.cmake"),
              std::string::npos)
        << plan.out;
}

TEST(MakefileInstallTest, InstallsToUsrLocalByDefault) {
    ProcessResult plan = makePlan({"install", "NO_DEPS=1"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    EXPECT_NE(plan.out.find("--prefix \"/usr/local\""), std::string::npos) << plan.out;
}

TEST(MakefilePlayTest, ChecksOnlyThePackagesOfThePlayAndBuildsOnlyTheProgramsItRuns) {
    ProcessResult plan = makePlan({"play"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    EXPECT_NE(plan.out.find("tools/install-deps play"), std::string::npos) << plan.out;
    EXPECT_NE(plan.out.find("--target fivedays fiftyover teamfile sample_teams"), std::string::npos)
        << plan.out;
    EXPECT_EQ(plan.out.find("unit_tests"), std::string::npos) << plan.out;
    EXPECT_EQ(plan.out.find("install-deps test"), std::string::npos) << plan.out;
}

TEST(MakefilePlayTest, TestChecksThePackagesOfTheTests) {
    ProcessResult plan = makePlan({"test"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    EXPECT_NE(plan.out.find("tools/install-deps test"), std::string::npos) << plan.out;
    EXPECT_NE(plan.out.find("ctest --preset default"), std::string::npos) << plan.out;
}

}  // namespace
}  // namespace tv
