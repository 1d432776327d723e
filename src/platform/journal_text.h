#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The fields of the journals' lines: the programs write them and read them back after a kill.

// Bytes written as lowercase hexadecimal, two digits a byte: any bytes in a line of text.
std::string hexOf(std::string_view bytes);
// The bytes of such a text; false when it is not one.
bool bytesOfHex(std::string_view text, std::string& bytes);

// The whole of `text` as a number in `base`; false when it is anything else.
template <class Number>
bool numberOf(std::string_view text, Number& value, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && at == end;
}

// The parts of `text` between the separators, empty ones too.
std::vector<std::string_view> splitOn(std::string_view text, char separator);

// FNV-1a of the bytes, carried on from `hash`: one piece of a file after another, so that a
// torn or changed file is told from a whole one.
inline constexpr std::uint64_t kChecksumStart = 14695981039346656037ULL;
std::uint64_t checksumOf(std::string_view bytes, std::uint64_t hash = kChecksumStart);

}  // namespace tv
