#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace tv {

// Small steps the directory's files share, whoever writes them: the workspaces and the journals.

// A name as names are matched, without regard to case (ASCII letters only, as on DOS).
std::string foldedName(std::string_view name);
// The refusal of a name that is not a plain name of the directory.
Status notPlainName(std::string_view name);
// Writes all of `bytes` to `fd`, again after an interrupted write; false on a failure.
bool writeAll(int fd, std::string_view bytes);

}  // namespace tv
