/*
 * Turns the outcome of a delivery, a dismissal or a milestone into a line of commentary. The
 * public functions pick a helper by code, and the helper mostly picks its wording with draws from
 * the app's random generator, so adding, dropping or reordering a draw shifts the draws that
 * follow. Delivery phrases are first gathered as pieces that view the names on the match's cards,
 * and become a string of their own only in text(); the other phrases are returned as strings at
 * once. Wording, name form and odds often differ between fivedays and the one-day program.
 */
#include "commentary/phrases.h"

#include <algorithm>
#include <stdexcept>

#include "console/number_forms.h"
#include "console/text_forms.h"
#include "teams/player_record.h"

namespace tv {

namespace {

// Decided by the bowling type's text: "Spin" or "Break" anywhere in it, in exactly this case. Any
// other type counts as not turning the ball.
bool turnsTheBall(const BowlingCard& bowler) {
    return bowler.bowlType.find("Spin") != std::string::npos ||
           bowler.bowlType.find("Break") != std::string::npos;
}

// A phrase's pieces joined, for the phrases that are kept as strings.
template <class... Pieces>
std::string joined(const Pieces&... pieces) {
    // The pieces are copied into one string before the temporary phrase goes, so the result no
    // longer depends on the cards.
    return Phrase(pieces...).text();
}

// This and the similar helpers below return views into the cards, not copies. A phrase built from
// them must be used or turned into text before the names on those cards change.
std::string_view striker(MatchState& m) {
    return trimRight(m.strikerCard().name);
}
Phrase::Padded strikerPadded(MatchState& m) {
    // The padded forms keep the name at its full field width, so blanks can follow it in the
    // middle or at the end of a phrase; the trimmed forms leave none.
    return {m.strikerCard().name, kNameWidth};
}
std::string_view strikerShort(MatchState& m) {
    return trimRight(m.strikerCard().shortName);
}
Phrase::Padded nonStrikerPadded(MatchState& m) {
    return {m.nonStrikerCard().name, kNameWidth};
}
std::string_view bowler(MatchState& m) {
    return trimRight(m.bowlerCard().name);
}
std::string_view bowlerShort(MatchState& m) {
    return trimRight(m.bowlerCard().shortName);
}
std::string_view keeper(MatchState& m) {
    return trimRight(m.keeperCard().name);
}
Phrase::Padded keeperPadded(MatchState& m) {
    return {m.keeperCard().name, kNameWidth};
}
std::string_view catcher(MatchState& m) {
    // The fielder already recorded for the dismissal, not a random one, so dismissalFielder must
    // be set before any phrase that calls this. Run-out phrases use it as well as catches.
    return trimRight(m.bowlingCards[static_cast<std::size_t>(m.dismissalFielder)].name);
}

// Any of the eleven in the field, the bowler and the keeper included, drawn afresh each time.
std::string_view fielder(App& app, MatchState& m) {
    // The draw is used directly as a card number, since the eleven cards are numbered from 1. A
    // caller that needs the same man twice must keep the result, because a second call may name
    // another.
    const BowlingCard& card = m.bowlingCards[static_cast<std::size_t>(app.random.pick(11))];
    return trimRight(app.isFivedays() ? card.name : card.shortName);
}

// nearest(r * k) = 1: a chance of 1/k for k of 3 or more, 1/2 for k = 2.
bool nearestIsOne(App& app, float k) {
    // The product must round to 1, so it has to lie between 0.5 and 1.5. For k = 6 that is a draw
    // between 1/12 and 1/4, a width of 1/6.
    return Random::nearest(app.random.uniform() * k) == 1;
}

Phrase noRunPhrase(App& app, MatchState& m) {
    bool five = app.isFivedays();
    // Numbers without a case of their own fall to the default: 7 in both programs and 9 in
    // fivedays. A ball left alone therefore takes two numbers out of nine in fivedays and one out
    // of eight in the one-day program.
    switch (app.random.pick(five ? 9 : 8)) {
        case 1:
            return Phrase("Huge appeal for LBW but turned down");
        case 2:
            if (five) return Phrase("That ball moved a long way away from the bat");
            // Only the one-day program looks at the bowler here, so that turn is credited to a
            // spinner and movement to the others.
            if (turnsTheBall(m.bowlerCard())) {
                return Phrase(bowler(m), " is getting the ball to turn ferociously");
            }
            return Phrase("A lot of movement being extracted by ",
                          Phrase::Padded{bowlerShort(m), kShortNameWidth});
        case 3:
            // A second draw, made only for this case, splits its share between two appeals.
            if (app.random.coin()) {
                return Phrase(five ? "Big appeal behind the stumps, umpire not convinced"
                                   : "Appeal for LBW, a bit too optimistic though");
            }
            return Phrase("The umpire turns down that ridiculous appeal from ", keeperPadded(m));
        case 4:
            return Phrase(striker(m), " was completely deceived ");
        case 5:
            return Phrase("That ball was a mystery to the batsman");
        case 6:
            return Phrase("Defensively played by ", striker(m));
        case 8:
            return Phrase(striker(m),
                          five ? " playing forward defensive" : " missed that one by a mile");
        default:
            return Phrase("Left alone by ", striker(m));
    }
}

Phrase oneRunPhrase(App& app, MatchState& m) {
    switch (app.random.pick(5)) {
        case 1:
            return Phrase("One more to the total");
        case 2:
            return Phrase("That is very well run by ", nonStrikerPadded(m));
        case 3:
            return Phrase("The misfield by ", fielder(app, m), " allows yet another run");
        case 4:
            // The dropped catch is a rare variant inside this case: one in five times one in six,
            // about one single in thirty. The fielder is drawn after this test, and not at all for
            // the risky single.
            if (nearestIsOne(app, 6.0f)) {
                return Phrase("Dropped! ", fielder(app, m),
                              " made a big mess of that simple chance");
            }
            if (!app.isFivedays()) return Phrase("That was a very risky single.");
            return Phrase("He was lucky. Almost got run out by ", fielder(app, m));
        default:
            return Phrase("Great cooperation between ", striker(m), " and ", nonStrikerPadded(m));
    }
}

Phrase twoRunPhrase(App& app, MatchState& m) {
    switch (app.random.pick(5)) {
        case 1:
            return Phrase("Great running between the wickets 2 more");
        case 2:
        // Two numbers share this wording, which gives it two chances in five, while 5 yields an
        // empty phrase. Callers must therefore accept a two that passes without comment.
        case 4:
            return Phrase("Took the first one quickly the second was no problem");
        case 3:
            return Phrase("Overthrow by ", fielder(app, m), " instead of 1 they get 2");
        default:
            return Phrase();
    }
}

Phrase threeRunPhrase(App& app, MatchState& m) {
    if (!app.isFivedays()) {
        // The one-day program draws from three instead of five and has something to say for every
        // three; in fivedays the number 5 gives an empty phrase.
        if (app.random.pick(3) == 2) {
            return Phrase("Great work by ", fielder(app, m), " saved a certain boundary");
        }
        return Phrase("Excellent running 3 more");
    }
    switch (app.random.pick(5)) {
        case 1:
        case 3:
            return Phrase("Excellent running 3 more");
        case 2:
            return Phrase("Great save by ", fielder(app, m), " 3 instead of 4");
        case 4:
            return Phrase("They could have actually gone for the fourth");
        default:
            return Phrase();
    }
}

Phrase badDelivery(MatchState& m) {
    return Phrase("That was a bad delivery by ", bowler(m), ", deserving this punishment");
}

Phrase fourPhrase(App& app, MatchState& m) {
    bool five = app.isFivedays();
    int average = m.strikerCard().average;
    switch (app.random.pick(5)) {
        case 1:
            if (!five) return Phrase("Brillian cover drive by ", striker(m));
            return Phrase("Brilliant cover drive by ", strikerPadded(m));
        case 2:
            if (!five) return Phrase("Who needs Haldorsen when weve got ", striker(m));
            // In fivedays the compliment is kept for a batsman averaging 37 or more. For the
            // others the same number blames a fielder, which costs one more draw.
            if (average > 36) return Phrase("Who needs Haldorsen when weve got ", strikerPadded(m));
            return Phrase("What a blunder by ", fielder(app, m),
                          ". He gave away 4 runs with that misfield");
        case 3:
            if (!five) return Phrase(bowler(m), " cant belive it");
            return Phrase(bowler(m), " is quite unfortunate to be hit after bowling a good one");
        case 4:
            // The bar is higher in the one-day program: a batsman averaging 38 gets this praise in
            // fivedays, but there the bowler is blamed for a bad delivery instead.
            if (average > (five ? 36 : 40)) {
                return Phrase(striker(m), " is one of the best batsmen in the world");
            }
            return five ? Phrase("Great shot, four straight over the bowler's head")
                        : badDelivery(m);
        default:
            return five ? Phrase(striker(m), " is going haywire!") : badDelivery(m);
    }
}

Phrase sixPhrase(App& app, MatchState& m) {
    // 2 and 5 have no case, so the commentary box line comes up twice as often as each of the
    // others.
    switch (app.random.pick(5)) {
        case 1:
            return Phrase("What a six!!!!!!!!!!!!!!!!!");
        case 3:
            return Phrase("What a wonderful player ", striker(m), " is");
        case 4:
            return Phrase("Display of Raw power and brutality by ", striker(m));
        default:
            // The question marks are escaped because two of them followed by an exclamation mark
            // form a trigraph, which older language standards replace with a vertical bar.
            return Phrase("\?\?\?!!! Its coming towards the commentary box Im leaving!!!");
    }
}

Phrase widePhrase(App& app, MatchState& m) {
    // Both wordings are prepared before anything is drawn; building them uses no random numbers,
    // so the choice below depends only on the draws.
    const Phrase rough("The umpire being a bit rough on ", bowler(m), ", giving that a wide");
    const Phrase wayward(bowler(m), " bowling a very wayward one");
    if (app.isFivedays()) return app.random.coin() ? wayward : rough;
    app.reseed();
    // The coin is tossed even when the next line overrides its result, so a one-day wide uses two
    // draws either way. With the one in three taken by the override, the three wordings end up
    // equally likely.
    const Phrase phrase =
        app.random.coin() ? wayward : Phrase("Thats going down the leg side, a wide no doubt");
    return nearestIsOne(app, 3.0f) ? rough : phrase;
}

Phrase noBallPhrase(App& app, MatchState& m) {
    const Phrase unfair("May seem a bit unfare to ", bowler(m),
                        " stepping over the crease only a few inches");
    const Phrase overstepping(bowler(m), " overstepping a long way");
    if (app.isFivedays()) return app.random.coin() ? overstepping : unfair;
    const Phrase phrase = app.random.coin()
                              ? overstepping
                              : Phrase("Shoulder high delivery, a no ball in one dayers");
    // Here the override takes half of the cases, which leaves a quarter for each of the two
    // wordings the coin chose between.
    return nearestIsOne(app, 2.0f) ? unfair : phrase;
}

Phrase byePhrase(MatchState& m) {
    // No draw is made for byes: the bowler's type alone decides whether spin or bounce beat the
    // keeper.
    if (turnsTheBall(m.bowlerCard())) {
        return Phrase("That ball spun too much for ", keeper(m), " to stop");
    }
    return Phrase("That ball bounced too much. ", keeper(m), " didnt have a chance");
}

std::string caughtPhrase(App& app, MatchState& m) {
    if (app.random.coin()) {
        return joined(catcher(m), " takes an easy catch to dismiss ", striker(m));
    }
    return joined("What a brilliant catch by ", catcher(m));
}

std::string legBeforePhrase(App& app) {
    if (app.random.coin()) {
        return app.isFivedays()
                   ? "That didnt look so convincing but the umpire gives it out LBW"
                   : "That didnt look so convincing but the umpire has no doubt, out LBW";
    }
    return "Thats plumb in front of the wicket";
}

std::string bowledPhrase(App& app, MatchState& m) {
    bool five = app.isFivedays();
    // Fivedays uses full names in this phrase and the one-day program short ones, so the short
    // names must have been given to the cards beforehand.
    std::string_view batsman = five ? striker(m) : strikerShort(m);
    if (app.random.coin()) {
        return joined("That ball caught the edge and struck the stumps. ", batsman,
                      five ? " is out" : " cant belive it");
    }
    return joined("Bowled him! Great delivery by ", five ? bowler(m) : bowlerShort(m), ". ",
                  batsman, " didnt have a clue");
}

std::string stumpedPhrase(App& app, MatchState& m) {
    if (app.isFivedays()) return joined("Thats brilliantly stumped by ", keeper(m));
    return joined("Brilliantly stumped by ", keeperPadded(m));
}

std::string keeperCatchPhrase(App& app, MatchState& m) {
    if (app.random.coin()) {
        return joined("Big appeal behind the stumps, umpire gives ", striker(m), " the finger");
    }
    if (app.isFivedays()) return joined("Thick edge well taken by ", keeper(m));
    return joined("Thick edge well taken by ", trimRight(m.keeperCard().shortName));
}

std::string fiftyPhrase(App& app, MatchState& m) {
    // The batsman's average has already been weighed in the slot, so that a first fifty is not
    // announced for an established batsman.
    switch (fiftySlot(app, m.strikerCard().average)) {
        case 1:
            return joined("Thats another fifty for ", strikerPadded(m));
        case 2:
            return joined("Theres a first time for everyting. Fifty for ", strikerPadded(m));
        case 3:
            return joined("Fifty for ", strikerPadded(m));
        default:
            return joined("The crowd cheers for ", striker(m), "'s fifty");
    }
}

std::string testMilestonePhrase(App& app, MatchState& m, int milestone) {
    switch (milestone) {
        case 50:
            return fiftyPhrase(app, m);
        case 100:
            // The generator is reseeded just before the toss, in this program's century only; the
            // one-day century goes on with the running sequence.
            app.reseed();
            if (app.random.coin()) {
                return joined(striker(m),
                              " raises his bat to everyone in the stadium as he reaches 100");
            }
            return joined(striker(m), " has reached 3 figures CENTURY!!");
        case 150:
            return joined("This really is an amazing performance by ", striker(m), ". 150 runs!");
        case 200:
            return joined("What an innings! Double century for ", striker(m));
        case 300:
            return joined("What at outstanding performance by ", striker(m), " 300 runs!!!");
        case 375:
            return joined("Unbelievable batting! ", striker(m),
                          " just beat Vantrell's 375 to make a new world record!!!!");
        default:
            // Scores between the listed milestones stay silent, while any score above 375 gets the
            // line below: 250 returns an empty string, 400 is announced with its number.
            if (milestone < 375) return "";
            return joined("This is probably the best batting display ever.",
                          signedForm(static_cast<long>(milestone)), " runs for ", striker(m));
    }
}

std::string oneDayMilestonePhrase(App& app, MatchState& m, int milestone) {
    switch (milestone) {
        case 50:
            return fiftyPhrase(app, m);
        case 100:
            if (app.random.pick(2) == 1)
                return joined(striker(m), " has reached 3 figures CENTURY!!");
            return joined("Century for ", strikerShort(m),
                          ". The crowd rises to its feet as he waves his bat");
        case 150:
            return joined("Brilliant innings by ", striker(m), " 150 runs to his name");
        case 194:
            return joined(striker(m), " just beat Kesrimond's record, what an innings!");
        case 200:
            return joined(striker(m),
                          " makes the amazing feat of scoring 200 runs in a one dayer!");
        // Unlike the fivedays version, this one has no wording for scores beyond the list, so 250
        // gives an empty string.
        default:
            return "";
    }
}

}  // namespace

void Phrase::add(std::string_view piece) {
    // The check comes before the write, so the array cannot be overrun. Reaching it means a phrase
    // was composed with too many pieces, a programming error and not a matter of input.
    if (count_ == kMostPieces) throw std::logic_error("a phrase of more pieces than it can hold");
    pieces_[count_++] = piece;
    // The running length lets text() reserve its whole buffer once.
    size_ += piece.size();
}

void Phrase::add(const Padded& piece) {
    static constexpr std::string_view kBlanks = "                                ";
    static_assert(kBlanks.size() == kWidestField);
    // The text and its blanks are separate pieces, so a padded name can use up two of the places a
    // phrase has. Text as long as the field or longer gets no blanks and is not cut; 12 characters
    // in a field of 20 are followed by 8 blanks. The blanks are static because the phrase goes on
    // viewing them after this call.
    add(piece.text);
    const std::size_t width = std::min(piece.width, kWidestField);
    if (piece.text.size() < width) add(kBlanks.substr(0, width - piece.text.size()));
}

std::string Phrase::text() const {
    std::string text;
    text.reserve(size_);
    for (std::string_view piece : pieces())
        text += piece;
    return text;
}

// Pads on the right only. Text longer than the width comes back whole, so the result may be wider
// than asked.
std::string fullField(std::string_view text, std::size_t width) {
    std::string field(text);
    if (field.size() < width) field.append(width - field.size(), ' ');
    return field;
}

std::string deliveryPhrase(App& app, MatchState& match) {
    // For callers that keep the phrase: the string stays valid when the cards change, which the
    // pieces do not promise.
    return deliveryPhrasePieces(app, match).text();
}

Phrase deliveryPhrasePieces(App& app, MatchState& match) {
    const std::string& code = match.outcome;
    if (code == outcomes::kOne) return oneRunPhrase(app, match);
    if (code == outcomes::kTwo) return twoRunPhrase(app, match);
    if (code == outcomes::kThree) return threeRunPhrase(app, match);
    if (code == outcomes::kFour) return fourPhrase(app, match);
    if (code == outcomes::kSix) return sixPhrase(app, match);
    if (code == outcomes::kNoBall) return noBallPhrase(app, match);
    if (code == outcomes::kWide) return widePhrase(app, match);
    if (code == outcomes::kOneBye || code == outcomes::kFourByes) return byePhrase(match);
    // Every outcome without a branch above ends here. A legbye has a suffix of its own further
    // down, for example, but is described with a no-run phrase.
    return noRunPhrase(app, match);
}

std::string deliverySuffix(std::string_view outcome) {
    return std::string(deliverySuffixText(outcome));
}

std::string_view deliverySuffixText(std::string_view outcome) {
    struct Words {
        std::string_view code;
        std::string_view suffix;
    };
    static constexpr Words kSuffixes[] = {
        {"0", ", no run"}, {"1", ", one run"}, {"2", ", two runs"}, {"3", ", three runs"},
        {"4", ", FOUR"},   {"6", ", SIX"},     {"L", ", legbye"},   {"N", ", no ball"},
        {"D", ", wide"},   {"1B", ", 1 bye"},  {"4B", ", 4 byes"},  {"W", ", OUT"},
    };
    for (const Words& words : kSuffixes) {
        // Whole codes are compared, so "1B" is not taken for "1". The suffixes are string
        // literals, so the returned view stays valid after the call; an unknown code gives an
        // empty one.
        if (words.code == outcome) return words.suffix;
    }
    return {};
}

std::string dismissalPhrase(App& app, MatchState& match, int event) {
    switch (event) {
        case events::kCaught:
            return caughtPhrase(app, match);
        case events::kLegBeforeWicket:
            return legBeforePhrase(app);
        case events::kBowled:
            return bowledPhrase(app, match);
        case events::kStumped:
            return stumpedPhrase(app, match);
        case events::kCaughtByKeeper:
            return keeperCatchPhrase(app, match);
        // Other events draw nothing and return an empty string; run outs are worded by the
        // separate functions below.
        default:
            return "";
    }
}

std::string miscommunicationPhrase(const App& app, MatchState& match) {
    if (app.isFivedays()) {
        return joined("Lack of communicatin between ", striker(match), " and ",
                      nonStrikerPadded(match));
    }
    // The one-day phrase goes on to name the side that gains the wicket.
    return joined("Lack of communicatin between ", strikerShort(match), " and ",
                  trimRight(match.nonStrikerCard().shortName), " leads to yet another wicket for ",
                  trimRight(match.fieldingTeamName));
}

std::string fieldingPhrase(MatchState& match) {
    return joined("Thats a brilliant piece of fielding by ", catcher(match));
}

std::string runOutVerdict(App& app, MatchState& match) {
    bool five = app.isFivedays();
    if (app.random.coin()) {
        // The toss decides between close and clear in both programs, but only the one-day wording
        // credits the fielder.
        return five ? "Thats out by a couple of inches"
                    : joined("Thats out by a couple of inches. ", catcher(match),
                             " made an excellent effort in the field");
    }
    return five ? "Thats out by a long way!!!"
                : joined("Thats out by a long way!!! Great throw from ", catcher(match));
}

std::string milestonePhrase(App& app, MatchState& match, int milestone) {
    return app.isFivedays() ? testMilestonePhrase(app, match, milestone)
                            : oneDayMilestonePhrase(app, match, milestone);
}

int fiftySlot(App& app, int average) {
    int slot = app.random.pick(4);
    // Slot 2 announces a surprising first fifty, so it is swapped for the cheering crowd once the
    // average exceeds 15, or 25 in the one-day program. The next line likewise replaces "another
    // fifty" for a one-day average below 30. At an average of 28 both swaps apply there and only
    // slots 3 and 4 remain.
    if (average > (app.isFivedays() ? 15 : 25) && slot == 2) slot = 4;
    if (!app.isFivedays() && average < 30 && slot == 1) slot = 3;
    return slot;
}

std::string spellPhrase(MatchState& match) {
    const BowlingCard& card = match.bowlerCard();
    // Runs per six balls. The test avoids dividing by zero; a bowler without a ball counts as 0
    // and so falls among the economical ones.
    double economy = card.balls > 0 ? card.runs * 6.0 / card.balls : 0.0;
    const std::string name(bowler(match));
    std::string phrase;
    // The limits are tested from the top down, and only the first includes its own value. 30 runs
    // off 36 balls are exactly 5 and count as a good spell; 31 off 36 are about 5.17, uneconomical
    // unless the bowler has at least three wickets.
    if (economy >= 6) {
        phrase = name + " finishes off an extremely expensive spell";
    } else if (economy > 5) {
        phrase = card.wickets > 2
                     ? "A good spell from " + name + ", a bit expensive but picking up some wickets"
                     : name + " " + "ends an uneconomical spell";
    } else if (economy > 4) {
        phrase = "The end to a good spell from " + name;
    } else {
        // Four an over exactly counts as economical in a one-day spell.
        phrase = "Thats was some accurate and economical stuff from " + name;
    }
    // Added to whichever sentence was chosen above, so an expensive spell can still end with
    // praise. Two wickets or fewer add nothing.
    if (card.wickets == 3) {
        phrase += ". He was pretty effective with three wickets under his name";
    } else if (card.wickets > 3) {
        phrase += ". The opposition are in no doubt relieved to see the end of his spell";
    }
    return phrase;
}

std::string wicketHaulPhrase(MatchState& match) {
    // Only the exact counts are announced. A sixth wicket or a later one returns an empty string,
    // as do the first three.
    if (match.bowlerCard().wickets == 5) {
        return joined(bowler(match), " takes his fifth wicket of the innings");
    }
    if (match.bowlerCard().wickets == 4) {
        return joined(bowlerShort(match),
                      ", ripping through the lineup to claim his fourth victim");
    }
    return "";
}

}  // namespace tv
