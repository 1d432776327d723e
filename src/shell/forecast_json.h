#pragma once

#include <string>
#include <string_view>

#include "shell/forecast_tally.h"

namespace tv {

// Reads back a line that writeForecast wrote in its JSON form: the fixture, the seeds and the
// sums (the rounded figures beside them are made again from the sums, not read). Empty when
// the line is such a line; otherwise what is wrong with it.
std::string readForecastLine(std::string_view line, ForecastFigures& figures);

}  // namespace tv
