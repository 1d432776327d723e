#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tv::report {

// The pieces the machine-readable forms of a report are written with.

// Texts leave the system as UTF-8, each byte as the glyph it shows on the screen.
std::string utf8(std::string_view cp437);

// One named field of a CSV row or a JSON object; no value is an empty CSV field and a JSON null.
// A numeric value is written as it stands, unquoted (a number, true or false, or a JSON list).
struct Field {
    std::string name;
    std::optional<std::string> value;
    bool numeric = false;
};
using Fields = std::vector<Field>;

Field text(std::string name, std::string_view value);
Field number(std::string name, long long value);
Field flag(std::string name, bool value);
// No value when the text is empty.
Field optionalText(std::string name, std::string_view value);

// A figure with two decimals, as the tables show them.
std::string fixedTwo(double value);

// A CSV field, quoted as RFC 4180 says when it holds a comma, a quote or a line break.
std::string csvField(const std::string& value);
std::string jsonString(const std::string& value);
void writeCsvHeader(std::ostream& out, const Fields& fields);
void writeCsvRow(std::ostream& out, const Fields& fields);
std::string jsonValue(const Field& field);
std::string jsonObject(const Fields& fields);

}  // namespace tv::report
