#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tv::testing {

// A user who answers every question the screen asks in a fixed way: the first text of the table
// found on the screen gets its keys, one at a time. Play polls find no key.
class AnsweringKeyboard : public Keyboard {
  public:
    AnsweringKeyboard(const Screen& screen,
                      std::vector<std::pair<std::string, std::string>> answers)
        : screen_(screen), answers_(std::move(answers)) {}

    std::string waitKey() override {
        if (pending_.empty()) {
            for (const auto& [text, keys] : answers_) {
                if (screen_.contains(text)) {
                    pending_ = keys;
                    ++asked_[text];
                    break;
                }
            }
        }
        if (pending_.empty()) throw std::runtime_error("no answer for:\n" + screen_.dump());
        std::string key(1, pending_.front());
        pending_.erase(0, 1);
        return key;
    }
    std::string pollKey() override { return {}; }
    bool waitForKey(double) override { return !pending_.empty(); }

    bool answers() const { return !answers_.empty(); }
    int timesAsked(const std::string& text) const {
        auto at = asked_.find(text);
        return at == asked_.end() ? 0 : at->second;
    }

  private:
    const Screen& screen_;
    std::vector<std::pair<std::string, std::string>> answers_;
    std::string pending_;
    std::map<std::string, int> asked_;
};

}  // namespace tv::testing
