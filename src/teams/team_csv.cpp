/*
 * Writes a team as comma-separated text and builds a team file back from such text. Two column
 * tables, one for the team line and one for the players, drive both directions, so names, order
 * and fields cannot drift apart. On import the reader splits the text into rows, the cells are
 * converted and bounded, and then values are compared within a row and across the eleven. The
 * first fault ends the import with a message giving line and field. Records are gathered in local
 * variables, and the caller's file is replaced only when everything has passed.
 */
#include "teams/team_csv.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "teams/player_record.h"

namespace tv {

namespace {

using TextField = std::string PlayerRecord::*;
using ShortField = std::int16_t PlayerRecord::*;
using LongField = std::int32_t PlayerRecord::*;
// A fixed word that opens a line and is stored nowhere.
struct Literal {
    std::string_view word;
};

// One column of the text form and the record field it holds. For a text, low and high bound its
// length; for a number, its value.
struct Column {
    // For players this is the header word as well as the name used in fault messages; the team
    // line has no header, so there it serves messages only.
    std::string_view name;
    // The alternative held here decides how a cell is printed, parsed and checked.
    std::variant<TextField, ShortField, LongField, Literal> field;
    std::int64_t low;
    std::int64_t high;
};

constexpr std::int64_t kShortLow = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kShortHigh = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kLongLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLongHigh = std::numeric_limits<std::int32_t>::max();

constexpr Column text(std::string_view name, TextField field, std::size_t low, std::size_t high) {
    return {name, field, static_cast<std::int64_t>(low), static_cast<std::int64_t>(high)};
}
// The default bounds are exactly the range of a 16-bit field, so a value that passes them is
// stored without wrapping.
constexpr Column number(std::string_view name, ShortField field, std::int64_t low = kShortLow,
                        std::int64_t high = kShortHigh) {
    return {name, field, low, high};
}
// The type of the member pointer selects this overload, which gives a 32-bit field its full range.
constexpr Column number(std::string_view name, LongField field) {
    return {name, field, kLongLow, kLongHigh};
}
// The zero bounds are not consulted; a literal is compared as a whole word.
constexpr Column literal(std::string_view word) {
    return {word, Literal{word}, 0, 0};
}

// The order here is the order of the columns in the text, so moving or renaming an entry makes
// texts exported earlier unreadable. The bounds are applied on import only.
constexpr std::array<Column, 26> kPlayerColumns = {{
    number("slotNumber", &PlayerRecord::slotNumber, 1, kPlayerSlots),
    text("name", &PlayerRecord::name, 0, kNameWidth),
    text("battingStyle", &PlayerRecord::battingStyle, 0, kBattingStyleWidth),
    number("battingAverage", &PlayerRecord::battingAverage, 0, 99),
    text("bowlingStyle", &PlayerRecord::bowlingStyle, 0, kBowlingStyleWidth),
    number("bowlingAverage", &PlayerRecord::bowlingAverage, 1, 99),
    number("reserved", &PlayerRecord::reserved),
    number("matches", &PlayerRecord::matches),
    number("innings", &PlayerRecord::innings),
    number("notOuts", &PlayerRecord::notOuts),
    number("runs", &PlayerRecord::runs),
    number("ballsFaced", &PlayerRecord::ballsFaced),
    number("highestScore", &PlayerRecord::highestScore),
    number("highestNotOut", &PlayerRecord::highestNotOut, 0, 1),
    number("hundreds", &PlayerRecord::hundreds),
    number("maidens", &PlayerRecord::maidens),
    number("fifties", &PlayerRecord::fifties),
    number("catches", &PlayerRecord::catches),
    number("stumpings", &PlayerRecord::stumpings),
    number("ballsBowled", &PlayerRecord::ballsBowled),
    number("runsConceded", &PlayerRecord::runsConceded),
    number("wickets", &PlayerRecord::wickets),
    number("fiveWicketInnings", &PlayerRecord::fiveWicketInnings),
    number("tenWicketMatches", &PlayerRecord::tenWicketMatches),
    number("bestWickets", &PlayerRecord::bestWickets),
    number("bestRuns", &PlayerRecord::bestRuns),
}};

// The team record keeps its figures in player fields, the ones teamWon, teamLost and the other
// accessors read.
constexpr std::array<Column, 8> kTeamColumns = {{
    literal("team"),
    text("code", &PlayerRecord::battingStyle, 1, 3),
    text("name", &PlayerRecord::name, 1, kNameWidth),
    number("played", &PlayerRecord::matches),
    number("won", &PlayerRecord::innings),
    number("lost", &PlayerRecord::notOuts),
    number("tied", &PlayerRecord::runs),
    number("undecided", &PlayerRecord::ballsFaced),
}};

constexpr std::string_view kKeeper = "Keeper";

// Quotes are added only where a comma, quote or line break would otherwise split the field. The
// text Lee, "Jo" becomes "Lee, ""Jo""", which readQuotedField turns back.
std::string quoted(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string cell(const PlayerRecord& record, const Column& column) {
    if (const auto* field = std::get_if<TextField>(&column.field)) {
        // Without the trim, a decoded name would carry its padding up to twenty characters. In the
        // expression, field points to a member pointer, so one star fetches that pointer and .*
        // applies it to the record.
        return quoted(trimRight(record.**field));
    }
    if (const auto* field = std::get_if<ShortField>(&column.field)) {
        return std::to_string(record.**field);
    }
    if (const auto* field = std::get_if<LongField>(&column.field)) {
        return std::to_string(record.**field);
    }
    return std::string(std::get<Literal>(column.field).word);
}

void appendCells(std::string& out, const PlayerRecord& record, std::span<const Column> columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) out += ',';
        out += cell(record, columns[i]);
    }
    out += '\n';
}

std::string headerLine() {
    std::string out;
    for (const Column& column : kPlayerColumns) {
        // The first column name is not empty, so an empty string here means that no comma is due
        // yet.
        if (!out.empty()) out += ',';
        out += column.name;
    }
    return out + '\n';
}

// One line of the text form, split into its fields.
struct Row {
    int line = 0;
    std::vector<std::string> fields;
};

// Splits the text into rows of fields. A quoted field may hold line breaks, so line numbers
// count the lines of the text, and a row is known by the line it starts on.
class CsvReader {
  public:
    // Only a view is kept, so the text must outlive the reader.
    explicit CsvReader(std::string_view text) : text_(text) {}

