#include "console/number_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tv {
namespace {

// A non-negative value as its decimal digits d and an exponent e, the value being d x 10^e.
// Whole numbers keep every digit; anything else is taken to 7 significant digits, as a
// single-precision value reads.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(double magnitude) {
    Decimal d;
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        d.digits = std::to_string(static_cast<long long>(magnitude));
    } else {
        // The "%.6e" form, correctly rounded as printf rounds it, without printf's machinery.
        char buffer[32];
        *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific,
                       6)
             .ptr = '\0';
        d.digits = std::string(1, buffer[0]) + std::string(buffer + 2, 6);
        d.exponent = std::atoi(buffer + 9) - 6;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

std::string zeros(int count) {
    return std::string(static_cast<std::size_t>(count), '0');
}

std::string nonFinite(double x) {
    if (std::isnan(x)) return "nan";
    return x < 0 ? "-inf" : "inf";
}

void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude times 10^decimals, rounded to a whole number with halves going up, as digits.
std::string scaledDigits(double magnitude, int decimals) {
    Decimal d = decimalOf(magnitude);
    int shift = d.exponent + decimals;
    if (shift >= 0) return d.digits == "0" ? d.digits : d.digits + zeros(shift);
    int kept = static_cast<int>(d.digits.size()) + shift;
    char firstDropped = kept >= 0 ? d.digits[static_cast<std::size_t>(kept)] : '0';
    std::string result = kept > 0 ? d.digits.substr(0, static_cast<std::size_t>(kept)) : "";
    if (firstDropped >= '5') incrementDigits(result);
    return result.empty() ? "0" : result;
}

// The part of a picture that the number fills: a run of "#" with at most one "." in it.
struct PictureField {
    std::size_t start = 0;
    std::size_t end = 0;
    int wholePlaces = 0;
    int decimals = 0;
    bool hasPoint = false;
    int width() const { return static_cast<int>(end - start); }
};

PictureField findField(std::string_view pic) {
    PictureField f;
    f.start = pic.find('#');
    if (f.start == std::string_view::npos) {
        f.start = f.end = pic.size();
        return f;
    }
    if (f.start > 0 && pic[f.start - 1] == '.') --f.start;
    f.end = f.start;
    for (; f.end < pic.size(); ++f.end) {
        char c = pic[f.end];
        if (c == '.' && !f.hasPoint) {
            f.hasPoint = true;
        } else if (c != '#') {
            break;
        } else if (f.hasPoint) {
            ++f.decimals;
        } else {
            ++f.wholePlaces;
        }
    }
    return f;
}

std::string fitToField(double value, const PictureField& f) {
    std::string digits = scaledDigits(std::fabs(value), f.decimals);
    if (static_cast<int>(digits.size()) <= f.decimals) {
        digits = zeros(f.decimals + 1 - static_cast<int>(digits.size())) + digits;
    }
    std::size_t pointAt = digits.size() - static_cast<std::size_t>(f.decimals);
    std::string whole = digits.substr(0, pointAt);
    std::string fraction = f.hasPoint ? "." + digits.substr(pointAt) : "";
    bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string sign = value < 0 && !isZero ? "-" : "";

    std::string full = sign + whole + fraction;
    std::string withoutZero = whole == "0" ? sign + fraction : full;
    std::string shown = f.wholePlaces == 0 ? withoutZero : full;
    if (static_cast<int>(shown.size()) > f.width()) shown = withoutZero;
    if (static_cast<int>(shown.size()) > f.width()) return "%" + full;
    return std::string(static_cast<std::size_t>(f.width()) - shown.size(), ' ') + shown;
}

