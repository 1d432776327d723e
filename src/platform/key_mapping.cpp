/*
 * Turns what the terminal delivers into the key texts and actions the program expects. dosKeyFor
 * handles special keys, actionForCharacter single characters, and EscapeSequence what arrives with
 * an ESC. The last is a small state machine that starts out holding the ESC: the reader feeds
 * characters through add while wantsMore allows, then asks action for the result. A character for
 * which add returns false is not consumed and must be read afresh.
 */
#include "platform/key_mapping.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace tv {
namespace {

std::string extended(int scanCode) {
    // The braces build a two-character string, NUL included; construction from a C string would
    // stop at the NUL.
    return std::string{'\0', static_cast<char>(scanCode)};
}

KeyAction keyAction(std::string key) {
    return KeyAction{KeyAction::Kind::kKey, std::move(key)};
}

constexpr char32_t kCtrlAt = 0x00;
constexpr char32_t kCtrlC = 0x03;
constexpr char32_t kCtrlH = 0x08;
constexpr char32_t kLineFeed = 0x0A;
constexpr char32_t kCtrlZ = 0x1A;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kEscape = 0x1B;
constexpr char32_t kBell = 0x07;
constexpr int kCtrlAtScanCode = 3;
// A string sequence that never ends is dropped after this many characters.
constexpr std::size_t kLongestString = 512;

bool isCsiFinal(char32_t character) {
    return character >= 0x40 && character <= 0x7E;
}

bool isCsiParameterOrIntermediate(char32_t character) {
    return character >= 0x20 && character <= 0x3F;
}

bool startsString(char32_t character) {
    return character == U']' || character == U'P' || character == U'_' || character == U'^' ||
           character == U'X';
}

}  // namespace

std::string dosKeyFor(SpecialKey key) {
    switch (key) {
        case SpecialKey::kEnter:
            return keys::kEnter;
        case SpecialKey::kBackspace:
            return keys::kBackspace;
        case SpecialKey::kBackTab:
            return extended(15);
        case SpecialKey::kUp:
            return keys::kUp;
        case SpecialKey::kDown:
            return keys::kDown;
        case SpecialKey::kLeft:
            return keys::kLeft;
        case SpecialKey::kRight:
            return keys::kRight;
        case SpecialKey::kHome:
            return extended(71);
        case SpecialKey::kEnd:
            return extended(79);
        case SpecialKey::kPageUp:
            return extended(73);
        case SpecialKey::kPageDown:
            return extended(81);
        case SpecialKey::kInsert:
            return extended(82);
        case SpecialKey::kDelete:
            return extended(83);
        case SpecialKey::kF1:
            return extended(59);
        case SpecialKey::kF2:
            return extended(60);
        case SpecialKey::kF3:
            return extended(61);
        case SpecialKey::kF4:
            return extended(62);
        case SpecialKey::kF5:
            return extended(63);
        case SpecialKey::kF6:
            return extended(64);
        case SpecialKey::kF7:
            return extended(65);
        case SpecialKey::kF8:
            return extended(66);
        case SpecialKey::kF9:
            return extended(67);
        case SpecialKey::kF10:
            return extended(68);
        case SpecialKey::kF11:
            // F11 and F12 do not carry on from F10's 68; the codes jump to 133 and 134.
            return extended(133);
        case SpecialKey::kF12:
            return extended(134);
    }
    return {};
}

KeyAction actionForCharacter(char32_t character) {
    switch (character) {
        case kCtrlC:
            return KeyAction{KeyAction::Kind::kInterrupt, {}};
        case kCtrlZ:
            return KeyAction{KeyAction::Kind::kSuspend, {}};
        case kCtrlAt:
            return keyAction(extended(kCtrlAtScanCode));
        case kLineFeed:
            return keyAction(keys::kEnter);
        case kCtrlH:
        case kDelete:
            return keyAction(keys::kBackspace);
        default:
            break;
    }
    // Control characters with a case above never get here; the rest keep their value, so Ctrl+W is
    // the one byte 0x17 and carriage return is already keys::kEnter.
    if (character < 0x20) return keyAction(std::string(1, static_cast<char>(character)));
    std::optional<std::uint8_t> byte = unicodeToCp437(character);
    if (!byte) return KeyAction{};
    return keyAction(std::string(1, static_cast<char>(*byte)));
}

bool EscapeSequence::wantsMore() const {
    // kAlt and kComplete are the only end states. Input may also simply stop in one of the other
    // states, and action gives an answer for those too.
    return state_ != State::kAlt && state_ != State::kComplete;
}

bool EscapeSequence::add(char32_t character) {
    if (!wantsMore()) return false;
    switch (state_) {
        case State::kEscape:
            // The state stays kEscape, so action still reports the first ESC as the ESC key.
            if (character == kEscape) return false;
            introducer_ = character;
            state_ = character == U'['         ? State::kCsi
                     : character == U'O'       ? State::kSs3
                     : startsString(character) ? State::kString
                                               : State::kAlt;
            return true;
        case State::kCsi:
            // A control character cannot stand inside a CSI sequence: it ends the sequence
            // before it.
            if (!isCsiFinal(character) && !isCsiParameterOrIntermediate(character)) {
                state_ = State::kComplete;
                return false;
            }
            ++afterIntroducer_;
            // In ESC [ 1 ; 5 A, the "1", ";" and "5" are parameters and keep the state, while "A"
            // (0x41) is a final byte and completes it.
            if (isCsiFinal(character)) state_ = State::kComplete;
            return true;
        case State::kSs3:
            if (character == kEscape) {
                state_ = State::kComplete;
                return false;
            }
            ++afterIntroducer_;
            state_ = State::kComplete;
            return true;
        case State::kString:
            ++afterIntroducer_;
            // The 512th character after the introducer ends the sequence whatever it is. An ESC
            // before that only moves on to kStringEsc, since that terminator has two characters.
            if (character == kBell || afterIntroducer_ >= kLongestString) {
                state_ = State::kComplete;
            } else if (character == kEscape) {
                state_ = State::kStringEsc;
            }
            return true;
        case State::kStringEsc:
            // The terminator is ESC \; anything else after the ESC ends a broken string too.
            ++afterIntroducer_;
            state_ = State::kComplete;
            return true;
        case State::kAlt:
        case State::kComplete:
            break;
    }
    return false;
}

KeyAction EscapeSequence::action() const {
    switch (state_) {
        case State::kEscape:
            return keyAction(keys::kEscape);
        case State::kAlt:
            // Alt adds nothing of its own: Alt+Ctrl+C is still an interrupt, and Alt with a
            // character outside code page 437 gives kNothing.
            return actionForCharacter(introducer_);
        case State::kCsi:
        case State::kSs3:
        case State::kString:
            // An introducer with nothing after it was typed with Alt: Alt+[ is "[".
            if (afterIntroducer_ == 0) return actionForCharacter(introducer_);
            break;
        case State::kStringEsc:
        case State::kComplete:
            break;
    }
    // Finished and cut-off sequences end here as kNothing, so ESC [ A sent by an unknown key does
    // not reach the program as ESC, "[" and "A".
    return KeyAction{};
}

}  // namespace tv
