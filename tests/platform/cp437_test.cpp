/*
 * Checks the tables that turn code page 437 bytes into Unicode, into glyphs fit to draw and into
 * plain ASCII look-alikes. Fixed samples pin single values, while loops over all 256 byte values
 * check rules that the whole table has to keep, such as a way back from Unicode to the same byte.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

struct GlyphCase {
    std::uint8_t byte;
    char32_t codePoint;
};

TEST(Cp437Test, BytesMapToTheirIbmGlyphs) {
    const GlyphCase cases[] = {
        {0x20, U' '},   {0x41, U'A'},   {0x7E, U'~'},   {0x01, 0x263A},  // smiling face
        {0x02, 0x263B}, {0x0A, 0x25D9}, {0x1B, 0x2190}, {0x1F, 0x25BC}, {0x7F, 0x2302},
        {0x80, 0x00C7}, {0x9B, 0x00A2}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xBA, 0x2551},
        {0xC4, 0x2500}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xDA, 0x250C}, {0xDB, 0x2588},
        {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
    };
    for (const GlyphCase& c : cases) {
        EXPECT_EQ(cp437ToUnicode(c.byte), c.codePoint) << "byte " << int(c.byte);
    }
}

TEST(Cp437Test, EveryByteSurvivesARoundTripThroughUnicode) {
    std::set<char32_t> seen;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
        char32_t codePoint = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        // insert() reports false for a code point already seen; two bytes sharing one could not
        // both be found again on the way back.
        EXPECT_TRUE(seen.insert(codePoint).second) << "byte " << byte << " repeats a glyph";
        EXPECT_EQ(unicodeToCp437(codePoint), std::optional<std::uint8_t>(byte)) << "byte " << byte;
    }
}

TEST(Cp437Test, NoByteIsDrawnAsAControlCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
        EXPECT_GE(glyph, U' ') << "byte " << byte;
        // The range from 0x7F to 0x9F holds DEL and the C1 controls, which a terminal may act on
        // instead of drawing.
        EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "byte " << byte;
    }
    EXPECT_EQ(cp437Glyph(0), U' ');
}

TEST(Cp437Test, CodePointsWithoutAGlyphHaveNoByte) {
    // Bytes 0x01 and 0x9B stand for U+263A and U+00A2, so the code points with the bytes' own
    // numbers have no place in the table.
    for (char32_t codePoint : {char32_t{0x01}, char32_t{0x1B}, char32_t{0x7F}, char32_t{0x9B},
                               char32_t{0x20AC}, char32_t{0x1F600}}) {
        EXPECT_EQ(unicodeToCp437(codePoint), std::nullopt)
            << "U+" << std::hex << static_cast<unsigned>(codePoint);
    }
}

TEST(Cp437Test, AsciiLookAlikesArePrintableAsciiForEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        char glyph = cp437AsciiGlyph(static_cast<std::uint8_t>(byte));
        EXPECT_GE(glyph, ' ') << "byte " << byte;
        EXPECT_LE(glyph, '~') << "byte " << byte;
    }
}

TEST(Cp437Test, AsciiLookAlikesKeepTheShapesOfTheGlyphs) {
    const std::pair<std::uint8_t, char> cases[] = {
        {0x00, ' '}, {'A', 'A'},  {'~', '~'},  {0x10, '>'}, {0x1E, '^'}, {0x80, 'C'}, {0x82, 'e'},
        {0x9C, 'L'}, {0xA4, 'n'}, {0xB0, '#'}, {0xB3, '|'}, {0xBA, '|'}, {0xBF, '+'}, {0xC0, '+'},
        {0xC4, '-'}, {0xC5, '+'}, {0xC9, '+'}, {0xCD, '='}, {0xD9, '+'}, {0xDA, '+'}, {0xDB, '#'},
        {0xDF, '#'}, {0xE1, 'B'}, {0xF8, 'o'}, {0xFE, '#'}, {0xFF, ' '},
    };
    for (const auto& [byte, glyph] : cases) {
        // Unlike the range check above, this pins the likeness: single and double corners become
        // '+', shades and blocks '#'.
        EXPECT_EQ(cp437AsciiGlyph(byte), glyph) << "byte " << int(byte);
    }
}

}  // namespace
}  // namespace tv
