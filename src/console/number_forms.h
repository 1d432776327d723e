#pragma once

#include <string>
#include <string_view>

namespace tv {

// The forms in which numbers are written on the screen and in the transcripts.
//
// A real is shown as the DOS BASIC PRINT showed a single-precision value: whole numbers without
// decimals, anything else with up to 7 significant digits, trailing zeros dropped and no zero
// before the point (".5", "-.25", "2.333333").

// Whole numbers of any integer type take the long forms.

// The digits alone, "-" first when negative.
std::string bare(long n);
inline std::string bare(int n) {
    return bare(long{n});
}
std::string bare(double x);
// A blank, or "-" for a negative number, then the digits: " 12", "-12".
std::string signedForm(long n);
inline std::string signedForm(int n) {
    return signedForm(long{n});
}
std::string signedForm(double x);
// The signed form and one blank: the form of a number written on its own as an item.
std::string listed(long n);
inline std::string listed(int n) {
    return listed(long{n});
}
std::string listed(double x);

// The number in a picture such as "###", "###.##" or "##.#": right-aligned in the picture's
// width and rounded, halves away from zero, to its decimals; a zero before the point is shown
// when there is room for it, and a "-" takes a digit place. A number too wide for the picture
// is written in full, with the picture's decimals, after a "%". Characters of the picture
// outside its run of "#" and "." are written as they stand ("###.#%" ends with a "%").
std::string picture(double value, std::string_view pic);
// The same by the long road, through the number's decimal digits as strings. `picture` takes
// a shorter road for the common numbers and pictures, and must give this text for every value.
std::string pictureByDigits(double value, std::string_view pic);

// A short number form held in place rather than in a string, for the writers that put it
// straight into a line on every ball.
class FormText {
  public:
    static constexpr std::size_t kRoom = 32;
    std::string_view view() const { return {chars_ + start_, kRoom - start_}; }
    operator std::string_view() const { return view(); }

  private:
    friend class FormWriter;
    // Written from the end backwards: the text is the last kRoom - start_ characters.
    char chars_[kRoom];
    std::size_t start_ = kRoom;
};

// The text of picture(n, pic) for a whole number and a picture of `width` "#" alone, up to
// kWidestWholePicture of them: right-aligned, or after a "%" in full when too wide.
constexpr int kWidestWholePicture = 24;
FormText wholePicture(long n, int width);
// The text of ballNumberText(k).
FormText ballNumberForm(int k);
// The text of oversText(balls).
FormText oversForm(int balls);
// The text of listed(n).
FormText listedForm(long n);
// The text of bare(n).
FormText bareForm(long n);

// A count of balls as overs and balls: 6 balls read "1.0", 13 read "2.1".
std::string oversText(int balls);
// The number of the k-th ball of an innings on the ball line: the 6th reads "0.6", the 7th "1.1".
std::string ballNumberText(int k);

}  // namespace tv
