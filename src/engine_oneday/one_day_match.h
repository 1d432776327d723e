#pragma once

#include "console/app.h"

namespace tv {

// A whole one-day match from the setup to the final screen. Returns only when the user leaves
// the setup; a match played or abandoned ends the program.
void playOneDayMatch(App& app);

}  // namespace tv