// The same for a whole number, without the digit strings of the general case: its digits
// with the picture's zero decimals after them.
std::string fitWholeToField(double value, const PictureField& f) {
    char whole[24];
    const auto magnitude = static_cast<long long>(std::fabs(value));
    char* wholeEnd = std::to_chars(whole, whole + sizeof whole, magnitude).ptr;
    const auto wholeLength = static_cast<int>(wholeEnd - whole);
    const bool negative = value < 0 && magnitude != 0;
    const int fractionLength = f.hasPoint ? f.decimals + 1 : 0;
    const bool zeroWhole = magnitude == 0;
    const int fullLength = (negative ? 1 : 0) + wholeLength + fractionLength;
    const int withoutZeroLength = zeroWhole ? fullLength - 1 : fullLength;
    int shownLength = f.wholePlaces == 0 ? withoutZeroLength : fullLength;
    if (shownLength > f.width()) shownLength = withoutZeroLength;
    const bool overflow = shownLength > f.width();
    // The overflow form is the full form after a "%"; otherwise the shown form, right-aligned.
    const bool dropZero = !overflow && zeroWhole && shownLength == withoutZeroLength;
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(f.width(), fullLength + 1)));
    if (overflow) {
        out += '%';
    } else {
        out.append(static_cast<std::size_t>(f.width() - shownLength), ' ');
    }
    if (negative) out += '-';
    if (!dropZero) out.append(whole, wholeEnd);
    if (f.hasPoint) {
        out += '.';
        out.append(static_cast<std::size_t>(f.decimals), '0');
    }
    return out;
}

bool isWhole(double value) {
    return value == std::floor(value) && std::fabs(value) < 1e15;
}

}  // namespace

std::string bare(long n) {
    return std::to_string(n);
}

namespace {

// Up to 44 characters built in place, so that the short forms make one string, not several.
struct ShortText {
    char chars[44];
    char* end = chars;
    void put(char c) { *end++ = c; }
    void put(long n) { end = std::to_chars(end, chars + sizeof chars, n).ptr; }
    std::string text() const { return std::string(chars, static_cast<std::size_t>(end - chars)); }
};

}  // namespace

std::string bare(double x) {
    if (!std::isfinite(x)) return nonFinite(x);
    if (x == 0) return "0";
    Decimal d = decimalOf(std::fabs(x));
    std::string sign = x < 0 ? "-" : "";
    if (d.exponent >= 0) return sign + d.digits + zeros(d.exponent);
    int pointAt = static_cast<int>(d.digits.size()) + d.exponent;
    if (pointAt <= 0) return sign + "." + zeros(-pointAt) + d.digits;
    auto split = static_cast<std::size_t>(pointAt);
    return sign + d.digits.substr(0, split) + "." + d.digits.substr(split);
}

std::string signedForm(long n) {
    ShortText t;
    if (n >= 0) t.put(' ');
    t.put(n);
    return t.text();
}
std::string signedForm(double x) {
    return x < 0 ? bare(x) : " " + bare(x);
}

std::string listed(long n) {
    ShortText t;
    if (n >= 0) t.put(' ');
    t.put(n);
    t.put(' ');
    return t.text();
}
std::string listed(double x) {
    return signedForm(x) + " ";
}

std::string picture(double value, std::string_view pic) {
    PictureField f = findField(pic);
    if (f.start == f.end) return std::string(pic);
    if (f.start == 0 && f.end == pic.size() && std::isfinite(value) && isWhole(value)) {
        return fitWholeToField(value, f);
    }
    std::string number = !std::isfinite(value) ? "%" + nonFinite(value)
                         : isWhole(value)      ? fitWholeToField(value, f)
                                               : fitToField(value, f);
    return std::string(pic.substr(0, f.start)) + number + std::string(pic.substr(f.end));
}

namespace {

std::string overAndBall(long over, long ball) {
    ShortText t;
    t.put(over);
    t.put('.');
    t.put(ball);
    return t.text();
}

}  // namespace

std::string oversText(int balls) {
    return overAndBall(balls / 6, balls % 6);
}

std::string ballNumberText(int k) {
    return overAndBall((k - 1) / 6, (k - 1) % 6 + 1);
}

}  // namespace tv