    // Nothing but line ends is left.
    bool atEnd() const { return text_.find_first_not_of("\r\n", pos_) == std::string_view::npos; }
    int line() const { return line_; }

    // On a malformed field, answers false with its index and what is wrong with it.
    bool readRow(Row& row, std::size_t& badField, std::string& problem) {
        // Taken before any field is read, because line breaks inside quotes advance line_ during
        // the row.
        row.line = line_;
        row.fields.clear();
        for (;;) {
            std::string field;
            if (!readField(field, problem)) {
                // The number of fields finished so far is the index of the one that failed.
                badField = row.fields.size();
                return false;
            }
            row.fields.push_back(std::move(field));
            // A comma always promises another field, even at the end of the text: "a,b," yields
            // three fields, the last one empty.
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            // Only one line end is consumed. A blank line between rows therefore reads as a row
            // with a single empty field, which the column checks refuse.
            skipLineEnd();
            return true;
        }
    }

  private:
    bool atLineEnd() const {
        if (pos_ >= text_.size()) return true;
        if (text_[pos_] == '\n') return true;
        // A carriage return counts only when a line feed follows; a lone one is kept as part of
        // the field.
        return text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
    }
    // The line-end test must come first, as it also covers the end of the text and so guards the
    // index.
    bool atFieldEnd() const { return atLineEnd() || text_[pos_] == ','; }

    void skipLineEnd() {
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
            ++line_;
        }
    }

