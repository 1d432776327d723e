#pragma once

#include <string_view>

#include "console/app.h"

namespace tv {

// One page per player with his styles and his whole career, batting and bowling. Player 0
// shows every player of the team in turn (BACKSPACE goes back one, ESC ends); 1-18 shows that
// player only. With no team (an empty name, or the extension alone) the team is asked for with
// the table picker and the statistics viewer opens on it instead. False when ESC left that
// question.
bool showPlayerProfile(App& app, std::string_view teamFileName, int player);

}  // namespace tv
