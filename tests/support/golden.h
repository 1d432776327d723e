#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tv::testing {

// The seed of every golden match: the screens and the transcripts come from the same match.
inline constexpr std::uint64_t kGoldenSeed = 20261231;

inline const std::string kGoldenDirectory = std::string(SOURCE_DIR) + "/tests/e2e/golden/";

inline std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Compares a transcript with its golden copy byte for byte, and names the first line that
// differs. With UPDATE_GOLDEN set (`make golden`) it rewrites the golden copy instead.
inline void expectGolden(const std::string& goldenName, const std::string& bytes) {
    const std::string path = kGoldenDirectory + goldenName;
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << goldenName;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(golden.empty()) << goldenName << " has no golden copy; run `make golden`";
    if (bytes == golden) return;
    const auto actual = splitLines(bytes);
    const auto expected = splitLines(golden);
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    ADD_FAILURE() << goldenName << " differs from its golden copy from line " << i + 1 << ":\n"
                  << "  golden: " << (i < expected.size() ? expected[i] : "<end>") << "\n"
                  << "  now:    " << (i < actual.size() ? actual[i] : "<end>");
}

}  // namespace tv::testing
