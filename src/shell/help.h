#pragma once

#include <string>
#include <vector>

#include "console/app.h"
#include "console/text_page.h"

namespace tv {

using HelpPage = TextPage;

// The help's own two pages, then the page of keys.
std::vector<HelpPage> helpPages(const App& app);

// The pages of help, each ended by a key; then back to the menu.
void showHelp(App& app);

}  // namespace tv
