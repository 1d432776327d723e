/*
 * Checks a keyboard and a clock that follow a script. Keys for prompts, queued with type and
 * press, are handed out by waitKey in order. Keys for play, set with pressAtPoll, come due at a
 * given count of pollKey calls and then lie in a buffer that both pollKey and waitKey read. The
 * keyboard looks at the screen for the text a key expects, and the clock cuts a pause short when a
 * play key is already waiting.
 */
#include "platform/scripted.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

::testing::AssertionResult mentions(const std::string& message, std::string_view text) {
    if (message.find(text) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "message does not mention \"" << text << "\":\n"
                                         << message;
}

class ScriptedKeyboardTest : public ::testing::Test {
  protected:
    // The message of the failure that `step` raises, or an empty text when it raises none.
    template <typename Step>
    std::string failureOf(Step step) {
        // Only a ScriptFailure is caught; an exception of another kind leaves this helper instead
        // of being taken for the expected failure.
        try {
            step();
        } catch (const ScriptFailure& failure) {
            return failure.what();
        }
        return "";
    }

    // The keyboard is built on this screen, so the screen has to be declared first and is
    // destroyed last.
    Screen screen_;
    ScriptedKeyboard keys_{screen_};
};

TEST_F(ScriptedKeyboardTest, KeyIsTypedWhenTheScreenShowsItsText) {
    screen_.locate(21, 1);
    screen_.write("Days: ");
    keys_.when("Days:").type("5").press(keys::kEnter);
    EXPECT_EQ(keys_.waitKey(), "5");
    EXPECT_EQ(keys_.waitKey(), keys::kEnter);
    EXPECT_EQ(keys_.keysLeft(), 0u);
}

TEST_F(ScriptedKeyboardTest, ExpectationAppliesToTheFirstKeyOnly) {
    // type makes one key of each character, so "45" is two keys and the expected text belongs to
    // "4" alone.
    keys_.when("Overs:").type("45");
    screen_.write("Overs:");
    EXPECT_EQ(keys_.waitKey(), "4");
    screen_.clear();
    EXPECT_EQ(keys_.waitKey(), "5");
}

TEST_F(ScriptedKeyboardTest, MissingTextFailsWithTheScreenInTheMessage) {
    screen_.locate(3, 10);
    screen_.write("MAIN MENU");
    keys_.when("Days:").type("5");
    std::string message = failureOf([&] { keys_.waitKey(); });
    EXPECT_TRUE(mentions(message, "\"Days:\""));
    // The message shows the screen with blanks cut from the row ends: the empty rows above leave
    // bare line breaks, and nine blanks put the text in column 10.
    EXPECT_TRUE(mentions(message, "\n\n         MAIN MENU\n"));
}

TEST_F(ScriptedKeyboardTest, WaitingWithNoKeysLeftFails) {
    screen_.write("Press any key");
    keys_.type("y");
    keys_.waitKey();
    std::string message = failureOf([&] { keys_.waitKey(); });
    EXPECT_TRUE(mentions(message, "does not have"));
    EXPECT_TRUE(mentions(message, "Press any key"));
}

TEST_F(ScriptedKeyboardTest, PlayKeyWaitsForItsPoll) {
    keys_.pressAtPoll(3, "F");
    EXPECT_EQ(keys_.pollKey(), "");
    // waitForKey does not count as a poll, so "F" comes with the third call of pollKey and not the
    // second.
    EXPECT_FALSE(keys_.waitForKey(1));
    EXPECT_EQ(keys_.pollKey(), "");
    EXPECT_EQ(keys_.pollKey(), "F");
    EXPECT_EQ(keys_.pollKey(), "");
    EXPECT_EQ(keys_.playKeysLeft(), 0u);
}

TEST_F(ScriptedKeyboardTest, PromptDoesNotTakeAPlayKeyBeforeItsPoll) {
    keys_.pressAtPoll(1, "S");
    keys_.type("y");
    EXPECT_EQ(keys_.waitKey(), "y");
    EXPECT_EQ(keys_.playKeysLeft(), 1u);
    EXPECT_EQ(keys_.pollKey(), "S");
}

TEST_F(ScriptedKeyboardTest, PromptKeyIsNeverTakenByAPoll) {
    keys_.type("y");
    EXPECT_EQ(keys_.pollKey(), "");
    EXPECT_EQ(keys_.waitKey(), "y");
}

TEST_F(ScriptedKeyboardTest, PlayKeyLeftInTheBufferIsReadByTheNextWait) {
    // Both keys come due at the first poll, which takes only one. The other waits in the buffer
    // and is read before the prompt's "y".
    keys_.pressAtPoll(1, "F").pressAtPoll(1, "F");
    keys_.type("y");
    EXPECT_EQ(keys_.pollKey(), "F");
    EXPECT_TRUE(keys_.waitForKey(0));
    EXPECT_EQ(keys_.waitKey(), "F");
    EXPECT_EQ(keys_.waitKey(), "y");
}

class ScriptedClockTest : public ::testing::Test {
  protected:
    Screen screen_;
    ScriptedKeyboard keys_{screen_};
    ScriptedClock clock_{keys_, 36000.0};
};

TEST_F(ScriptedClockTest, PauseMovesTimeOn) {
    clock_.pause(2);
    clock_.pause(5);
    EXPECT_EQ(clock_.secondsSinceMidnight(), 36007.0);
    EXPECT_EQ(clock_.pausedSeconds(), 7.0);
    EXPECT_EQ(clock_.pauses(), (std::vector<double>{2, 5}));
}

TEST_F(ScriptedClockTest, PauseRunsOverMidnight) {
    ScriptedClock late(keys_, 86399.0);
    late.pause(3);
    // 86399 + 3 = 86402, and a day has 86400 seconds, so the clock reads 2.
    EXPECT_EQ(late.secondsSinceMidnight(), 2.0);
}

TEST_F(ScriptedClockTest, WaitingPlayKeyCutsThePauseShortAndStaysInTheBuffer) {
    // Both keys are due at the first poll: it takes "x" and leaves "S" waiting before the pause
    // starts.
    keys_.pressAtPoll(1, "x").pressAtPoll(1, "S");
    EXPECT_EQ(keys_.pollKey(), "x");
    clock_.pause(5);
    EXPECT_EQ(clock_.secondsSinceMidnight(), 36000.0);
    // The pause is recorded with the length asked for, although the clock did not move.
    EXPECT_EQ(clock_.pauses(), std::vector<double>{5});
    EXPECT_EQ(keys_.pollKey(), "S");
}

TEST_F(ScriptedClockTest, KeysNotYetPressedDoNotCutThePauseShort) {
    // Neither key is in the buffer yet: "S" needs a second poll, and "y" is meant for a prompt.
    keys_.pressAtPoll(2, "S");
    keys_.type("y");
    clock_.pause(5);
    EXPECT_EQ(clock_.secondsSinceMidnight(), 36005.0);
}

}  // namespace
}  // namespace tv
