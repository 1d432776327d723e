#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace tv {

// The type-ahead buffer between the terminal and the program, with the rule of the BIOS buffer:
// keys that arrive while the program only polls (a key held down during play) are kept to
// kPolledCapacity, so releasing the key does not leave hundreds of repeats queued; keys that
// arrive while the program waits for one (typed or pasted into a field) are never dropped.
// The terminal reads its input into the buffer; the program takes keys from it in order.
class KeyBuffer {
  public:
    static constexpr std::size_t kPolledCapacity = 15;

    // How the program was asking when a key arrived.
    enum class Arrival { kWhileWaiting, kWhilePolling };

    // Adds a key; one arriving while polling is dropped when the buffer is already full.
    void add(std::string key, Arrival arrival);

    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    // The oldest key, removed from the buffer. REQUIRES: !empty().
    std::string take();

  private:
    std::deque<std::string> keys_;
};

}  // namespace tv
