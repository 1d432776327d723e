#pragma once

#include <string>

#include "platform/key_buffer.h"
#include "platform/keyboard.h"
#include "platform/terminal_session.h"

namespace tv {

// Keys from the terminal, through the type-ahead buffer. Every read first brings the terminal up
// to date with the Screen: a wait always, a poll at most about 60 times a second.
class TerminalKeyboard : public Keyboard {
  public:
    explicit TerminalKeyboard(TerminalSession& session) : session_(session) {}

    std::string waitKey() override;
    std::string pollKey() override;
    bool waitForKey(double seconds) override;

  private:
    // Moves the keys the terminal holds into the buffer, waiting up to `timeoutMs` for the first.
    void collect(KeyBuffer::Arrival arrival, int timeoutMs);
    bool pollForKey();

    TerminalSession& session_;
    KeyBuffer buffer_;
};

}  // namespace tv
