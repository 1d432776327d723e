#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/app.h"

namespace tv::testing {

// The case name of a test run for one program: "Fivedays" or "Fiftyover".
inline std::string programCaseName(Program program) {
    return program == Program::kFivedays ? "Fivedays" : "Fiftyover";
}

// The name generator of a suite parameterised by the program:
//   INSTANTIATE_TEST_SUITE_P(BothPrograms, SomeTest,
//                            ::testing::Values(Program::kFivedays, Program::kFiftyover),
//                            testing::ProgramCaseName());
struct ProgramCaseName {
    std::string operator()(const ::testing::TestParamInfo<Program>& info) const {
        return programCaseName(info.param);
    }
};

}  // namespace tv::testing
