/*
 * Builds the CSV and JSON forms of a report from one list of named fields. Screen text is turned
 * into UTF-8 when a field is made, and the writers then only quote and join. The numeric mark
 * chosen at that point decides whether JSON output quotes the value.
 */
#include "shell/report_fields.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace tv::report {

std::string utf8(std::string_view cp437) {
    std::string out;
    for (char byte : cp437) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        const char32_t c = cp437Glyph(static_cast<std::uint8_t>(byte));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes: 0x82 shows é, U+00E9, which becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes: the line sign 0xC4 is U+2500 and becomes E2 94 80. No glyph of code
            // page 437 lies above U+FFFF, so four bytes are never needed.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Field text(std::string name, std::string_view value) {
    return Field{std::move(name), utf8(value), false};
}
Field number(std::string name, long long value) {
    return Field{std::move(name), std::to_string(value), true};
}
Field flag(std::string name, bool value) {
    // Marked numeric so that JSON gets a bare true or false and not a string.
    return Field{std::move(name), value ? "true" : "false", true};
}
Field optionalText(std::string name, std::string_view value) {
    if (value.empty()) return Field{std::move(name), std::nullopt, false};
    return text(std::move(name), value);
}

std::string fixedTwo(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string csvField(const std::string& value) {
    // A plain value goes out untouched; otherwise inner quotes are doubled, so a"b becomes "a""b".
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string jsonString(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void writeCsvHeader(std::ostream& out, const Fields& fields) {
    // Names are written without quoting, so they must hold no comma, quote or line break.
    for (std::size_t i = 0; i < fields.size(); ++i)
        out << (i ? "," : "") << fields[i].name;
    out << '\n';
}

void writeCsvRow(std::ostream& out, const Fields& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        out << (i ? "," : "") << csvField(fields[i].value.value_or(""));
    out << '\n';
}

std::string jsonValue(const Field& field) {
    if (!field.value) return "null";
    return field.numeric ? *field.value : jsonString(*field.value);
}

std::string jsonObject(const Fields& fields) {
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ",";
        out += jsonString(fields[i].name) + ":" + jsonValue(fields[i]);
    }
    return out + "}";
}

}  // namespace tv::report
