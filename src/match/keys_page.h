#pragma once

#include "console/app.h"
#include "console/text_page.h"

namespace tv {

// The page of keys that no screen names: those of a match, of the pager of old scores and
// commentary, and of the editors, each program's own. The help shows it after its own pages.
TextPage keysPage(Program program);

// The keys page in the middle of a match: play is held until a key is pressed, and the screen
// is then put back exactly as it stood, cursor and colours too.
void showKeysPageDuringPlay(App& app);

}  // namespace tv
