#pragma once

#include <string_view>

#include "console/app.h"

namespace tv {

// The screens of the kept transcripts. Each returns to the saved scores sub-menu; a file that
// is missing or cannot be read or copied is told by the one-line notice.

// Pages score.txt, then offers to keep a copy of it.
void showLatestScore(App& app);
// Asks for a kept score by name, pages it, then offers to keep a copy of it.
void loadScoreFile(App& app);
// Asks for a kept score by name, shows its head and tail, and deletes it on yes.
void deleteScoreFile(App& app);
// The commentary sub-menu: pages comm.txt or a kept commentary, then offers to keep a copy.
void commentaryFiles(App& app);

// Asks at row 14 whether to keep a copy of the score transcript `source`, and on yes keeps it
// under a name the user types, with the extension ".sct".
void offerToKeepScore(App& app, std::string_view source);

// A name a kept copy may have before its extension: one to eight letters, digits or the other
// characters a DOS file name allowed. No blanks, dots or path separators.
bool isKeptName(std::string_view name);

}  // namespace tv
