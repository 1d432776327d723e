/*
 * Turns what a user types for a style into the wording kept in a player record. Both public
 * functions hand their own table, and their own default for blank input, to one shared lookup.
 */
#include "teams/styles.h"

#include <array>
#include <utility>

#include "console/text_forms.h"

namespace tv {

namespace {

struct Abbreviation {
    std::string_view typed;
    std::string_view stored;
};

// Applied in this order, each to what the ones before it left.
constexpr std::array<Abbreviation, 2> kBattingAbbreviations = {{
    {"r", "Right Handed Batsman"},
    {"l", "Left Handed Batsman"},
}};

constexpr std::array<Abbreviation, 11> kBowlingAbbreviations = {{
    {"r", "Right Arm Fast Medium"},
    {"lf", "Left Arm Fast"},
    {"f", "Right Arm Fast"},
    {"l", "Left Arm Fast Medium"},
    {"lb", "Right Arm Leg Break"},
    {"ls", "Right Arm Leg Break"},
    {"os", "Right Arm Off Spin"},
    {"las", "Left Arm Spin"},
    {"m", "Right Arm Medium"},
    {"lm", "Left Arm Medium"},
    {"k", "Keeper"},
}};

std::string comparable(std::string_view text) {
    return lowerCase(trimmed(text));
}

template <std::size_t N>
std::string expand(std::string_view typed, std::string_view empty,
                   const std::array<Abbreviation, N>& table) {
    std::string value(typed);
    // The default is a full wording, so the table below leaves it alone.
    if (comparable(value).empty()) value = empty;
    for (const Abbreviation& abbreviation : table) {
        // No full wording equals a short form, so at most one entry applies: "LF" compares as "lf"
        // and becomes "Left Arm Fast". Only the comparison is normalised; unmatched text keeps its
        // case and blanks.
        if (comparable(value) == abbreviation.typed) value = abbreviation.stored;
    }
    return value;
}

}  // namespace

std::string expandBattingStyle(std::string_view typed) {
    return expand(typed, "Right Handed Batsman", kBattingAbbreviations);
}

std::string expandBowlingStyle(std::string_view typed) {
    return expand(typed, "Right Arm Medium", kBowlingAbbreviations);
}

}  // namespace tv
