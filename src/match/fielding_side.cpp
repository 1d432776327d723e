/*
 * Reads bowling types from the fielding side's cards and settles who keeps wicket. wicketKeeper
 * only chooses a player; appointKeeper then records him and rewrites his type, which styleOf
 * notices at its next reading because it compares the text with the one it last read.
 */
#include "match/fielding_side.h"

#include <string>

#include "console/text_forms.h"
#include "teams/player_record.h"

namespace tv {

namespace {

constexpr std::size_t kBowlTypeWidth = 22;
// A keeper found by chance must be a poor bowler.
constexpr int kKeeperAverage = 80;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool anyPoorBowler(const MatchState& match) {
    for (int i = 1; i <= kPlayingEleven; ++i) {
        if (match.bowlingCards[at(i)].average >= kKeeperAverage) return true;
    }
    return false;
}

int markedKeeper(const MatchState& match) {
    // Counts down so that the highest number wins: with 3 and 9 both marked, 9 keeps. Cards count
    // from 1, which leaves 0 to mean none.
    for (int i = kPlayingEleven; i >= 1; --i) {
        if (styleOf(match.bowlingCards[at(i)]).keeps) return i;
    }
    return 0;
}

}  // namespace

const BowlingStyle& styleOf(const BowlingCard& card) {
    BowlingStyle& style = card.style;
    // The flags are stored in the card even though it is const, and stay valid while its text is
    // unchanged.
    if (style.from == card.bowlType) return style;
    const std::string_view type = card.bowlType;
    style.from = card.bowlType;
    style.keeps = holdsInLowerCase(type, "keep");
    style.spins = holdsInLowerCase(type, "spin");
    style.breaks = holdsInLowerCase(type, "break");
    style.pace = holdsInLowerCase(type, "fast") || holdsInLowerCase(type, "med");
    return style;
}

bool isPaceBowler(const BowlingCard& card) {
    return styleOf(card).pace;
}

bool bowlTypeNames(const BowlingCard& card, std::string_view part) {
    return holdsInLowerCase(card.bowlType, part);
}

int wicketKeeper(App& app, const MatchState& match, int firstOpener) {
    // A marked keeper returns before any reseed or draw, so such a side uses no random numbers
    // here.
    if (const int marked = markedKeeper(match); marked != 0) return marked;
    if (!app.isFivedays()) app.reseed();
    // With nobody to draw the search could never end: the last player but the opener keeps.
    if (!anyPoorBowler(match))
        return firstOpener == kPlayingEleven ? kPlayingEleven - 1 : kPlayingEleven;
    while (true) {
        int drawn = app.random.roll(kPlayingEleven);
        // The roll can give 0, which is no player, so it is drawn again like a player whose
        // average is under 80. The opener is not excluded from this draw.
        if (drawn >= 1 && match.bowlingCards[at(drawn)].average >= kKeeperAverage) return drawn;
    }
}

void appointKeeper(MatchState& match, int k) {
    match.keeper = k;
    // The earlier type is lost: from now on he reads as a keeper, not as a pace bowler, and a
    // later search finds him as marked.
    match.keeperCard().bowlType = fixedWidth("Keeper", kBowlTypeWidth);
}

}  // namespace tv
