#include "commentary/phrases.h"

#include "console/number_forms.h"
#include "console/text_forms.h"
#include "teams/player_record.h"

namespace tv {

namespace {

bool turnsTheBall(const BowlingCard& bowler) {
    return bowler.bowlType.find("Spin") != std::string::npos ||
           bowler.bowlType.find("Break") != std::string::npos;
}

std::string striker(MatchState& m) {
    return trimmed(m.strikerCard().name);
}
std::string strikerPadded(MatchState& m) {
    return fullField(m.strikerCard().name, kNameWidth);
}
std::string strikerShort(MatchState& m) {
    return trimmed(m.strikerCard().shortName);
}
std::string nonStrikerPadded(MatchState& m) {
    return fullField(m.nonStrikerCard().name, kNameWidth);
}
std::string bowler(MatchState& m) {
    return trimmed(m.bowlerCard().name);
}
std::string bowlerShort(MatchState& m) {
    return trimmed(m.bowlerCard().shortName);
}
std::string keeper(MatchState& m) {
    return trimmed(m.keeperCard().name);
}
std::string keeperPadded(MatchState& m) {
    return fullField(m.keeperCard().name, kNameWidth);
}
std::string catcher(MatchState& m) {
    return trimmed(m.bowlingCards[static_cast<std::size_t>(m.dismissalFielder)].name);
}

// Any of the eleven in the field, the bowler and the keeper included, drawn afresh each time.
std::string fielder(App& app, MatchState& m) {
    const BowlingCard& card = m.bowlingCards[static_cast<std::size_t>(app.random.pick(11))];
    return trimmed(app.isFivedays() ? card.name : card.shortName);
}

// nearest(r * k) = 1: a chance of 1/k for k of 3 or more, 1/2 for k = 2.
bool nearestIsOne(App& app, float k) {
    return Random::nearest(app.random.uniform() * k) == 1;
}

std::string noRunPhrase(App& app, MatchState& m) {
    bool five = app.isFivedays();
    switch (app.random.pick(five ? 9 : 8)) {
        case 1:
            return "Huge appeal for LBW but turned down";
        case 2:
            if (five) return "That ball moved a long way away from the bat";
            if (turnsTheBall(m.bowlerCard())) {
                return bowler(m) + " is getting the ball to turn ferociously";
            }
            return "A lot of movement being extracted by " +
                   fullField(bowlerShort(m), kShortNameWidth);
        case 3:
            if (app.random.coin()) {
                return five ? "Big appeal behind the stumps, umpire not convinced"
                            : "Appeal for LBW, a bit too optimistic though";
            }
            return "The umpire turns down that ridiculous appeal from " + keeperPadded(m);
        case 4:
            return striker(m) + " was completely deceived ";
        case 5:
            return "That ball was a mystery to the batsman";
        case 6:
            return "Defensively played by " + striker(m);
        case 8:
            return striker(m) +
                   (five ? " playing forward defensive" : " missed that one by a mile");
        default:
            return "Left alone by " + striker(m);
    }
}

std::string oneRunPhrase(App& app, MatchState& m) {
    switch (app.random.pick(5)) {
        case 1:
            return "One more to the total";
        case 2:
            return "That is very well run by " + nonStrikerPadded(m);
        case 3:
            return "The misfield by " + fielder(app, m) + " allows yet another run";
        case 4:
            if (nearestIsOne(app, 6.0f)) {
                return "Dropped! " + fielder(app, m) + " made a big mess of that simple chance";
            }
            if (!app.isFivedays()) return "That was a very risky single.";
            return "He was lucky. Almost got run out by " + fielder(app, m);
        default:
            return "Great cooperation between " + striker(m) + " and " + nonStrikerPadded(m);
    }
}

std::string twoRunPhrase(App& app, MatchState& m) {
    switch (app.random.pick(5)) {
        case 1:
            return "Great running between the wickets 2 more";
        case 2:
        case 4:
            return "Took the first one quickly the second was no problem";
        case 3:
            return "Overthrow by " + fielder(app, m) + " instead of 1 they get 2";
        default:
            return "";
    }
}

std::string threeRunPhrase(App& app, MatchState& m) {
    if (!app.isFivedays()) {
        if (app.random.pick(3) == 2) {
            return "Great work by " + fielder(app, m) + " saved a certain boundary";
        }
        return "Excellent running 3 more";
    }
    switch (app.random.pick(5)) {
        case 1:
        case 3:
            return "Excellent running 3 more";
        case 2:
            return "Great save by " + fielder(app, m) + " 3 instead of 4";
        case 4:
            return "They could have actually gone for the fourth";
        default:
            return "";
    }
}

std::string fourPhrase(App& app, MatchState& m) {
    bool five = app.isFivedays();
    int average = m.strikerCard().average;
    std::string badDelivery =
        "That was a bad delivery by " + bowler(m) + ", deserving this punishment";
    switch (app.random.pick(5)) {
        case 1:
            if (!five) return "Brillian cover drive by " + striker(m);
            return "Brilliant cover drive by " + strikerPadded(m);
        case 2:
            if (!five) return "Who needs Haldorsen when weve got " + striker(m);
            if (average > 36) return "Who needs Haldorsen when weve got " + strikerPadded(m);
            return "What a blunder by " + fielder(app, m) +
                   ". He gave away 4 runs with that misfield";
        case 3:
            if (!five) return bowler(m) + " cant belive it";
            return bowler(m) + " is quite unfortunate to be hit after bowling a good one";
        case 4:
            if (average > (five ? 36 : 40)) {
                return striker(m) + " is one of the best batsmen in the world";
            }
            return five ? "Great shot, four straight over the bowler's head" : badDelivery;
        default:
            return five ? striker(m) + " is going haywire!" : badDelivery;
    }
}

std::string sixPhrase(App& app, MatchState& m) {
    switch (app.random.pick(5)) {
        case 1:
            return "What a six!!!!!!!!!!!!!!!!!";
        case 3:
            return "What a wonderful player " + striker(m) + " is";
        case 4:
            return "Display of Raw power and brutality by " + striker(m);
        default:
            return "\?\?\?!!! Its coming towards the commentary box Im leaving!!!";
    }
}

std::string widePhrase(App& app, MatchState& m) {
    std::string rough = "The umpire being a bit rough on " + bowler(m) + ", giving that a wide";
    std::string wayward = bowler(m) + " bowling a very wayward one";
    if (app.isFivedays()) return app.random.coin() ? wayward : rough;
    app.reseed();
    std::string phrase =
        app.random.coin() ? wayward : "Thats going down the leg side, a wide no doubt";
    return nearestIsOne(app, 3.0f) ? rough : phrase;
}

std::string noBallPhrase(App& app, MatchState& m) {
    std::string unfair =
        "May seem a bit unfare to " + bowler(m) + " stepping over the crease only a few inches";
    std::string overstepping = bowler(m) + " overstepping a long way";
    if (app.isFivedays()) return app.random.coin() ? overstepping : unfair;
    std::string phrase =
        app.random.coin() ? overstepping : "Shoulder high delivery, a no ball in one dayers";
    return nearestIsOne(app, 2.0f) ? unfair : phrase;
}

std::string byePhrase(MatchState& m) {
    if (turnsTheBall(m.bowlerCard())) {
        return "That ball spun too much for " + keeper(m) + " to stop";
    }
    return "That ball bounced too much. " + keeper(m) + " didnt have a chance";
}

std::string caughtPhrase(App& app, MatchState& m) {
    if (app.random.coin()) return catcher(m) + " takes an easy catch to dismiss " + striker(m);
    return "What a brilliant catch by " + catcher(m);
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
    std::string batsman = five ? striker(m) : strikerShort(m);
    if (app.random.coin()) {
        return "That ball caught the edge and struck the stumps. " + batsman +
               (five ? " is out" : " cant belive it");
    }
    return "Bowled him! Great delivery by " + (five ? bowler(m) : bowlerShort(m)) + ". " + batsman +
           " didnt have a clue";
}

std::string stumpedPhrase(App& app, MatchState& m) {
    if (app.isFivedays()) return "Thats brilliantly stumped by " + keeper(m);
    return "Brilliantly stumped by " + keeperPadded(m);
}

std::string keeperCatchPhrase(App& app, MatchState& m) {
    if (app.random.coin()) {
        return "Big appeal behind the stumps, umpire gives " + striker(m) + " the finger";
    }
    if (app.isFivedays()) return "Thick edge well taken by " + keeper(m);
    return "Thick edge well taken by " + trimmed(m.keeperCard().shortName);
}

std::string fiftyPhrase(App& app, MatchState& m) {
    switch (fiftySlot(app, m.strikerCard().average)) {
        case 1:
            return "Thats another fifty for " + strikerPadded(m);
        case 2:
            return "Theres a first time for everyting. Fifty for " + strikerPadded(m);
        case 3:
            return "Fifty for " + strikerPadded(m);
        default:
            return "The crowd cheers for " + striker(m) + "'s fifty";
    }
}

std::string testMilestonePhrase(App& app, MatchState& m, int milestone) {
    switch (milestone) {
        case 50:
            return fiftyPhrase(app, m);
        case 100:
            app.reseed();
            if (app.random.coin()) {
                return striker(m) + " raises his bat to everyone in the stadium as he reaches 100";
            }
            return striker(m) + " has reached 3 figures CENTURY!!";
        case 150:
            return "This really is an amazing performance by " + striker(m) + ". 150 runs!";
        case 200:
            return "What an innings! Double century for " + striker(m);
        case 300:
            return "What at outstanding performance by " + striker(m) + " 300 runs!!!";
        case 375:
            return "Unbelievable batting! " + striker(m) +
                   " just beat Vantrell's 375 to make a new world record!!!!";
        default:
            if (milestone < 375) return "";
            return "This is probably the best batting display ever." +
                   signedForm(static_cast<long>(milestone)) + " runs for " + striker(m);
    }
}

std::string oneDayMilestonePhrase(App& app, MatchState& m, int milestone) {
    switch (milestone) {
        case 50:
            return fiftyPhrase(app, m);
        case 100:
            if (app.random.pick(2) == 1) return striker(m) + " has reached 3 figures CENTURY!!";
            return "Century for " + strikerShort(m) +
                   ". The crowd rises to its feet as he waves his bat";
        case 150:
            return "Brilliant innings by " + striker(m) + " 150 runs to his name";
        case 194:
            return striker(m) + " just beat Kesrimond's record, what an innings!";
        case 200:
            return striker(m) + " makes the amazing feat of scoring 200 runs in a one dayer!";
        default:
            return "";
    }
}

}  // namespace

std::string fullField(std::string_view text, std::size_t width) {
    std::string field(text);
    if (field.size() < width) field.append(width - field.size(), ' ');
    return field;
}

std::string deliveryPhrase(App& app, MatchState& match) {
    const std::string& code = match.outcome;
    if (code == outcomes::kOne) return oneRunPhrase(app, match);
    if (code == outcomes::kTwo) return twoRunPhrase(app, match);
    if (code == outcomes::kThree) return threeRunPhrase(app, match);
    if (code == outcomes::kFour) return fourPhrase(app, match);
    if (code == outcomes::kSix) return sixPhrase(app, match);
    if (code == outcomes::kNoBall) return noBallPhrase(app, match);
    if (code == outcomes::kWide) return widePhrase(app, match);
    if (code == outcomes::kOneBye || code == outcomes::kFourByes) return byePhrase(match);
    return noRunPhrase(app, match);
}

std::string deliverySuffix(std::string_view outcome) {
    struct Words {
        std::string_view code;
        const char* suffix;
    };
    static constexpr Words kSuffixes[] = {
        {"0", ", no run"}, {"1", ", one run"}, {"2", ", two runs"}, {"3", ", three runs"},
        {"4", ", FOUR"},   {"6", ", SIX"},     {"L", ", legbye"},   {"N", ", no ball"},
        {"D", ", wide"},   {"1B", ", 1 bye"},  {"4B", ", 4 byes"},  {"W", ", OUT"},
    };
    for (const Words& words : kSuffixes) {
        if (words.code == outcome) return words.suffix;
    }
    return "";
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
        default:
            return "";
    }
}

