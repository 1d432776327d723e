// Batches of the real binaries beside names that stand for something other than a regular file:
// a named pipe under a transcript's or a team file's name is refused in one line, and the batch
// ends by itself instead of waiting for a reader that never comes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "match_driver.h"
#include "process_runner.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

struct PipeCase {
    const char* what;
    Program program;
    const char* pipeName;
    int status;
    // The whole of standard error, or (for the team file, whose check comes before any match)
    // a name it must hold.
    const char* err;
    bool wholeErr;
};

const PipeCase kPipeCases[] = {
    {"FivedaysScore", Program::kFivedays, "score.txt", 1,
     "fivedays: match 1: score.txt is a named pipe, not a regular file\n", true},
    {"FivedaysCommentary", Program::kFivedays, "comm.txt", 1,
     "fivedays: match 1: comm.txt is a named pipe, not a regular file\n", true},
    {"FivedaysTeamFile", Program::kFivedays, "AUS.stc", 2, "AUS.stc", false},
    {"FiftyoverScore", Program::kFiftyover, "score.txt", 1,
     "fiftyover: match 1: score.txt is a named pipe, not a regular file\n", true},
    {"FiftyoverCommentary", Program::kFiftyover, "comm.txt", 1,
     "fiftyover: match 1: comm.txt is a named pipe, not a regular file\n", true},
    {"FiftyoverTeamFile", Program::kFiftyover, "AUS.src", 2, "AUS.src", false},
};

class BatchBesideANamedPipeTest : public ::testing::TestWithParam<PipeCase> {};

TEST_P(BatchBesideANamedPipeTest, EndsByItselfWithOneLineNamingThePipe) {
    const PipeCase& c = GetParam();
    ScratchDirectory directory;
    Workspace workspace(directory.path());
    for (const char* code : {"ENG", "AUS"}) {
        if (teamFileName(c.program, code) == c.pipeName) continue;
        ASSERT_TRUE(testing::installSampleTeam(workspace, c.program, code).isOk());
    }
    const fs::path pipe = directory.path() / c.pipeName;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const bool fivedays = c.program == Program::kFivedays;

    // `timeout` only keeps a batch that waits on the pipe from holding up the suite.
    const testing::ProcessResult result = testing::runProcess(
        {"timeout", "60", fivedays ? FIVEDAYS_BINARY : FIFTYOVER_BINARY, "--auto", "1", "ENG",
         "AUS", "--seed", "3", fivedays ? "--days" : "--overs", fivedays ? "3" : "25"},
        {}, directory.path().string());

    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    if (c.wholeErr) {
        EXPECT_EQ(result.err, c.err);
    } else {
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.out.find("Match 1:"), std::string::npos) << result.out;
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo) << "left as it stands";
}

INSTANTIATE_TEST_SUITE_P(Table, BatchBesideANamedPipeTest, ::testing::ValuesIn(kPipeCases),
                         [](const ::testing::TestParamInfo<PipeCase>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
}  // namespace tv
