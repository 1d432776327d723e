#include "shell/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "match_driver.h"

namespace tv {
namespace {

class BatchTest : public ::testing::Test {
  protected:
    void install(std::initializer_list<const char*> codes, Program program = Program::kFivedays) {
        for (const char* code : codes)
            ASSERT_TRUE(testing::installSampleTeam(workspace, program, code).isOk()) << code;
    }

    int run(const BatchRequest& request, BatchOptions options = {}) {
        out.str("");
        err.str("");
        return runBatch(request, workspace, out, err, options);
    }

    ScratchDirectory directory;
    Workspace workspace{directory.path()};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(BatchTest, Smoke) {
    install({"ENG", "AUS"});
    BatchRequest request;
    request.matches = 2;
    request.codes = {"ENG", "AUS"};
    request.seed = "5";
    EXPECT_EQ(run(request), 0) << err.str();
    std::cout << out.str() << err.str();
}

}  // namespace
}  // namespace tv
