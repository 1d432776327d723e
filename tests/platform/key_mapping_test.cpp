#include "platform/key_mapping.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace tv {
namespace {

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
    EXPECT_EQ(dosKeyFor(SpecialKey::kUp), keys::kUp);
    EXPECT_EQ(dosKeyFor(SpecialKey::kDown), keys::kDown);
}

TEST(KeyMappingTest, TypedCharactersGiveTheirDosKeys) {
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
    for (char32_t character :
         {char32_t{0x20AC}, char32_t{0x4E2D}, char32_t{0x1F3CF}, char32_t{0x9B}}) {
        EXPECT_EQ(actionForCharacter(character).kind, KeyAction::Kind::kNothing)
            << "U+" << std::hex << static_cast<unsigned>(character);
    }
}

}  // namespace
}  // namespace tv
