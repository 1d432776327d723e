#pragma once

#include <string>

namespace tv {

// The terminal's function and cursor keys, as the terminal backend names them after reading
// them from curses.
enum class SpecialKey {
    kEnter,
    kBackspace,
    kBackTab,
    kUp,
    kDown,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
    kInsert,
    kDelete,
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
};

// The DOS key text for a special key: a control byte for Enter and Backspace, NUL and the scan
// code for the others (up is NUL 72).
std::string dosKeyFor(SpecialKey key);

// What a character read from the terminal means to the program.
struct KeyAction {
    enum class Kind {
        kKey,        // `key` goes to the program
        kNothing,    // no code page 437 glyph: dropped
        kInterrupt,  // Ctrl+C: the program ends, the terminal restored
        kSuspend,    // Ctrl+Z: the program is suspended to the shell
    };
    Kind kind = Kind::kNothing;
    std::string key;
    bool operator==(const KeyAction&) const = default;
};

// The meaning of a typed character, given as its code point. Line feed and carriage return are
// ENTER, DEL and Ctrl+H are BACKSPACE, the other control characters are their own bytes (the
// match takes Ctrl+W, Ctrl+E, Ctrl+R, Ctrl+^ and Ctrl+_ as keys), Ctrl+@ is NUL 3 as on DOS,
// and any other character is its code page 437 byte, or nothing.
KeyAction actionForCharacter(char32_t character);

}  // namespace tv
