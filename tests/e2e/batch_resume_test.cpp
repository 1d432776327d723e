// The real programs killed part-way through a batch, at whatever moment the kill finds them, and
// started again with --resume: they end as the batch played through would have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "match_driver.h"
#include "process_runner.h"
#include "program_case_name.h"
#include "shell/command_line.h"

namespace tv {
namespace {

class BatchResumeProgramTest : public ::testing::TestWithParam<Program> {
  protected:
    std::vector<std::string> batch(const std::string& matches) const {
        const bool fivedays = GetParam() == Program::kFivedays;
        return {fivedays ? FIVEDAYS_BINARY : FIFTYOVER_BINARY,
                "--auto",
                matches,
                "ENG",
                "AUS",
                fivedays ? "--days" : "--overs",
                fivedays ? "3" : "25",
                "--seed",
                "31",
                "--format",
                "csv"};
    }
    void install(const ScratchDirectory& directory) const {
        Workspace workspace(directory.path());
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(workspace, GetParam(), code).isOk());
    }
};

TEST_P(BatchResumeProgramTest, KilledAtAnyMomentAndResumedEndsAsTheBatchPlayedThrough) {
    const std::string matches = GetParam() == Program::kFivedays ? "700" : "1400";
    ScratchDirectory through;
    install(through);
    const testing::ProcessResult played =
        testing::runProcess(batch(matches), {}, through.path().string());
    ASSERT_EQ(played.status, 0) << played.err;

    ScratchDirectory directory;
    install(directory);
    // The shell waits for the killed program to be gone, so that the next start finds every
    // file it left as an ended writer's.
    std::string command = "exec";
    for (const std::string& word : batch(matches))
        command += " " + word;
    const testing::ProcessResult cut = testing::runProcess(
        {"sh", "-c", "(" + command + ") >/dev/null & sleep 0.3; kill -9 $!; wait $!; echo $?"}, {},
        directory.path().string());
    ASSERT_EQ(cut.out, "137\n") << "killed before its end: " << cut.err;

    std::vector<std::string> resumed = batch(matches);
    resumed.push_back("--resume");
    const testing::ProcessResult after =
        testing::runProcess(resumed, {}, directory.path().string());
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(after.err.starts_with(std::string(programName(GetParam())) +
                                      ": resuming the batch after match "))
        << after.err;
    EXPECT_EQ(after.out, played.out);
    EXPECT_EQ(testing::directorySnapshot(Workspace(directory.path())),
              testing::directorySnapshot(Workspace(through.path())));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BatchResumeProgramTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         [](const auto& info) { return testing::programCaseName(info.param); });

}  // namespace
}  // namespace tv
