#pragma once

#include <ostream>
#include <utility>

#include "shell/batch_report.h"
#include "shell/forecast_tally.h"

namespace tv {

// The 95 % Wilson score interval of a share of `k` in `n`: (0, 1) when n is 0.
std::pair<double, double> wilsonInterval(long k, long n);

// How many of the most common margins the text and CSV forms list; JSON gives them all.
inline constexpr std::size_t kMarginsListed = 5;

// Writes a forecast's figures in one of the batch's forms: the shares of the results with their
// intervals, each innings' mean total and its standard deviation, the most common margins, and
// each player's mean runs and wickets a match. The JSON form is one line that also carries the
// sums the figures are made from, which readForecastLine reads back.
void writeForecast(ReportFormat format, const ForecastFigures& figures, std::ostream& out);

}  // namespace tv
