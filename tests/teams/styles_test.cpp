/*
 * Checks typed styles against the text they are stored as: a known short form is expanded, empty
 * input gets a default, and other text passes through unchanged.
 */
#include "teams/styles.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct StyleCase {
    const char* typed;
    const char* stored;
};

// The whole text must match a short form, so "right" stays as typed, and the leading blank keeps "
// r" from matching.
TEST(StylesTest, BattingShortFormsIgnoreCaseAndTrailingBlanks) {
    const StyleCase cases[] = {
        {"", "Right Handed Batsman"},
        {"r", "Right Handed Batsman"},
        {"R", "Right Handed Batsman"},
        {"l  ", "Left Handed Batsman"},
        {"right", "right"},
        {"Southpaw", "Southpaw"},
        {" r", " r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandBattingStyle(c.typed), c.stored) << c.typed;
}

// The letters mean other things than in batting: r is Right Arm Fast Medium here. Both lb and ls
// give Right Arm Leg Break.
TEST(StylesTest, BowlingShortFormsIgnoreCaseAndTrailingBlanks) {
    const StyleCase cases[] = {
        {"", "Right Arm Medium"},
        {"m", "Right Arm Medium"},
        {"r", "Right Arm Fast Medium"},
        {"lf", "Left Arm Fast"},
        {"f", "Right Arm Fast"},
        {"l", "Left Arm Fast Medium"},
        {"lb", "Right Arm Leg Break"},
        {"ls", "Right Arm Leg Break"},
        {"OS", "Right Arm Off Spin"},
        {"LAS", "Left Arm Spin"},
        {"lm", "Left Arm Medium"},
        {"K ", "Keeper"},
        {"Slow Left Arm", "Slow Left Arm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandBowlingStyle(c.typed), c.stored) << c.typed;
}

}  // namespace
}  // namespace tv
