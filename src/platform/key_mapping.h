#pragma once

#include <cstddef>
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
        kSuspend,    // Ctrl+Z: the program's job is stopped, back to the shell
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

// What came with an ESC read from the terminal, for the escape sequences curses did not turn
// into a key itself. An ESC alone is the ESC key. With one more character it is Alt and that
// character, taken as the character (Alt+a types "a"). The start of a control sequence (CSI
// "ESC [", SS3 "ESC O", or a string sequence such as "ESC ]" up to BEL or "ESC \") takes the
// whole sequence, and the sequence is dropped: a key the program does not know never reaches
// it as ESC.
class EscapeSequence {
  public:
    // Whether the sequence can take one more character. The terminal reads characters into it
    // while it can and they arrive with it.
    bool wantsMore() const;
    // Takes the next character. False when the character does not belong to the sequence (an
    // ESC after an ESC): the sequence ends before it, and the character is read afresh.
    bool add(char32_t character);
    // What the sequence means: once it is complete, or when nothing more came with it.
    KeyAction action() const;

  private:
    enum class State {
        kEscape,     // the ESC alone so far
        kAlt,        // ESC and one character
        kCsi,        // ESC [ and its parameters
        kSs3,        // ESC O and its one character
        kString,     // ESC ] (P, _, ^, X) and the text up to its terminator
        kStringEsc,  // an ESC inside the string, the start of its terminator
        kComplete,   // a control sequence read to its end
    };
    State state_ = State::kEscape;
    char32_t introducer_ = 0;
    std::size_t afterIntroducer_ = 0;
};

}  // namespace tv
