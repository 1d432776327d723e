/*
 * Checks how terminal input becomes DOS key texts by three routes: a named special key through
 * dosKeyFor, a single character through actionForCharacter, and the characters behind an ESC
 * through an EscapeSequence. A sequence is fed one character at a time for as long as it wants
 * more, and is asked for its action once the input stops. A character it does not take belongs to
 * the next key.
 */
#include "platform/key_mapping.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace tv {
namespace {

// A DOS extended key is two bytes, a NUL and then the scan code. The braces build the string from
// a list of characters, so the NUL counts as one of them and the size is 2.
std::string extended(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

KeyAction key(std::string text) {
    return KeyAction{KeyAction::Kind::kKey, std::move(text)};
}

TEST(KeyMappingTest, SpecialKeysGiveTheirDosCodes) {
    const std::pair<SpecialKey, std::string> cases[] = {
        {SpecialKey::kEnter, "\r"},
        {SpecialKey::kBackspace, "\b"},
        {SpecialKey::kBackTab, extended(15)},
        {SpecialKey::kUp, extended(72)},
        {SpecialKey::kDown, extended(80)},
        {SpecialKey::kLeft, extended(75)},
        {SpecialKey::kRight, extended(77)},
        {SpecialKey::kHome, extended(71)},
        {SpecialKey::kEnd, extended(79)},
        {SpecialKey::kPageUp, extended(73)},
        {SpecialKey::kPageDown, extended(81)},
        {SpecialKey::kInsert, extended(82)},
        {SpecialKey::kDelete, extended(83)},
        {SpecialKey::kF1, extended(59)},
        {SpecialKey::kF2, extended(60)},
        {SpecialKey::kF5, extended(63)},
        {SpecialKey::kF9, extended(67)},
        {SpecialKey::kF10, extended(68)},
        {SpecialKey::kF11, extended(133)},
        {SpecialKey::kF12, extended(134)},
    };
    for (const auto& [special, dos] : cases) {
        EXPECT_EQ(dosKeyFor(special), dos) << "key " << static_cast<int>(special);
    }
    // The named constants must equal what the mapping gives, or code that compares a key with
    // keys::kUp would not recognise the arrow.
    EXPECT_EQ(dosKeyFor(SpecialKey::kUp), keys::kUp);
    EXPECT_EQ(dosKeyFor(SpecialKey::kDown), keys::kDown);
}

TEST(KeyMappingTest, TypedCharactersGiveTheirDosKeys) {
    // Both carriage return and line feed mean Enter, and both 0x7F and 0x08 mean Backspace. Ctrl
    // with a letter arrives as the letter's place in the alphabet, so 0x05 is Ctrl+E. Characters
    // beyond ASCII come out as their code page 437 byte, as U+2500 does with 0xC4.
    const std::pair<char32_t, KeyAction> cases[] = {
        {U'a', key("a")},
        {U'Q', key("Q")},
        {U'5', key("5")},
        {U' ', key(" ")},
        {U'\r', key(keys::kEnter)},
        {U'\n', key(keys::kEnter)},
        {0x7F, key(keys::kBackspace)},
        {0x08, key(keys::kBackspace)},
        {U'\t', key(keys::kTab)},
        {0x1B, key(keys::kEscape)},
        {0x01, key("\x01")},
        {0x05, key(keys::control('E'))},
        {0x12, key(keys::control('R'))},
        {0x17, key(keys::control('W'))},
        {0x1E, key("\x1e")},
        {0x1F, key("\x1f")},
        {0x00, key(extended(3))},
        {0x00E9, key("\x82")},  // e acute
        {0x00A3, key("\x9c")},  // pound sign
        {0x2500, key("\xc4")},  // a box line, pasted
    };
    for (const auto& [character, action] : cases) {
        EXPECT_EQ(actionForCharacter(character), action)
            << "U+" << std::hex << static_cast<unsigned>(character);
    }
}

TEST(KeyMappingTest, CtrlCEndsAndCtrlZSuspends) {
    EXPECT_EQ(actionForCharacter(0x03).kind, KeyAction::Kind::kInterrupt);
    EXPECT_EQ(actionForCharacter(0x1A).kind, KeyAction::Kind::kSuspend);
}

TEST(KeyMappingTest, CharactersWithoutAGlyphAreDropped) {
    // 0x9B is listed because it would fit in one byte: in Unicode it is a control code, but passed
    // on unchanged it would show the code page 437 glyph of that number.
    for (char32_t character :
         {char32_t{0x20AC}, char32_t{0x4E2D}, char32_t{0x1F3CF}, char32_t{0x9B}}) {
        EXPECT_EQ(actionForCharacter(character).kind, KeyAction::Kind::kNothing)
            << "U+" << std::hex << static_cast<unsigned>(character);
    }
}

// What follows an ESC, as the terminal delivers it: the characters that came with it, and what
// the whole means. `leftOver` is the character the sequence did not take, read afresh.
struct EscapeCase {
    const char* name;
    std::u32string following;
    KeyAction action;
    std::u32string leftOver;
};

class EscapeSequenceTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeSequenceTest, MeansItsKeyOrNothing) {
    EscapeSequence sequence;
    std::u32string leftOver;
    for (char32_t character : GetParam().following) {
        // Once one character is left over, all later ones are too, which keeps the input in order.
        // The sequence is asked whether it wants more before add is called: in "[3;3~x" the "~"
        // completes it, so "x" goes to leftOver without being offered.
        if (!leftOver.empty() || !sequence.wantsMore() || !sequence.add(character)) {
            leftOver += character;
        }
    }
    // The action is asked for only now, because the end of the input can decide the meaning: "["
    // with nothing behind it is Alt with a bracket, while "[1;" is an unfinished sequence and
    // gives no key.
    EXPECT_EQ(sequence.action(), GetParam().action);
    EXPECT_EQ(leftOver, GetParam().leftOver);
}

// A default-made action is what a sequence without a key of its own must compare equal to.
const KeyAction kDropped{};

// The lambda at the end makes each name part of a test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeSequenceTest,
    ::testing::Values(
        EscapeCase{"LoneEscapeIsEscape", U"", key(keys::kEscape), U""},
        EscapeCase{"AltLetterIsTheLetter", U"a", key("a"), U""},
        EscapeCase{"AltCapitalIsTheCapital", U"N", key("N"), U""},
        EscapeCase{"AltDigitIsTheDigit", U"7", key("7"), U""},
        EscapeCase{"AltCapitalOAloneIsO", U"O", key("O"), U""},
        EscapeCase{"AltBracketAloneIsTheBracket", U"[", key("["), U""},
        EscapeCase{"AltRightBracketAloneIsTheBracket", U"]", key("]"), U""},
        EscapeCase{"AltEnterIsEnter", U"\r", key(keys::kEnter), U""},
        EscapeCase{"AltCtrlWIsCtrlW", U"\x17", key(keys::control('W')), U""},
        EscapeCase{"AltCharacterWithoutAGlyphIsDropped", U"\u20AC", kDropped, U""},
        EscapeCase{"EscapeTwiceIsEscapeAndAnotherToRead", U"\x1b", key(keys::kEscape), U"\x1b"},
        EscapeCase{"CtrlUpIsDropped", U"[1;5A", kDropped, U""},
        EscapeCase{"UnknownFunctionKeyIsDropped", U"[25~", kDropped, U""},
        EscapeCase{"CharactersAfterACompleteSequenceAreReadAfresh", U"[3;3~x", kDropped, U"x"},
        EscapeCase{"PrivateModeReportIsDropped", U"[?1;2c", kDropped, U""},
        EscapeCase{"MouseReportIsDropped", U"[<0;12;5M", kDropped, U""},
        EscapeCase{"UnfinishedSequenceIsDropped", U"[1;", kDropped, U""},
        EscapeCase{"ControlCharacterEndsASequenceAndIsReadAfresh", U"[1\r", kDropped, U"\r"},
        EscapeCase{"Ss3KeyIsDropped", U"OP", kDropped, U""},
        EscapeCase{"Ss3SequenceTakesOneCharacter", U"Oxy", kDropped, U"y"},
        EscapeCase{"Ss3FollowedByEscapeEndsBeforeIt", U"O\x1b", kDropped, U"\x1b"},
        EscapeCase{"ColourReportEndedByBellIsDropped", U"]11;rgb:0000/0000/0000\a", kDropped, U""},
        EscapeCase{"StringEndedByStringTerminatorIsDropped", U"P1$r0m\x1b\\", kDropped, U""},
        EscapeCase{"CharacterAfterTheStringIsReadAfresh", U"_x\a!", kDropped, U"!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapeSequenceTest, AStringThatNeverEndsIsDroppedAfterItsLongestLength) {
    EscapeSequence sequence;
    ASSERT_TRUE(sequence.add(U']'));
    int taken = 0;
    // No bell or terminator ever comes, so the sequence itself has to stop wanting more, or it
    // would swallow all later typing. The bound of 10000 keeps a failure from looping for ever;
    // the exact longest length is left open.
    while (sequence.wantsMore() && taken < 10000) {
        ASSERT_TRUE(sequence.add(U'x'));
        ++taken;
    }
    EXPECT_LT(taken, 10000);
    EXPECT_EQ(sequence.action(), kDropped);
}

}  // namespace
}  // namespace tv
