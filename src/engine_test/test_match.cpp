#include "engine_test/test_match.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

void playTestMatch(App&, int, const std::string&, const std::string&, const std::string&) {}

}  // namespace tv
