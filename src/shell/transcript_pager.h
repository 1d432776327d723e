#pragma once

#include <string>
#include <vector>

#include "console/app.h"

namespace tv {

// The prompt of every pause of the two pagers, at row 24, column 25.
inline constexpr std::string_view kPagerPrompt = "Press Any key to continue";

// Pages the lines of a score transcript from row 7: each "-X-" rule is not shown but pauses,
// and the screen is cleared after the key; ESC at a pause stops the paging.
void pageScoreTranscript(App& app, const std::vector<std::string>& lines);

// Pages the lines of a commentary transcript from row 7, one over to a page once the first
// over has ended; it also pauses at each "-X-" rule and when the screen is nearly full. In
// fivedays "q" at a pause skips to the next end of a day, an innings or the match. ESC at a
// pause stops the paging.
void pageCommentary(App& app, const std::vector<std::string>& lines);

}  // namespace tv
