#pragma once

// A real terminal for the tests of the real binaries: a tmux server of its own (its own socket)
// with one pane of 80x25 running a shell command. Keys are sent to the pane and the pane is read
// back as a user sees it.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process_runner.h"

namespace tv::testing {

class TmuxPane {
  public:
    static bool available() { return runProcess({"tmux", "-V"}).status == 0; }

    TmuxPane(const std::filesystem::path& directory, std::string name)
        : session_(std::move(name) + "-" + std::to_string(getpid())),
          socket_((directory / "tmux.sock").string()) {}
    ~TmuxPane() {
        if (started_) tmux({"kill-server"});
    }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Starts `command` with sh in a pane of the given size.
    void start(const std::string& command, int columns = 80, int rows = 25) {
        tmux({"new-session", "-d", "-s", session_, "-x", std::to_string(columns), "-y",
              std::to_string(rows), "sh", "-c", command});
        started_ = true;
    }

    std::string tmux(std::vector<std::string> args) const {
        args.insert(args.begin(), {"tmux", "-S", socket_});
        return runProcess(args).out;
    }

    void keys(const std::vector<std::string>& sent) const {
        std::vector<std::string> args = {"send-keys", "-t", session_};
        args.insert(args.end(), sent.begin(), sent.end());
        tmux(args);
    }

    // The pane's rows, without trailing blanks.
    std::vector<std::string> rows(int count = 25) const {
        std::istringstream text(tmux({"capture-pane", "-p", "-t", session_}));
        std::vector<std::string> rows;
        for (std::string line; std::getline(text, line);)
            rows.push_back(line);
        rows.resize(static_cast<std::size_t>(count));
        return rows;
    }

    std::string dump() const {
        std::string out;
        for (const auto& row : rows())
            out += row + "\n";
        return out;
    }

    // Whether the pane shows `text` on `row` (1-based), or anywhere when the row is 0.
    bool shows(int row, const std::string& text) const {
        std::vector<std::string> shown = rows();
        for (int r = 1; r <= 25; ++r) {
            if ((row == 0 || r == row) && shown[r - 1].find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Waits up to `seconds` for the pane to show `text` on `row` (1-based), or anywhere when
    // the row is 0.
    bool waitFor(int row, const std::string& text, int seconds = 5) const {
        for (int i = 0; i < seconds * 20; ++i) {
            if (shows(row, text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Waits up to `seconds` for `done`, pressing `key` whenever the pane has stood still for a
    // moment, as a user holding a key down would: a key cuts any pause short, so the wait does
    // not sit through the pauses on the real clock. Only for stretches in which the program
    // asks nothing that the key would answer: there it is read by a ball's poll, a card or a
    // pause, and changes nothing.
    bool pressThroughPausesUntil(const std::function<bool()>& done, int seconds,
                                 const std::string& key = "Space") const {
        using Clock = std::chrono::steady_clock;
        // Shorter than any pause, longer than the screen stands between two frames of play.
        constexpr auto kStill = std::chrono::milliseconds(200);
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        std::string shown = dump();
        auto stillSince = Clock::now();
        while (!done()) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::string now = dump();
            if (now != shown) {
                shown = std::move(now);
                stillSince = Clock::now();
            } else if (Clock::now() - stillSince >= kStill) {
                keys({key});
                stillSince = Clock::now();
            }
        }
        return true;
    }

    // Waits up to `seconds` for `text` to be gone from the whole pane.
    bool waitForNo(const std::string& text, int seconds = 5) const {
        for (int i = 0; i < seconds * 20; ++i) {
            if (dump().find(text) == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    std::string session_;
    std::string socket_;
    bool started_ = false;
};

// Whether a file exists and holds something.
inline bool fileHoldsSomething(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

// Waits up to `seconds` for a file to exist and hold something.
inline bool waitForFile(const std::filesystem::path& path, int seconds = 5) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (fileHoldsSomething(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace tv::testing
