#pragma once

#include <cstdint>
#include <optional>

namespace tv {

// Code page 437, the character set of the DOS text screen and of every text the system keeps.
// Each of the 256 bytes has its own code point: the IBM symbols for 1-31 and 127, box drawing,
// blocks, and the Latin and Greek letters above 127.

// The code point of a byte. NUL maps to U+0000 so that every byte survives a round trip.
char32_t cp437ToUnicode(std::uint8_t byte);

// The printable glyph a cell holding `byte` shows: as above, with NUL shown as a blank. Never a
// control character, so no byte on the screen can reach the terminal as an escape sequence.
char32_t cp437Glyph(std::uint8_t byte);

// The ASCII look-alike of a cell holding `byte`, for a terminal whose character set has no box
// drawing: lines become "-", "=" and "|", corners and junctions "+", blocks "#", accented letters
// their plain letter. Always a printable ASCII character.
char cp437AsciiGlyph(std::uint8_t byte);

// The byte for a code point, or nothing when code page 437 has no such glyph.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

}  // namespace tv