std::string miscommunicationPhrase(const App& app, MatchState& match) {
    if (app.isFivedays()) {
        return "Lack of communicatin between " + striker(match) + " and " + nonStrikerPadded(match);
    }
    // The one-day phrase goes on to name the side that gains the wicket.
    return "Lack of communicatin between " + strikerShort(match) + " and " +
           trimmed(match.nonStrikerCard().shortName) + " leads to yet another wicket for " +
           trimmed(match.fieldingTeamName);
}

std::string fieldingPhrase(MatchState& match) {
    return "Thats a brilliant piece of fielding by " + catcher(match);
}

std::string runOutVerdict(App& app, MatchState& match) {
    bool five = app.isFivedays();
    if (app.random.coin()) {
        return five ? "Thats out by a couple of inches"
                    : "Thats out by a couple of inches. " + catcher(match) +
                          " made an excellent effort in the field";
    }
    return five ? "Thats out by a long way!!!"
                : "Thats out by a long way!!! Great throw from " + catcher(match);
}

std::string milestonePhrase(App& app, MatchState& match, int milestone) {
    return app.isFivedays() ? testMilestonePhrase(app, match, milestone)
                            : oneDayMilestonePhrase(app, match, milestone);
}

int fiftySlot(App& app, int average) {
    int slot = app.random.pick(4);
    if (average > (app.isFivedays() ? 15 : 25) && slot == 2) slot = 4;
    if (!app.isFivedays() && average < 30 && slot == 1) slot = 3;
    return slot;
}

std::string spellPhrase(MatchState& match) {
    const BowlingCard& card = match.bowlerCard();
    double economy = card.balls > 0 ? card.runs * 6.0 / card.balls : 0.0;
    std::string name = bowler(match);
    std::string phrase;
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
    if (card.wickets == 3) {
        phrase += ". He was pretty effective with three wickets under his name";
    } else if (card.wickets > 3) {
        phrase += ". The opposition are in no doubt relieved to see the end of his spell";
    }
    return phrase;
}

std::string wicketHaulPhrase(MatchState& match) {
    if (match.bowlerCard().wickets == 5) {
        return bowler(match) + " takes his fifth wicket of the innings";
    }
    if (match.bowlerCard().wickets == 4) {
        return bowlerShort(match) + ", ripping through the lineup to claim his fourth victim";
    }
    return "";
}

}  // namespace tv
