/*
 * Writes a forecast's figures as readable text, as CSV tables or as one line of JSON. The tally
 * holds only counts and sums, and the shares, intervals, means and deviations are worked out from
 * them at the moment of writing. The CSV and JSON forms are built from the same field lists, so
 * their names and rounding agree, while the text lays out its own columns. JSON alone adds the raw
 * sums and the full list of margins, which readForecastLine needs to rebuild the tally; the other
 * two cut the margins to the most common.
 */
#include "shell/forecast_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/report_fields.h"

namespace tv {

namespace {

using namespace report;

// The standard normal quantile of 0.975: a two-sided 95 % interval.
constexpr double kZ = 1.959963984540054;

// A number too long for the buffer is cut short and does not run over it.
std::string fixed(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Shares are fractions and not percentages: 1 of 3 is written as 0.3333.
std::string shareText(double share) {
    return fixed(share, 4);
}

// No matches gives a share of 0 and avoids dividing by zero.
double shareOf(long k, long n) {
    return n > 0 ? static_cast<double>(k) / static_cast<double>(n) : 0.0;
}

// One line of the results: a side's wins, the draws or the ties.
struct ResultRow {
    Decision decision;
    // It is 0 for draws and ties, which codeOf turns into an empty code.
    int winner;  // 1 or 2 for a side's wins
    long matches;
};

// Gives four rows in a fixed order, those with no matches included, so writeCsv can take its
// header from the first row and the counts in the JSON add up to the matches.
std::vector<ResultRow> resultRows(const ForecastTally& tally) {
    return {{Decision::kWon, 1, tally.won[0]},
            {Decision::kWon, 2, tally.won[1]},
            {Decision::kDrawn, 0, tally.drawn},
            {Decision::kTied, 0, tally.tied}};
}

// The mean and the standard deviation (of the sample: n - 1) of an innings' totals.
double meanOf(const ForecastTally::Innings& innings) {
    // The 0 for an innings that was not played only avoids the division; the writers check the
    // count themselves and show no mean for it.
    return innings.matches > 0
               ? static_cast<double>(innings.sum) / static_cast<double>(innings.matches)
               : 0.0;
}

// The sample's deviation divides by n - 1, which would be zero for a single match.
bool hasDeviation(const ForecastTally::Innings& innings) {
    return innings.matches > 1;
}

// Works from the sums alone, so the single totals need not be kept. Totals of 200 and 300 have the
// sum 500 and the squares 130000: 130000 - 500 * 500 / 2 = 5000, divided by 1, and the root is
// 70.71.
double deviationOf(const ForecastTally::Innings& innings) {
    if (!hasDeviation(innings)) return 0.0;
    const auto n = static_cast<double>(innings.matches);
    const auto sum = static_cast<double>(innings.sum);
    const double squares = static_cast<double>(innings.sumOfSquares) - sum * sum / n;
    // When the totals are nearly equal, rounding can push the difference just below zero, and its
    // root would not be a number.
    return std::sqrt(std::max(0.0, squares) / (n - 1));
}

using MarginEntry = std::pair<MarginKey, ForecastTally::MarginCount>;

// The margins, the most common first; equal counts in the order of their keys.
std::vector<MarginEntry> marginsInOrder(const ForecastTally& tally) {
    // Copied out because the tally keeps its margins by key, not by count.
    std::vector<MarginEntry> margins(tally.margins.begin(), tally.margins.end());
    // The sort has to be stable: the comparison sees only the counts, and the entries' earlier
    // order is what settles equal ones.
    std::stable_sort(margins.begin(), margins.end(),
                     [](const MarginEntry& a, const MarginEntry& b) {
                         return a.second.matches > b.second.matches;
                     });
    return margins;
}

// A range is shown by its first and last seed, the last being first + matches - 1. Ranges of 100
// from 1 and of 1 from 500 give "1 to 100, 500".
std::string seedsText(const std::vector<SeedRange>& seeds) {
    std::string text;
    for (const SeedRange& range : seeds) {
        if (!text.empty()) text += ", ";
        text += std::to_string(range.first);
        if (range.matches > 1) text += " to " + std::to_string(range.first + range.matches - 1);
    }
    return text;
}

std::string lengthText(const ForecastFixture& fixture) {
    const bool five = fixture.program == Program::kFivedays;
    return std::to_string(fixture.length) + (five ? " days" : " overs a side");
}

// Starts with its own comma, so writeText can append it directly and a one-day match adds nothing.
// A home other than "neutral" or the second side's code names the first side.
std::string homeLabel(const ForecastFixture& fixture) {
    if (fixture.program != Program::kFivedays) return "";
    if (fixture.home == "neutral") return ", neutral venue";
    const std::size_t side = fixture.home == fixture.codes[1] ? 1 : 0;
    return ", " + fixture.names[side] + " at home";
}

// Winners count from 1 and the codes from 0, with 0 kept for no winner.
std::string codeOf(const ForecastFixture& fixture, int winner) {
    return winner == 0 ? "" : fixture.codes[static_cast<std::size_t>(winner - 1)];
}

// The fields of each form.

Fields fixtureFields(const ForecastFigures& figures) {
    // The names are the ones readFixture looks for, so both must change together. The order counts
    // too: writeCsv puts the seeds in by position, between the matches and the interrupted flag.
    const ForecastFixture& f = figures.fixture;
    return {
        text("program", f.program == Program::kFivedays ? "fivedays" : "fiftyover"),
        text("team1", f.codes[0]),
        text("team1_name", f.names[0]),
        text("team2", f.codes[1]),
        text("team2_name", f.names[1]),
        optionalText("home", f.home),
        number("length", f.length),
        optionalText("venue", f.venue),
        text("pitch", f.pitch),
        text("team_files_digest", f.teamFilesDigest),
        number("matches", figures.tally.matches),
        flag("interrupted", figures.interrupted),
    };
}

Fields resultFields(const ForecastFigures& figures, const ResultRow& row) {
    const ForecastTally& tally = figures.tally;
    // This share is of the whole forecast, draws and ties included.
    const auto [low, high] = wilsonInterval(row.matches, tally.matches);
    Fields fields = {
        text("decision", decisionText(row.decision)),
        optionalText("winner", codeOf(figures.fixture, row.winner)),
        number("matches", row.matches),
        Field{"share", shareText(shareOf(row.matches, tally.matches)), true},
        Field{"share_low", shareText(low), true},
        Field{"share_high", shareText(high), true},
    };
    // Matches with a winner are the base of the second share. With 60 and 30 wins and 10 draws,
    // the first side has a share of 0.6000 and a decided share of 60 / 90 = 0.6667.
    const long decided = tally.won[0] + tally.won[1];
    if (row.winner != 0 && decided > 0) {
        const auto [dLow, dHigh] = wilsonInterval(row.matches, decided);
        fields.push_back(Field{"decided_share", shareText(shareOf(row.matches, decided)), true});
        fields.push_back(Field{"decided_low", shareText(dLow), true});
        fields.push_back(Field{"decided_high", shareText(dHigh), true});
    } else {
        // The columns are kept without a value, so that rows of wins, draws and ties have the same
        // fields and fit under one CSV header.
        for (const char* name : {"decided_share", "decided_low", "decided_high"})
            fields.push_back(Field{name, std::nullopt, true});
    }
    return fields;
}

// The underscore keeps the parameter from hiding the function number, which is called in the body.
Fields inningsFields(const ForecastTally::Innings& innings, std::size_t number_) {
    return {
        number("innings", static_cast<long long>(number_)),
        number("matches", innings.matches),
        innings.matches > 0 ? Field{"mean_total", fixedTwo(meanOf(innings)), true}
                            : Field{"mean_total", std::nullopt, true},
        hasDeviation(innings) ? Field{"sd_total", fixedTwo(deviationOf(innings)), true}
                              : Field{"sd_total", std::nullopt, true},
    };
}

// The share is of the forecast's matches and not of the decided ones, so where there are draws the
// margins' shares add up to less than 1.
Fields marginFields(const ForecastFigures& figures, const MarginEntry& margin, int position) {
    return {
        number("position", position),
        text("winner", codeOf(figures.fixture, margin.first.winner)),
        text("margin", marginText(margin.first.margin)),
        number("margin_figure", margin.first.figure),
        text("result", margin.second.result),
        number("matches", margin.second.matches),
        Field{"share", shareText(shareOf(margin.second.matches, figures.tally.matches)), true},
    };
}

// Divides by the forecast's matches, whether or not the player batted or bowled in them: 450 runs
// over 10 matches give 45.00.
double perMatch(long long sum, long matches) {
    return matches > 0 ? static_cast<double>(sum) / static_cast<double>(matches) : 0.0;
}

// The side and k count from 0 as in the tally, while the written position counts from 1.
Fields playerFields(const ForecastFigures& figures, std::size_t side, std::size_t k) {
    const ForecastTally::Player& player = figures.tally.players[side][k];
    const long matches = figures.tally.matches;
    return {
        text("code", figures.fixture.codes[side]),
        number("position", static_cast<long long>(k + 1)),
        text("player", figures.fixture.players[side][k]),
        Field{"mean_runs", fixedTwo(perMatch(player.runs, matches)), true},
        Field{"mean_wickets", fixedTwo(perMatch(player.wickets, matches)), true},
    };
}

bool isFivedays(const ForecastFigures& figures) {
    return figures.fixture.program == Program::kFivedays;
}

// A one-day match is never drawn: its forms keep the draws, its text leaves them out.
std::vector<ResultRow> shownResultRows(const ForecastFigures& figures) {
    std::vector<ResultRow> rows = resultRows(figures.tally);
    if (!isFivedays(figures)) {
        // The kept rows are moved to the front in their order, and the leftover tail is then cut
        // off.
        rows.erase(
            std::remove_if(rows.begin(), rows.end(),
                           [](const ResultRow& r) { return r.decision == Decision::kDrawn; }),
            rows.end());
    }
    return rows;
}

void writeText(const ForecastFigures& figures, std::ostream& out) {
    const ForecastFixture& f = figures.fixture;
    const ForecastTally& tally = figures.tally;
    // Gives, for example, "Forecast of 100 matches, seeds 1 to 100". The singular "seed" needs one
    // range of one match.
    out << "Forecast of " << tally.matches << (tally.matches == 1 ? " match" : " matches")
        << (figures.interrupted ? " (interrupted)" : "")
        << (figures.seeds.size() == 1 && figures.seeds[0].matches == 1 ? ", seed " : ", seeds ")
        << seedsText(figures.seeds) << '\n';
    // Names, home and venue pass through utf8 on their way out, as the figures hold them in the
    // programs' own code page.
    out << utf8(f.names[0]) << " v " << utf8(f.names[1]) << ", " << lengthText(f)
        << utf8(homeLabel(f)) << (f.venue.empty() ? "" : ", at " + utf8(f.venue)) << ", pitch "
        << f.pitch << '\n';
    // One buffer serves the lines of the tables in turn; snprintf cuts a line that is too long for
    // it.
    char line[256];
    // The widths here must stay the same as those of the rows below, which are printed in two
    // pieces: the first four columns, and the last two only for a side's wins.
    std::snprintf(line, sizeof line, "%-26s %7s %7s %15s %8s %15s\n", "Result", "Matches", "Share",
                  "95% interval", "Decided", "95% interval");
    out << line;
    const long decided = tally.won[0] + tally.won[1];
    for (const ResultRow& row : shownResultRows(figures)) {
        const std::string label = row.winner != 0
                                      ? f.names[static_cast<std::size_t>(row.winner - 1)] + " won"
                                      : (row.decision == Decision::kDrawn ? "Drawn" : "Tied");
        const auto [low, high] = wilsonInterval(row.matches, tally.matches);
        // Stays empty for draws and ties, and when no match was won, so such a line ends after its
        // first interval.
        std::string decidedText;
        if (row.winner != 0 && decided > 0) {
            const auto [dLow, dHigh] = wilsonInterval(row.matches, decided);
            char cell[64];
            std::snprintf(cell, sizeof cell, " %8s %15s",
                          shareText(shareOf(row.matches, decided)).c_str(),
                          (shareText(dLow) + "-" + shareText(dHigh)).c_str());
            decidedText = cell;
        }
        // The label is counted in its screen bytes, one a glyph, before it becomes UTF-8.
        std::snprintf(line, sizeof line, "%-26s %7ld %7s %15s", label.c_str(), row.matches,
                      shareText(shareOf(row.matches, tally.matches)).c_str(),
                      (shareText(low) + "-" + shareText(high)).c_str());
        out << utf8(line) << decidedText << '\n';
    }
    out << "Intervals: Wilson score, 95 %; Decided: the share of the matches either side won\n\n";

    std::snprintf(line, sizeof line, "%-7s %7s %10s %8s\n", "Innings", "Matches", "Mean total",
                  "Std dev");
    out << line;
    for (std::size_t i = 0; i < tally.innings.size(); ++i) {
        const ForecastTally::Innings& innings = tally.innings[i];
        // A dash stands where there is no figure: both columns for an innings not played, and the
        // deviation alone when it was played once.
        std::snprintf(line, sizeof line, "%7zu %7ld %10s %8s\n", i + 1, innings.matches,
                      innings.matches > 0 ? fixedTwo(meanOf(innings)).c_str() : "-",
                      hasDeviation(innings) ? fixedTwo(deviationOf(innings)).c_str() : "-");
        out << line;
    }

    out << '\n';
    std::snprintf(line, sizeof line, "%-44s %7s %7s\n", "Most common margins", "Matches", "Share");
    out << line;
    const std::vector<MarginEntry> margins = marginsInOrder(tally);
    // The text lists only the leading margins, so the matches shown here may be fewer than those
    // won.
    for (std::size_t i = 0; i < margins.size() && i < kMarginsListed; ++i) {
        std::snprintf(line, sizeof line, "%-44s %7ld %7s", margins[i].second.result.c_str(),
                      margins[i].second.matches,
                      shareText(shareOf(margins[i].second.matches, tally.matches)).c_str());
        out << utf8(line) << '\n';
    }

    for (std::size_t side = 0; side < 2; ++side) {
        out << '\n';
        // The name and code take 26 columns, the same as the two digits, the space and the 23 of a
        // player's name below, which keeps the figures under their headings.
        std::snprintf(line, sizeof line, "%-26s %8s %8s",
                      (f.names[side] + " (" + f.codes[side] + ")").c_str(), "Runs", "Wickets");
        out << utf8(line) << "  (means a match)\n";
        for (std::size_t k = 0; k < kPlayingEleven; ++k) {
            const ForecastTally::Player& p = tally.players[side][k];
            std::snprintf(line, sizeof line, "%2zu %-23s %8s %8s", k + 1,
                          f.players[side][k].c_str(),
                          fixedTwo(perMatch(p.runs, tally.matches)).c_str(),
                          fixedTwo(perMatch(p.wickets, tally.matches)).c_str());
            out << utf8(line) << '\n';
        }
    }
}

// Writes five tables one after another, each with its own header and with a blank line between
// them: the fixture, results, innings, margins and players.
void writeCsv(const ForecastFigures& figures, std::ostream& out) {
    Fields fixture = fixtureFields(figures);
    // Index 11 is the place just after "matches", the eleventh field; a field added to or removed
    // from fixtureFields before it would move the seeds.
    fixture.insert(fixture.begin() + 11, text("seeds", seedsText(figures.seeds)));
    writeCsvHeader(out, fixture);
    writeCsvRow(out, fixture);

    out << '\n';
    const std::vector<ResultRow> rows = resultRows(figures.tally);
    // The header needs the names of the fields and not their values, so one sample row will do.
    // The tables below pass empty or first entries for the same reason, which also works when
    // there are no margins.
    writeCsvHeader(out, resultFields(figures, rows[0]));
    for (const ResultRow& row : rows)
        writeCsvRow(out, resultFields(figures, row));

    out << '\n';
    writeCsvHeader(out, inningsFields({}, 0));
    for (std::size_t i = 0; i < figures.tally.innings.size(); ++i)
        writeCsvRow(out, inningsFields(figures.tally.innings[i], i + 1));

    out << '\n';
    writeCsvHeader(out, marginFields(figures, {}, 0));
    const std::vector<MarginEntry> margins = marginsInOrder(figures.tally);
    for (std::size_t i = 0; i < margins.size() && i < kMarginsListed; ++i)
        writeCsvRow(out, marginFields(figures, margins[i], static_cast<int>(i + 1)));

    out << '\n';
    writeCsvHeader(out, playerFields(figures, 0, 0));
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t k = 0; k < kPlayingEleven; ++k)
            writeCsvRow(out, playerFields(figures, side, k));
    }
}

// Gives the list as finished JSON text, "[]" when there are no objects. The callers mark it as
// they do numbers, so that it goes into the outer object without quotes.
std::string jsonList(const std::vector<Fields>& objects) {
    std::string list = "[";
    for (std::size_t i = 0; i < objects.size(); ++i)
        list += (i ? "," : "") + jsonObject(objects[i]);
    return list + "]";
}

// Writes what readForecastLine reads back, so the names of the fields and the order within the
// innings and players lists are shared with it.
void writeJson(const ForecastFigures& figures, std::ostream& out) {
    const ForecastTally& tally = figures.tally;
    Fields fields = fixtureFields(figures);
    // The type tells a forecast from other lines; readForecastLine refuses a line without it.
    fields.insert(fields.begin(), Field{"type", "forecast", false});

    // The first seed goes out as a quoted text and the count as a number; the reader takes both.
    std::vector<Fields> seeds;
    for (const SeedRange& range : figures.seeds)
        seeds.push_back({Field{"first", std::to_string(range.first), false},
                         number("matches", static_cast<long long>(range.matches))});
    fields.push_back(Field{"seeds", jsonList(seeds), true});

    std::vector<Fields> results;
    for (const ResultRow& row : resultRows(tally))
        results.push_back(resultFields(figures, row));
    fields.push_back(Field{"results", jsonList(results), true});

    std::vector<Fields> innings;
    for (std::size_t i = 0; i < tally.innings.size(); ++i) {
        Fields one = inningsFields(tally.innings[i], i + 1);
        // The rounded mean and deviation cannot be added up across forecasts, but these sums can,
        // so they go beside them.
        one.push_back(number("sum", tally.innings[i].sum));
        one.push_back(number("sum_of_squares", tally.innings[i].sumOfSquares));
        innings.push_back(std::move(one));
    }
    fields.push_back(Field{"innings", jsonList(innings), true});

    // The list is not cut to kMarginsListed here: a margin rare in one part may be common in the
    // sum of several, and its count would be lost.
    std::vector<Fields> margins;
    const std::vector<MarginEntry> ordered = marginsInOrder(tally);
    for (std::size_t i = 0; i < ordered.size(); ++i)
        margins.push_back(marginFields(figures, ordered[i], static_cast<int>(i + 1)));
    fields.push_back(Field{"margins", jsonList(margins), true});

    std::vector<Fields> players;
    // The reader tells a player's side and place from the position in this list, so the first side
    // must come first and in full.
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t k = 0; k < kPlayingEleven; ++k) {
            Fields one = playerFields(figures, side, k);
            // The totals over the forecast, from which the means are made again after reading.
            one.push_back(number("runs", tally.players[side][k].runs));
            one.push_back(number("wickets", tally.players[side][k].wickets));
            players.push_back(std::move(one));
        }
    }
    fields.push_back(Field{"players", jsonList(players), true});
    // The line break ends the record, so several forecasts can stand in one file, a line for each.
    out << jsonObject(fields) << '\n';
}

}  // namespace

