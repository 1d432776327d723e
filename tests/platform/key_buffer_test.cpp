/*
 * Checks a first-in, first-out queue of keys whose add treats a key by how it arrived. A key that
 * arrives while polling is refused once the queue holds its polled capacity, whereas one that
 * arrives while the program waits is stored whatever the size. The tests fill the queue, often
 * through addKeys, and read the result back with take, size and empty.
 */
#include "platform/key_buffer.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Arrival = KeyBuffer::Arrival;

void addKeys(KeyBuffer& buffer, int count, Arrival arrival) {
    for (int i = 0; i < count; ++i)
        buffer.add(std::to_string(i), arrival);
}

TEST(KeyBufferTest, KeysComeOutInTheOrderTheyWereTyped) {
    KeyBuffer buffer;
    buffer.add("a", Arrival::kWhileWaiting);
    // The length is given because a string built from the bare literal would stop at its leading
    // NUL and lose the key.
    buffer.add(std::string{"\0H", 2}, Arrival::kWhilePolling);
    buffer.add("\r", Arrival::kWhileWaiting);
    EXPECT_EQ(buffer.take(), "a");
    EXPECT_EQ(buffer.take(), std::string("\0H", 2));
    EXPECT_EQ(buffer.take(), "\r");
    EXPECT_TRUE(buffer.empty());
}

TEST(KeyBufferTest, KeyHeldDuringPlayFillsTheBufferToFifteenAndNoMore) {
    KeyBuffer buffer;
    addKeys(buffer, 200, Arrival::kWhilePolling);
    EXPECT_EQ(buffer.size(), KeyBuffer::kPolledCapacity);
    EXPECT_EQ(buffer.take(), "0");
}

TEST(KeyBufferTest, KeyTakenFromAFullBufferMakesRoomForTheNextRepeat) {
    KeyBuffer buffer;
    addKeys(buffer, 15, Arrival::kWhilePolling);
    buffer.add("late", Arrival::kWhilePolling);
    buffer.take();
    buffer.add("next", Arrival::kWhilePolling);
    // The take above removed "0" and "late" was refused, so these 14 takes remove "1" to "14" and
    // leave only "next".
    for (int i = 0; i < 14; ++i)
        buffer.take();
    EXPECT_EQ(buffer.take(), "next");
    EXPECT_TRUE(buffer.empty());
}

TEST(KeyBufferTest, TextPastedIntoAFieldIsNeverDropped) {
    KeyBuffer buffer;
    addKeys(buffer, 15, Arrival::kWhilePolling);
    addKeys(buffer, 100, Arrival::kWhileWaiting);
    EXPECT_EQ(buffer.size(), 115u);
}

TEST(KeyBufferTest, PollingDropsOnlyNewKeysNotThoseAlreadyTyped) {
    KeyBuffer buffer;
    addKeys(buffer, 40, Arrival::kWhileWaiting);
    buffer.add("held", Arrival::kWhilePolling);
    EXPECT_EQ(buffer.size(), 40u);
    EXPECT_EQ(buffer.take(), "0");
}

}  // namespace
}  // namespace tv
