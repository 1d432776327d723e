#pragma once

#include <cstdint>
#include <string>

#include "console/app.h"

namespace tv {

// The delivery models work on these and write the outcome text once, at the end.
enum class OutcomeCode : std::uint8_t {
    kEmpty,
    kNoRun,
    kOne,
    kTwo,
    kThree,
    kFour,
    kSix,
    kLegBye,
    kOneBye,
    kFourByes,
    kNoBall,
    kWide,
    kWicket,
    kProvisional,
};

// The outcome text of a code; nothing and the provisional code read "0".
std::string_view outcomeText(OutcomeCode code);

// The one-letter codes compared without a call to the string comparison.
inline bool isOutcome(const std::string& outcome, char code) {
    return outcome.size() == 1 && outcome[0] == code;
}

// The draws of a delivery model. Every roll a rule names is drawn whether or not the rest of its
// condition holds, so the models take each roll into a variable before the condition reads it.
class ModelDraws {
  public:
    explicit ModelDraws(App& app) : app_(app), random_(app.random) {}
    int roll(int n) { return random_.roll(n); }
    float uniform() { return random_.uniform(); }
    void reseed() { app_.reseed(); }

  private:
    App& app_;
    Random& random_;
};

}  // namespace tv
