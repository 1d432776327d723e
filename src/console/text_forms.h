#pragma once

#include <string>
#include <string_view>

namespace tv {

// The small text forms every screen and transcript uses. Letters are changed only in the ASCII
// range, as the DOS programs did.
// Trailing blanks removed.
inline std::string_view trimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}
std::string trimmed(std::string_view text);                        // the same, as a string
std::string fixedWidth(std::string_view text, std::size_t width);  // padded with blanks or cut
std::string withoutLeadingBlanks(std::string_view text);
std::string withoutOuterBlanks(std::string_view text);  // leading and trailing blanks removed
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
// Whether the text with its letters in lower case holds `part`, a lower-case text, as
// lowerCase(text).find(part) would tell, without making the copy.
bool holdsInLowerCase(std::string_view text, std::string_view part);
// Letters compared without regard to case, as file names and team codes are.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace tv
