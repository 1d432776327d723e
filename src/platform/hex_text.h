#pragma once

#include <string>
#include <string_view>

namespace tv {

// Bytes written as lowercase hexadecimal, two digits a byte: any bytes in a line of text.
std::string hexOf(std::string_view bytes);
// The bytes of such a text; false when it is not one.
bool bytesOfHex(std::string_view text, std::string& bytes);

}  // namespace tv
