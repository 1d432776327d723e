#include "console/text_forms.h"

namespace tv {

std::string trimmed(std::string_view text) {
    return std::string(trimRight(text));
}

std::string withoutLeadingBlanks(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string withoutOuterBlanks(std::string_view text) {
    return trimmed(withoutLeadingBlanks(text));
}

std::string fixedWidth(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

namespace {

char lowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The rest of `part` after its first letter, in the text from `at`.
bool holdsRestAt(std::string_view text, std::size_t at, std::string_view part) {
    for (std::size_t i = 1; i < part.size(); ++i) {
        if (lowerLetter(text[at + i]) != part[i]) return false;
    }
    return true;
}

}  // namespace

bool holdsInLowerCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    // The first letter is looked for before the rest is compared: a lower-case letter is the
    // character itself or its capital, which differ only in the bit 0x20.
    const char first = part[0];
    const bool firstIsLetter = first >= 'a' && first <= 'z';
    const std::size_t lastStart = text.size() - part.size();
    for (std::size_t at = 0; at <= lastStart; ++at) {
        const char c = text[at];
        const bool firstMatches = firstIsLetter ? (c | 0x20) == first : lowerLetter(c) == first;
        if (firstMatches && holdsRestAt(text, at, part)) return true;
    }
    return false;
}

}  // namespace tv
