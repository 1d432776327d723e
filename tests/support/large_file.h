#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/workspace.h"

namespace tv::testing {

inline constexpr std::uintmax_t kOneGigabyte = std::uintmax_t{1} << 30;

// Makes the file `bytes` long without writing them: the disk holds only what was there.
inline void stretchFile(const std::filesystem::path& path, std::uintmax_t bytes) {
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes)), 0) << path;
}

// A workspace that refuses to load a file larger than `most` whole, counting each attempt, so
// a test can tell that a reader took only the start of a huge file.
class WholeReadWatch : public Workspace {
  public:
    WholeReadWatch(std::filesystem::path directory, std::uintmax_t most)
        : Workspace(std::move(directory)), most_(most) {}

    Status readFile(std::string_view name, std::string& bytes) const override {
        auto stored = find(name);
        std::error_code error;
        if (stored && std::filesystem::file_size(directory() / *stored, error) > most_) {
            ++wholeReads;
            return Status::ioError("Loaded whole: " + *stored);
        }
        return Workspace::readFile(name, bytes);
    }

    mutable int wholeReads = 0;

  private:
    std::uintmax_t most_;
};

}  // namespace tv::testing
