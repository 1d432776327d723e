#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/app.h"
#include "console/text_forms.h"
#include "console/text_out.h"
#include "match/match_state.h"

namespace tv {

// A phrase as the pieces it is made of, the texts of the tables and the names on the cards,
// joined only where it is shown or written: the phrase of every ball makes no string. The
// pieces are views, so the cards and texts they come from must outlive the phrase.
class Phrase {
  public:
    static constexpr std::size_t kMostPieces = 8;
    // A text in its whole field: blanks added up to `width`, at most kWidestField.
    struct Padded {
        std::string_view text;
        std::size_t width;
    };
    static constexpr std::size_t kWidestField = 32;

    Phrase() = default;
    template <class... Pieces>
    explicit Phrase(const Pieces&... pieces) {
        (add(pieces), ...);
    }

    // Throws std::logic_error past kMostPieces pieces.
    void add(std::string_view piece);
    void add(const Padded& piece);

    std::size_t size() const { return size_; }
    std::span<const std::string_view> pieces() const { return {pieces_.data(), count_}; }
    std::string text() const;
    // Written piece by piece; with a transcript, each piece goes straight into its line.
    template <class Out>
    void writeTo(Out& out) const {
        for (std::string_view piece : pieces())
            out.write(piece);
    }

  private:
    std::array<std::string_view, kMostPieces> pieces_{};
    std::size_t count_ = 0;
    std::size_t size_ = 0;
};

// The phrase tables of the commentary. Every builder reads the cards as they stand at the call
// and draws its slot, coins and fielders from app.random; the two programs share a table and
// differ slot by slot.

// A card's text as its whole field: blanks added up to `width`.
std::string fullField(std::string_view text, std::size_t width);

// The phrase of a delivery from the table of its outcome code; an unknown code gets a no-run
// phrase. Not for a wicket: the dismissal call supplies its words.
std::string deliveryPhrase(App& app, MatchState& match);
// The same phrase as its pieces, naming the cards of `match`.
Phrase deliveryPhrasePieces(App& app, MatchState& match);
// The result words of a delivery (", two runs"); empty for an unknown code.
std::string deliverySuffix(std::string_view outcome);
std::string_view deliverySuffixText(std::string_view outcome);

// Caught, leg before, bowled, stumped and caught by the keeper; the run out is told apart.
std::string dismissalPhrase(App& app, MatchState& match, int event);
// A run out's phrase when the batsmen got in each other's way.
std::string miscommunicationPhrase(const App& app, MatchState& match);
// A run out sent to the third umpire: the fielder's praise, then the verdict drawn on a coin.
std::string fieldingPhrase(MatchState& match);
std::string runOutVerdict(App& app, MatchState& match);

// The phrase for the striker reaching `milestone` runs; empty for a milestone the program does
// not send.
std::string milestonePhrase(App& app, MatchState& match, int milestone);
// The slot of the fifty table (1-4) for a batsman of this average.
int fiftySlot(App& app, int average);

// fiftyover: the bowler's spell just ended at his quota.
std::string spellPhrase(MatchState& match);
// fiftyover: the bowler's fourth or fifth wicket of the innings; empty otherwise.
std::string wicketHaulPhrase(MatchState& match);

}  // namespace tv
