/*
 * Stores characters and colours as 32-bit words in a flat array of cells and handles text that
 * passes the end of a row. Runs are cut to the room left: roomOnRow() first leaves a full row, the
 * cells are stored, then advance() moves the cursor and records the change. A full row only sets
 * waiting_, so the screen scrolls when something more follows and not when its last cell is
 * filled.
 */
#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv {

Screen::Screen() {
    clear();
}

namespace {

static_assert(sizeof(Screen::Cell) == 4 && std::endian::native == std::endian::little,
              "a cell is stored as one little-endian word, the character in its low byte");

void storeWord(Screen::Cell* cell, std::uint32_t word) {
    std::memcpy(static_cast<void*>(cell), &word, sizeof word);
}

}  // namespace

// SSE2 stores sixteen and then four at a time; the rest go one by one.
void Screen::storeSame(Screen::Cell* cell, std::uint32_t word, std::size_t count) {
    Screen::Cell* const end = cell + count;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(word));
    for (; end - cell >= 16; cell += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 4), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 8), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 12), four);
    }
    for (; end - cell >= 4; cell += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell), four);
#endif
    for (; cell != end; ++cell)
        storeWord(cell, word);
}

// SSE2 widens sixteen characters at a time to their words; the rest go one by one.
void Screen::storeText(Screen::Cell* cell, const char* text, std::uint32_t colours,
                       std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(colours));
    const __m128i zero = _mm_setzero_si128();
    auto store = [&](std::size_t at, __m128i words) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + at), _mm_or_si128(words, colour));
    };
    // Each unpack with zero doubles the width and keeps the character in the low byte: 'A' goes
    // from 41 to 0041 to 00000041 in hex, and the colours are then or-ed in above it.
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        store(i, _mm_unpacklo_epi16(low, zero));
        store(i + 4, _mm_unpackhi_epi16(low, zero));
        store(i + 8, _mm_unpacklo_epi16(high, zero));
        store(i + 12, _mm_unpackhi_epi16(high, zero));
    }
    for (; i + 4 <= count; i += 4) {
        std::int32_t four = 0;
        std::memcpy(&four, text + i, sizeof four);
        const __m128i bytes = _mm_cvtsi32_si128(four);
        store(i, _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    }
#endif
    // The cast keeps characters above 127 from being sign-extended over the colours: 0xDB would
    // otherwise become 0xFFFFFFDB where char is signed.
    for (; i < count; ++i)
        storeWord(cell + i, colours | static_cast<std::uint8_t>(text[i]));
}

void Screen::clear() {
    storeSame(cells_.data(), colourWord() | ' ', cells_.size());
    row_ = 1;
    column_ = 1;
    waiting_ = false;
    everyRowChanged();
}

std::size_t Screen::roomOnRow() {
    if (waiting_) startNextRow();
    return static_cast<std::size_t>(kColumns - column_ + 1);
}

void Screen::writeRuns(std::string_view text) {
    // From column 71 a text of 100 characters goes as runs of 10, 80 and 10, and the cursor ends
    // at column 11, two rows down unless the screen scrolled.
    while (!text.empty()) {
        // The part that fits on the cursor's row goes in one run.
        const std::size_t room = roomOnRow();
        const std::size_t run = std::min(room, text.size());
        storeText(cursorCell(), text.data(), colourWord(), run);
        advance(run, room);
        text.remove_prefix(run);
    }
}

void Screen::fillRuns(std::uint8_t ch, int count) {
    // A negative count writes nothing; cast as it is, it would become a huge one.
    auto left = static_cast<std::size_t>(std::max(count, 0));
    while (left > 0) {
        const std::size_t room = roomOnRow();
        const std::size_t run = std::min(room, left);
        storeSame(cursorCell(), colourWord() | ch, run);
        advance(run, room);
        left -= run;
    }
}

void Screen::scrollUp() {
    // Copying forwards is right for this overlap, as each row moves to a lower place.
    std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
    storeSame(cells_.data() + (kRows - 1) * kColumns, colourWord() | ' ', kColumns);
    everyRowChanged();
}

std::string Screen::rowText(int row) const {
    std::string text(kColumns, ' ');
    for (int c = 1; c <= kColumns; ++c)
        text[c - 1] = static_cast<char>(cell(row, c).ch);
    return text;
}

std::string Screen::dump() const {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
        std::string text = rowText(r);
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row goes.
        text.erase(text.find_last_not_of(' ') + 1);
        out += text;
        out += '\n';
    }
    return out;
}

bool Screen::contains(std::string_view text) const {
    for (int r = 1; r <= kRows; ++r) {
        // Rows are searched one at a time, so a text broken across two rows is not found.
        if (rowText(r).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tv
