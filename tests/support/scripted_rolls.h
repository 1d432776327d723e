#pragma once

#include <initializer_list>
#include <vector>

namespace tv::testing {

// roll(n) = k.
struct Roll {
    int n;
    int k;
};

// The draw that makes roll(n) come out as k.
inline float rolled(int n, int k) {
    if (k == 0) return 0.0f;
    if (k == n) return 1.0f - 0.25f / static_cast<float>(n);
    return static_cast<float>(k) / static_cast<float>(n);
}

inline float rolled(Roll roll) {
    return rolled(roll.n, roll.k);
}

// Adds the draws of the rolls, in their order, to a script of draws.
inline void appendRolled(std::vector<float>& draws, std::initializer_list<Roll> rolls) {
    for (Roll roll : rolls)
        draws.push_back(rolled(roll));
}

inline void appendRolled(std::vector<float>& draws, const std::vector<Roll>& rolls) {
    for (Roll roll : rolls)
        draws.push_back(rolled(roll));
}

}  // namespace tv::testing
