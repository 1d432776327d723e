#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"

namespace tv {

// A wide directory listing from column 1 of `row`: a blank line, the title, a note that names
// match in any case, the directory, a blank line, the names five to a row in columns of 16,
// the count and a closing blank line. The cursor is left on the row after the closing blank.
void writeWideListing(App& app, int row, std::string_view title,
                      const std::vector<std::string>& names);

}  // namespace tv