    bool readField(std::string& field, std::string& problem) {
        // A quote opens a quoted field only as its very first character; a blank before it makes
        // the field a plain one, in which a quote is refused.
        if (pos_ < text_.size() && text_[pos_] == '"') return readQuotedField(field, problem);
        while (!atFieldEnd()) {
            if (text_[pos_] == '"') {
                problem = "a double quote inside a field that does not start with one";
                return false;
            }
            field += text_[pos_++];
        }
        return true;
    }

    // A doubled quote stands for one quote and a single one closes the field: "a""b" reads as a"b.
    // Commas and line breaks in between are ordinary characters.
    bool readQuotedField(std::string& field, std::string& problem) {
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) {
                problem = "the double quote that opens it is never closed";
                return false;
            }
            char c = text_[pos_++];
            // Line breaks inside quotes are counted as well, so later faults still point at the
            // right line of the text.
            if (c == '\n') ++line_;
            if (c != '"') {
                field += c;
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                field += '"';
                ++pos_;
            } else {
                break;
            }
        }
        // Only a comma, a line end or the end of the text may follow the closing quote.
        if (!atFieldEnd()) {
            problem = "text after its closing double quote";
            return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Where a fault lies: "line 7 (player 5)".
std::string place(int line, std::string_view what) {
    return "line " + std::to_string(line) + " (" + std::string(what) + ")";
}

std::string fault(int line, std::string_view what, std::string_view field,
                  std::string_view problem) {
    return place(line, what) + ", " + std::string(field) + ": " + std::string(problem);
}

std::string range(std::int64_t low, std::int64_t high) {
    return std::to_string(low) + " to " + std::to_string(high);
}

bool parseWhole(const std::string& text, const Column& column, std::int64_t& value,
                std::string& problem) {
    const char* end = text.data() + text.size();
    // Leading blanks and a plus sign are not accepted by from_chars, and it may stop early, so
    // stop must have reached the end: "7.5" stops at the point and is refused.
    auto [stop, code] = std::from_chars(text.data(), end, value);
    if (code == std::errc() && stop == end && value >= column.low && value <= column.high) {
        return true;
    }
    // A number too long for 64 bits still has all its digits consumed, so stop equals end and it
    // gets the range message, like 100 for a batting average: "100 is outside 0 to 99".
    if (code == std::errc::invalid_argument || stop != end) {
        problem = "\"" + text + "\" is not a whole number";
    } else {
        problem = text + " is outside " + range(column.low, column.high);
    }
    return false;
}

bool storeText(const std::string& text, const Column& column, TextField field, PlayerRecord& record,
               std::string& problem) {
    auto length = static_cast<std::int64_t>(text.size());
    // The tables use only 0 and 1 as lower bounds for texts, so a text that is too short is an
    // empty one.
    if (length < column.low) {
        problem = "empty";
        return false;
    }
    if (length > column.high) {
        problem = std::to_string(length) + " characters, at most " + std::to_string(column.high);
        return false;
    }
    record.*field = text;
    return true;
}

bool storeCell(const std::string& text, const Column& column, PlayerRecord& record,
               std::string& problem) {
    if (const auto* field = std::get_if<TextField>(&column.field)) {
        return storeText(text, column, *field, record, problem);
    }
    if (const auto* word = std::get_if<Literal>(&column.field)) {
        if (text == word->word) return true;
        problem = "\"" + text + "\", expected \"" + std::string(word->word) + "\"";
        return false;
    }
    std::int64_t value = 0;
    if (!parseWhole(text, column, value, problem)) return false;
    if (const auto* field = std::get_if<ShortField>(&column.field)) {
        // The narrowing is exact, because parseWhole has already held the value to the column's
        // bounds.
        record.** field = static_cast<std::int16_t>(value);
    } else {
        record.*std::get<LongField>(column.field) = static_cast<std::int32_t>(value);
    }
    return true;
}

// Reads one row, refusing a malformed field.
bool readRow(CsvReader& reader, std::string_view what, std::span<const Column> columns, Row& row,
             std::string& error) {
    std::size_t badField = 0;
    std::string problem;
    if (reader.readRow(row, badField, problem)) return true;
    // A fault beyond the last known column has no name to report, and indexing the table there
    // would run past its end.
    std::string_view field = badField < columns.size() ? columns[badField].name : "an extra field";
    error = fault(row.line, what, field, problem);
    return false;
}

bool checkFieldCount(const Row& row, std::string_view what, std::span<const Column> columns,
                     std::string& error) {
    if (row.fields.size() < columns.size()) {
        // The number of fields present is also the index of the first one missing: a player line
        // with 24 of its 26 fields is reported at bestWickets.
        error = fault(row.line, what, columns[row.fields.size()].name,
                      "missing (the line has " + std::to_string(row.fields.size()) + " of the " +
                          std::to_string(columns.size()) + " fields)");
        return false;
    }
    if (row.fields.size() > columns.size()) {
        error = fault(row.line, what, "after " + std::string(columns.back().name),
                      std::to_string(row.fields.size() - columns.size()) + " field(s) too many");
        return false;
    }
    return true;
}

bool storeRow(const Row& row, std::string_view what, std::span<const Column> columns,
              PlayerRecord& record, std::string& error) {
    // Values are judged before the count, so a dropped or doubled comma usually shows up as a
    // wrong value at the column where the shift begins. After a failure the record may be partly
    // filled.
    for (std::size_t i = 0; i < columns.size() && i < row.fields.size(); ++i) {
        std::string problem;
        if (!storeCell(row.fields[i], columns[i], record, problem)) {
            error = fault(row.line, what, columns[i].name, problem);
            return false;
        }
    }
    return checkFieldCount(row, what, columns, error);
}

bool readHeader(CsvReader& reader, std::string& error) {
    static constexpr std::string_view kWhat = "header";
    if (reader.atEnd()) {
        error = place(reader.line(), kWhat) + ": missing";
        return false;
    }
    Row row;
    if (!readRow(reader, kWhat, kPlayerColumns, row, error)) return false;
    for (std::size_t i = 0; i < kPlayerColumns.size(); ++i) {
        // Names must match exactly, case included, and in table order. A header that is too short
        // is already caught in this loop, so the count check after it can only find extra columns.
        if (i < row.fields.size() && row.fields[i] == kPlayerColumns[i].name) continue;
        std::string found = i < row.fields.size() ? "\"" + row.fields[i] + "\"" : "missing";
        error = fault(row.line, kWhat, "column " + std::to_string(i + 1),
                      found + ", expected \"" + std::string(kPlayerColumns[i].name) + "\"");
        return false;
    }
    return checkFieldCount(row, kWhat, kPlayerColumns, error);
}

bool readTeam(CsvReader& reader, PlayerRecord& team, std::string& error) {
    static constexpr std::string_view kWhat = "team line";
    if (reader.atEnd()) {
        error = place(reader.line(), kWhat) + ": missing";
        return false;
    }
    Row row;
    if (!readRow(reader, kWhat, kTeamColumns, row, error)) return false;
    // The team line has no slotNumber column, so that field keeps its default of 0.
    return storeRow(row, kWhat, kTeamColumns, team, error);
}

bool checkCareer(const Row& row, std::string_view what, const PlayerRecord& player,
                 std::string& error) {
    const std::string innings = ", more than innings " + std::to_string(player.innings);
    if (player.notOuts > player.innings) {
        error = fault(row.line, what, "notOuts", std::to_string(player.notOuts) + innings);
        return false;
    }
    // An innings counts towards hundreds or fifties but not both, so 3 hundreds and 4 fifties need
    // at least 7 innings. The sum is formed as int and cannot overflow from two 16-bit counts.
    const int scores = player.hundreds + player.fifties;
    if (scores > player.innings) {
        error = fault(row.line, what, "fifties",
                      "hundreds and fifties make " + std::to_string(scores) + innings);
        return false;
    }
    return true;
}

bool readPlayer(CsvReader& reader, int slot, PlayerRecord& player, std::string& error) {
    const std::string what = "player " + std::to_string(slot);
    if (reader.atEnd()) {
        error = fault(reader.line(), what, "slotNumber", "missing; a team has 18 players");
        return false;
    }
    Row row;
    if (!readRow(reader, what, kPlayerColumns, row, error)) return false;
    if (!storeRow(row, what, kPlayerColumns, player, error)) return false;
    // The bounds admit any number from 1 to 18; this test also rules out duplicates and players
    // out of order.
    if (player.slotNumber != slot) {
        error = fault(row.line, what, "slotNumber",
                      std::to_string(player.slotNumber) + ", expected " + std::to_string(slot) +
                          " (players stand in batting order)");
        return false;
    }
    return checkCareer(row, what, player, error);
}

bool isKeeper(const PlayerRecord& player) {
    // The match is exact and case-sensitive, on the same wording that expandBowlingStyle yields
    // for "k".
    return trimRight(player.bowlingStyle) == kKeeper;
}

// The eleven must have exactly one wicket-keeper; the reserves may have any number.
bool checkKeeper(const std::array<PlayerRecord, kPlayerSlots>& players,
                 const std::array<int, kPlayerSlots>& lines, std::string& error) {
    // Slots start at 1, so 0 means that no keeper has been found yet; later it holds the slot that
    // a second one is reported against.
    int keeper = 0;
    for (int slot = 1; slot <= kPlayingEleven; ++slot) {
        if (!isKeeper(players[slot - 1])) continue;
        if (keeper != 0) {
            error = fault(
                lines[slot - 1], "player " + std::to_string(slot), "bowlingStyle",
                "a second \"Keeper\" in the eleven (player " + std::to_string(keeper) + " is one)");
            return false;
        }
        keeper = slot;
    }
    if (keeper == 0) {
        // No single line is at fault here, so the message points at player 11, where the eleven
        // ends.
        error = fault(lines[kPlayingEleven - 1], "player " + std::to_string(kPlayingEleven),
                      "bowlingStyle", "no \"Keeper\" among players 1 to 11");
        return false;
    }
    return true;
}

bool checkNothingFollows(const CsvReader& reader, std::string& error) {
    // Trailing line ends are accepted; anything else is reported as a further player.
    if (reader.atEnd()) return true;
    error = fault(reader.line(), "after player 18", "slotNumber",
                  "a 19th player; a team has 18 players");
    return false;
}

}  // namespace

