#pragma once

#include <string>
#include <string_view>

namespace tv {

// The short forms a user may type for a style: "r" for "Right Handed Batsman", "las" for "Left
// Arm Spin" and so on, compared without trailing blanks and without regard to case. Any other
// text is kept as typed.
std::string expandBattingStyle(std::string_view typed);
std::string expandBowlingStyle(std::string_view typed);

}  // namespace tv
