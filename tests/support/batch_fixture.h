#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

#include "match_driver.h"
#include "shell/batch.h"

namespace tv::testing {

// Every file of a directory and its bytes.
inline std::map<std::string, std::string> directorySnapshot(const Workspace& workspace) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(workspace.directory())) {
        const std::string name = entry.path().filename().string();
        std::string bytes;
        EXPECT_TRUE(workspace.readFile(name, bytes).isOk()) << name;
        files[name] = bytes;
    }
    return files;
}

// A scratch directory with sample teams, and a batch run in it with its two streams kept.
class BatchFixture : public ::testing::Test {
  protected:
    void install(std::initializer_list<const char*> codes, Program program = Program::kFivedays) {
        for (const char* code : codes)
            ASSERT_TRUE(installSampleTeam(workspace, program, code).isOk()) << code;
    }

  public:
    static BatchRequest requestOf(std::initializer_list<const char*> codes, long matches,
                                  const char* seed = "20261231") {
        BatchRequest request;
        request.matches = matches;
        for (const char* code : codes)
            request.codes.emplace_back(code);
        // Three-day matches keep the tests short; the batch plays them as it plays any other.
        request.days = 3;
        request.seed = seed;
        return request;
    }

  protected:
    static BatchRequest request(std::initializer_list<const char*> codes, long matches,
                                const char* seed = "20261231") {
        return requestOf(codes, matches, seed);
    }

    int run(const BatchRequest& request, const BatchOptions& options = {}) {
        out.str("");
        err.str("");
        return runBatch(request, workspace, out, err, options);
    }

    std::string bytesOf(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(workspace.readFile(name, bytes).isOk()) << name;
        return bytes;
    }

    ScratchDirectory directory;
    Workspace workspace{directory.path()};
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace tv::testing
