#pragma once

#include <string_view>

#include "console/app.h"
#include "engine_test/match_state.h"
#include "platform/status.h"

namespace tv {

// Both elevens and both teams are credited with a match; each file is one atomic write.
Status countMatchStart(Workspace& workspace, std::string_view teamFile1,
                       std::string_view teamFile2);
// After every innings: the batting side's batting, the fielding side's bowling and fielding,
// and the teams' results once the match is decided. Each file is one atomic write.
Status updateCareers(Workspace& workspace, Program program, const MatchState& match,
                     std::string_view teamFile1, std::string_view teamFile2,
                     std::string_view resultText);

}  // namespace tv
