/*
 * Queues keys first in, first out; at the cap a polled key is refused and the older ones stay.
 */
#include "platform/key_buffer.h"

#include <utility>

namespace tv {

void KeyBuffer::add(std::string key, Arrival arrival) {
    if (arrival == Arrival::kWhilePolling && keys_.size() >= kPolledCapacity) return;
    keys_.push_back(std::move(key));
}

std::string KeyBuffer::take() {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

}  // namespace tv