// The marker record is not written out; importTeamCsv makes a new one.
std::string exportTeamCsv(const TeamFile& team) {
    std::string out = headerLine();
    appendCells(out, team.read(kTeamRecord), kTeamColumns);
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        appendCells(out, team.read(slot), kPlayerColumns);
    }
    return out;
}

Status importTeamCsv(std::string_view csv, TeamFile& out, std::string& error) {
    CsvReader reader(csv);
    PlayerRecord team;
    std::array<PlayerRecord, kPlayerSlots> players;
    std::array<int, kPlayerSlots> lines{};
    // The && chain stops at the first fault, so its message is not overwritten by a later check.
    bool ok = readHeader(reader, error) && readTeam(reader, team, error);
    for (int slot = 1; ok && slot <= kPlayerSlots; ++slot) {
        // The starting line is noted before the row is read, because checkKeeper runs after the
        // reader has moved on and still has to name the line.
        lines[slot - 1] = reader.line();
        ok = readPlayer(reader, slot, players[slot - 1], error);
    }
    ok = ok && checkKeeper(players, lines, error) && checkNothingFollows(reader, error);
    if (!ok) return Status::corrupt(error);

    // The new file takes over only the name of out. The team, the marker and eighteen players fill
    // all twenty records, so nothing of the earlier contents remains.
    TeamFile built = TeamFile::create(out.fileName());
    built.write(kTeamRecord, team);
    built.write(kMarkerRecord, markerRecord());
    for (int slot = 1; slot <= kPlayerSlots; ++slot)
        built.write(slot, players[slot - 1]);
    // This is the only change to out, so a refused text leaves the caller's team as it was. The
    // result is not committed here; storing it on disk is left to the caller.
    out = std::move(built);
    error.clear();
    return Status::ok();
}

}  // namespace tv
