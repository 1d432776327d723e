#pragma once

#include <string_view>

#include "console/app.h"

namespace tv {

// Asks on row 22 whether to delete the team, named from its own file ("it" when the file names
// none), and on yes removes the file and says "File Deleted" on row 24 until a key is pressed.
// A removal that fails is reported instead and leaves the file as it was, and so is a file that
// is there but is not a team file (no marker), which is never deleted. In fiftyover a file name
// that is only the extension (no code typed) returns at once.
void deleteTeam(App& app, std::string_view fileName);

}  // namespace tv
