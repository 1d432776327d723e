#include "console/number_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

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

// The end of the run of "#" from `at`.
std::size_t endOfHashes(std::string_view pic, std::size_t at) {
    while (at < pic.size() && pic[at] == '#')
        ++at;
    return at;
}

PictureField findField(std::string_view pic) {
    PictureField f;
    while (f.start < pic.size() && pic[f.start] != '#')
        ++f.start;
    if (f.start == pic.size()) {
        f.end = f.start;
        return f;
    }
    if (f.start > 0 && pic[f.start - 1] == '.') --f.start;
    const std::size_t wholeEnd = endOfHashes(pic, f.start);
    f.wholePlaces = static_cast<int>(wholeEnd - f.start);
    f.end = wholeEnd;
    if (f.end < pic.size() && pic[f.end] == '.') {
        f.hasPoint = true;
        f.end = endOfHashes(pic, f.end + 1);
        f.decimals = static_cast<int>(f.end - wholeEnd - 1);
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

// The number in its field from the number times 10^decimals, rounded, laid out as fitToField
// lays out its digit string: written backwards so that it ends just before `end`, returning
// where it starts. The space before `end` has room for the field or the overflow form.
char* writeScaledBefore(char* end, std::uint64_t scaled, bool negative, const PictureField& f) {
    char* start = end;
    for (int i = 0; i < f.decimals; ++i) {
        *--start = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (f.hasPoint) *--start = '.';
    // At least one digit before the point, a zero when the number has none.
    const char* pointAt = start;
    do {
        *--start = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    const bool zeroWhole = pointAt - start == 1 && *start == '0';
    const int fullLength = static_cast<int>(end - start) + (negative ? 1 : 0);
    const int withoutZeroLength = zeroWhole ? fullLength - 1 : fullLength;
    int shownLength = f.wholePlaces == 0 ? withoutZeroLength : fullLength;
    if (shownLength > f.width()) shownLength = withoutZeroLength;
    if (shownLength > f.width()) {
        if (negative) *--start = '-';
        *--start = '%';
        return start;
    }
    if (zeroWhole && shownLength == withoutZeroLength) ++start;
    if (negative) *--start = '-';
    while (end - start < f.width())
        *--start = ' ';
    return start;
}

constexpr int kMostQuickDecimals = 4;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21};
constexpr std::uint64_t kWholePowersOfTen[] = {1,      10,      100,      1000,     10000,
                                               100000, 1000000, 10000000, 100000000};
constexpr int kSignificantDigits = 7;
constexpr std::uint64_t kSmallestSeven = 1000000;
constexpr std::uint64_t kTenMillion = 10000000;

// The seven significant digits of a non-whole magnitude between 1e-15 and 1e7, as a whole number
// of 7 digits and its power of ten, without formatting the double: nothing when the product
// lies so near a half that only the exact decimal expansion can round it.
struct SevenDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

std::optional<SevenDigits> sevenDigitsOf(double magnitude) {
    constexpr int kLowestExponent = -15;
    constexpr int kHighestExponent = kSignificantDigits - 1;
    if (!(magnitude >= 1e-15 && magnitude < 1e7)) return std::nullopt;
    // The nearest doubles to the powers 1e-15 to 1e6: an exponent one too low or too high for
    // a value within a rounding of a power shows as 10000000 or below 1000000 and is put right.
    static constexpr double kLowerBounds[] = {1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
                                              1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1, 1e0,
                                              1e1,   1e2,   1e3,   1e4,   1e5,   1e6};
    int e = kHighestExponent;
    while (e > kLowestExponent && magnitude < kLowerBounds[e - kLowestExponent]) {
        --e;
    }
    // The power is exact and the product is within a billionth of the true product, so only a
    // fraction close to one half can round differently.
    const double scaled = magnitude * kPowersOfTen[kHighestExponent - e];
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    if (std::fabs(fraction - 0.5) < 1e-6) return std::nullopt;
    auto digits = static_cast<std::uint64_t>(floor) + (fraction > 0.5 ? 1 : 0);
    if (digits == kTenMillion) {
        digits = kSmallestSeven;
        ++e;
    }
    if (digits < kSmallestSeven || digits > kTenMillion) return std::nullopt;
    return SevenDigits{digits, e - kHighestExponent};
}

// The magnitude times 10^decimals, rounded as scaledDigits rounds it, when whole-number
// arithmetic can tell; nothing when the digit strings must decide.
std::optional<std::uint64_t> quickScaled(double magnitude, int decimals) {
    if (decimals > kMostQuickDecimals) return std::nullopt;
    if (magnitude == std::floor(magnitude)) {
        if (magnitude >= 1e15) return std::nullopt;
        return static_cast<std::uint64_t>(magnitude) * kWholePowersOfTen[decimals];
    }
    const std::optional<SevenDigits> seven = sevenDigitsOf(magnitude);
    if (!seven) return std::nullopt;
    const int shift = seven->exponent + decimals;
    if (shift >= 0) return seven->digits * kWholePowersOfTen[shift];
    const int dropped = -shift;
    if (dropped > kSignificantDigits) return 0;
    const std::uint64_t kept = seven->digits / kWholePowersOfTen[dropped];
    const std::uint64_t firstDropped = seven->digits / kWholePowersOfTen[dropped - 1] % 10;
    return kept + (firstDropped >= 5 ? 1 : 0);
}

// The picture without digit strings, when the number and the picture's decimals are within
// the reach of whole-number arithmetic; nothing when the general road must take it.
std::optional<std::string> quickPicture(double value, std::string_view pic, const PictureField& f) {
    // Room for the widest field taken, or the longest overflow form: a "%", the sign, 20
    // digits, the point and the decimals.
    constexpr int kRoom = 32;
    if (!std::isfinite(value) || f.width() > kRoom) return std::nullopt;
    const std::optional<std::uint64_t> scaled = quickScaled(std::fabs(value), f.decimals);
    if (!scaled) return std::nullopt;
    char number[kRoom];
    const char* numberEnd = number + kRoom;
    const char* numberStart =
        writeScaledBefore(number + kRoom, *scaled, value < 0 && *scaled != 0, f);
    if (f.start == 0 && f.end == pic.size()) return std::string(numberStart, numberEnd);
    std::string text;
    text.reserve(pic.size() + static_cast<std::size_t>(numberEnd - numberStart));
    text.append(pic.substr(0, f.start));
    text.append(numberStart, numberEnd);
    text.append(pic.substr(f.end));
    return text;
}

}  // namespace

std::string bare(long n) {
    return std::string(bareForm(n).view());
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
    return std::string(listedForm(n).view());
}
std::string listed(double x) {
    return signedForm(x) + " ";
}

std::string pictureByDigits(double value, std::string_view pic) {
    PictureField f = findField(pic);
    if (f.start == f.end) return std::string(pic);
    std::string number = std::isfinite(value) ? fitToField(value, f) : "%" + nonFinite(value);
    return std::string(pic.substr(0, f.start)) + number + std::string(pic.substr(f.end));
}

namespace {

// A picture of "#" alone, as most are, and a whole number: the case wholePicture writes.
bool isWholeInHashes(double value, std::string_view pic) {
    if (pic.empty() || pic.size() > static_cast<std::size_t>(kWidestWholePicture)) return false;
    if (!(std::fabs(value) < 1e15) || static_cast<double>(static_cast<long>(value)) != value) {
        return false;
    }
    return pic.find_first_not_of('#') == std::string_view::npos;
}

}  // namespace

std::string picture(double value, std::string_view pic) {
    if (isWholeInHashes(value, pic)) {
        return std::string(
            wholePicture(static_cast<long>(value), static_cast<int>(pic.size())).view());
    }
    PictureField f = findField(pic);
    if (f.start == f.end) return std::string(pic);
    if (std::optional<std::string> quick = quickPicture(value, pic, f)) return *std::move(quick);
    return pictureByDigits(value, pic);
}

// Fills a FormText from its end backwards, so that a number's digits need no reversing.
class FormWriter {
  public:
    void put(char c) { text_.chars_[--text_.start_] = c; }
    void putDigits(unsigned long n) {
        do {
            put(static_cast<char>('0' + n % 10));
            n /= 10;
        } while (n != 0);
    }
    // The magnitude's digits with a "-" before them when negative.
    void putNumber(long n) {
        putDigits(n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n));
        if (n < 0) put('-');
    }
    std::size_t size() const { return FormText::kRoom - text_.start_; }
    const FormText& text() const { return text_; }

  private:
    FormText text_;
};

FormText wholePicture(long n, int width) {
    FormWriter w;
    w.putNumber(n);
    const auto places = static_cast<std::size_t>(std::clamp(width, 0, kWidestWholePicture));
    if (w.size() > places) {
        w.put('%');
    } else {
        while (w.size() < places)
            w.put(' ');
    }
    return w.text();
}

namespace {

// The over, a point and the ball: "12.3".
FormText overAndBallForm(long over, long ball) {
    FormWriter w;
    w.putNumber(ball);
    w.put('.');
    w.putNumber(over);
    return w.text();
}

}  // namespace

FormText ballNumberForm(int k) {
    return overAndBallForm((k - 1) / 6, (k - 1) % 6 + 1);
}

FormText oversForm(int balls) {
    return overAndBallForm(balls / 6, balls % 6);
}

FormText bareForm(long n) {
    FormWriter w;
    w.putNumber(n);
    return w.text();
}

FormText listedForm(long n) {
    FormWriter w;
    w.put(' ');
    w.putNumber(n);
    if (n >= 0) w.put(' ');
    return w.text();
}

std::string oversText(int balls) {
    return std::string(oversForm(balls).view());
}

std::string ballNumberText(int k) {
    return std::string(ballNumberForm(k).view());
}

}  // namespace tv