// Expects k between 0 and n; outside that the value under the root could become negative. Unlike
// the plain normal interval it keeps a width when k is 0 or n: 0 of 10 gives 0 to 0.2775, and 5 of
// 10 gives 0.2366 to 0.7634.
std::pair<double, double> wilsonInterval(long k, long n) {
    // Without matches nothing is known about the share, so the interval is the whole range, and
    // the division below is avoided.
    if (n <= 0) return {0.0, 1.0};
    const auto count = static_cast<double>(n);
    const double p = static_cast<double>(k) / count;
    const double z2 = kZ * kZ;
    // The centre is the share drawn towards one half, the more so the fewer the matches.
    const double centre = (p + z2 / (2 * count)) / (1 + z2 / count);
    const double half =
        kZ / (1 + z2 / count) * std::sqrt(p * (1 - p) / count + z2 / (4 * count * count));
    // The bounds lie within 0 and 1 by the formula, but rounding may carry them just outside, and
    // a lower bound could then print as -0.0000.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void writeForecast(ReportFormat format, const ForecastFigures& figures, std::ostream& out) {
    switch (format) {
        case ReportFormat::kText:
            writeText(figures, out);
            break;
        case ReportFormat::kCsv:
            writeCsv(figures, out);
            break;
        case ReportFormat::kJson:
            writeJson(figures, out);
            break;
    }
    // Pushes the report out before returning, so it does not wait in the stream's buffer while the
    // caller goes on.
    out.flush();
}

}  // namespace tv
