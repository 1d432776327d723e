/*
 * Checks how a phrase is built from plain and padded pieces, and which words follow a delivery
 * code. The same pieces are read back as one string and written to an output line, and the two
 * results must agree. The delivery words come in two forms, both held to one table of cases.
 */
#include "commentary/phrases.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "console/text_forms.h"

namespace tv {
namespace {

TEST(PhraseTest, JoinsItsPiecesInOrder) {
    const Phrase phrase("Left alone by ", std::string_view("Tom Hardwick"), "");
    EXPECT_EQ(phrase.text(), "Left alone by Tom Hardwick");
    EXPECT_EQ(phrase.size(), phrase.text().size());
    EXPECT_EQ(Phrase().text(), "");
    EXPECT_EQ(Phrase().size(), 0u);
}

TEST(PhraseTest, APaddedPieceFillsItsFieldAndALongerOneStandsWhole) {
    // "Ken Yew" has seven characters, so a field of 10 adds three blanks before the mark. Padding
    // widens but does not cut: the 17-letter name below stands whole in its field of 10.
    EXPECT_EQ(Phrase("by ", Phrase::Padded{"Ken Yew", 10}, "!").text(), "by Ken Yew   !");
    EXPECT_EQ(Phrase(Phrase::Padded{"Featherstonehaugh", 10}).text(), "Featherstonehaugh");
    EXPECT_EQ(Phrase(Phrase::Padded{"", 3}).text(), "   ");
    const std::string name = fixedWidth("Ned Oakes", 20);
    EXPECT_EQ(Phrase(Phrase::Padded{trimRight(name), 20}).text(), fullField(trimRight(name), 20));
}

TEST(PhraseTest, WritesTheSameTextAsItsJoinedForm) {
    LineOut out;
    out.write("0.1  ");
    Phrase phrase("Great cooperation between ", std::string_view("Sam"), " and ",
                  Phrase::Padded{"Ray", 6});
    phrase.add(", out for a duck");
    phrase.writeTo(out);
    EXPECT_EQ(out.text(), "0.1  " + phrase.text());
    EXPECT_EQ(out.text(), "0.1  Great cooperation between Sam and Ray   , out for a duck");
    // Columns count from 1, so the column stands one past the text written so far.
    EXPECT_EQ(out.column(), 1 + static_cast<int>(out.text().size()));
}

TEST(PhraseTest, MorePiecesThanItHoldsIsAnError) {
    Phrase phrase;
    for (std::size_t i = 0; i < Phrase::kMostPieces; ++i)
        phrase.add("x");
    // The limit itself still fits; the piece after it throws.
    EXPECT_EQ(phrase.text(), std::string(Phrase::kMostPieces, 'x'));
    EXPECT_THROW(phrase.add("y"), std::logic_error);
}

TEST(DeliverySuffixTest, EveryCodeHasItsWordsAndAnUnknownOneNone) {
    struct Case {
        const char* code;
        const char* words;
    };
    const Case cases[] = {{"0", ", no run"}, {"3", ", three runs"},
                          {"1B", ", 1 bye"}, {"4B", ", 4 byes"},
                          {"W", ", OUT"},    {"P", ""},
                          {"", ""},          {"1b", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(deliverySuffixText(c.code), c.words);
        EXPECT_EQ(deliverySuffix(c.code), c.words);
    }
}

}  // namespace
}  // namespace tv
