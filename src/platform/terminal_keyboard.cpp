/*
 * Turns terminal reads into buffered keys. Waits and polls bring the screen up to date, then
 * collect moves keys into the buffer, marked as arriving during a wait or a poll. waitForKey
 * leaves its key there for the next read.
 */
#include "platform/terminal_keyboard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace tv {

std::string TerminalKeyboard::waitKey() {
    session_.show();
    while (buffer_.empty()) {
        collect(KeyBuffer::Arrival::kWhileWaiting, TerminalSession::kIdleMs);
        session_.show();
    }
    return buffer_.take();
}

std::string TerminalKeyboard::pollKey() {
    if (!pollForKey()) return {};
    return buffer_.take();
}

bool TerminalKeyboard::waitForKey(double seconds) {
    if (seconds <= 0) return pollForKey();
    using namespace std::chrono;
    auto deadline =
        steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
    session_.show();
    while (buffer_.empty()) {
        auto left = duration<double, std::milli>(deadline - steady_clock::now()).count();
        if (left <= 0) return false;
        // Rounded up so that 0.4 ms left still blocks for 1 ms rather than spinning; 250 ms is cut
        // to kIdleMs, so the screen is refreshed in between.
        collect(KeyBuffer::Arrival::kWhilePolling,
                std::clamp(static_cast<int>(std::ceil(left)), 1, TerminalSession::kIdleMs));
        session_.show();
    }
    return true;
}

bool TerminalKeyboard::pollForKey() {
    session_.showAtFrameRate();
    collect(KeyBuffer::Arrival::kWhilePolling, 0);
    return !buffer_.empty();
}

void TerminalKeyboard::collect(KeyBuffer::Arrival arrival, int timeoutMs) {
    for (auto key = session_.readKey(timeoutMs); key; key = session_.readKey(0)) {
        buffer_.add(std::move(*key), arrival);
    }
}

}  // namespace tv
