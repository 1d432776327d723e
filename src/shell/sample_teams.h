#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "console/app.h"
#include "platform/workspace.h"

namespace tv {

// The sample teams of an installed copy: share/tollervane/teams beside the bin directory of
// `executable`. Nothing when there is no such directory (a program run from its build tree).
std::optional<std::filesystem::path> sampleTeamsBeside(const std::filesystem::path& executable);
// The same for the program that is running.
std::optional<std::filesystem::path> installedSampleTeams();

// Copies the team files of `program` (".stc" or ".src") from `samples` into the workspace, but
// only when it holds no team file of the program yet: a user's own teams are never joined or
// overwritten. Returns how many were copied.
int copySampleTeams(const std::filesystem::path& samples, Workspace& workspace, Program program);
// The same, and when it copied any, one line on `err` that says so and from where.
int copySampleTeamsSaying(const std::filesystem::path& samples, Workspace& workspace,
                          Program program, std::ostream& err);

}  // namespace tv
