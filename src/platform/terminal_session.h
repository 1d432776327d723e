#pragma once

#include <signal.h>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos_palette.h"
#include "platform/key_mapping.h"
#include "platform/screen.h"

// The curses screen, named here so that this header need not include curses.
struct screen;

namespace tv {

// Thrown from a key read when the user presses Ctrl+C or a signal (SIGINT, SIGTERM, SIGHUP)
// asks the program to end. It unwinds the program like EndOfProgram; runInTerminal catches it
// once the terminal is restored and exits with 128 + `signal`.
struct TerminalInterrupted {
    int signal;
};

// The terminal under curses for the life of the program: raw keys without echo, a short escape
// delay, the DOS palette, and the Screen mirrored onto it. Construction takes the terminal over;
// destruction always gives it back as it was, however the program ends (a signal only records
// itself, and the next key read ends the program by throwing TerminalInterrupted).
class TerminalSession {
  public:
    // The longest a read blocks before looking again at signals and the terminal's size.
    static constexpr int kIdleMs = 100;

    // Why the program cannot run in this terminal, when it cannot: standard input or output is
    // not a terminal, or TERM names no terminfo entry or one without cursor addressing. Touches
    // none of the terminal's modes.
    static std::optional<std::string> whyUnusable();

    explicit TerminalSession(const Screen& screen);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Mirrors the Screen onto the terminal when anything has changed. While the terminal is
    // smaller than 80x25 it shows a notice instead and holds the program, ignoring keys, until
    // the terminal is enlarged.
    void show();
    // As show(), at most about 60 times a second: for polls, so fast play is not bound by the
    // terminal.
    void showAtFrameRate();

    // The next key typed, as a DOS key text, waiting up to `timeoutMs` (0: not at all) for it.
    // Nothing when no key came, or when what came was not a key for the program (a resize, a
    // character without a glyph, an escape sequence curses does not know). Ctrl+C and signals
    // throw TerminalInterrupted; Ctrl+Z stops the program's whole job, as the shell's own
    // Ctrl+Z would, and redraws on its return.
    std::optional<std::string> readKey(int timeoutMs);

    // The locale's character set cannot show the box glyphs: the screen is drawn with ASCII
    // look-alikes.
    bool drawsAsciiGlyphs() const { return asciiGlyphs_; }

  private:
    using Clock = std::chrono::steady_clock;

    void takeOverTerminal();
    void installSignalHandlers();
    void restoreSignalHandlers();
    void throwIfSignalled() const;
    void noteSize();
    void noteEmptyRead(int timeoutMs, Clock::time_point started);
    std::optional<std::string> keyForCharacter(char32_t character);
    std::optional<std::string> keyAfterEscape();
    std::optional<std::string> keyForAction(const KeyAction& action);
    std::optional<std::string> keyForCode(int code);
    void suspend();

    void mirror();
    void drawRow(int row);
    void placeCursor();
    void showSizeNotice();
    void setCursorVisible(bool visible);
    wchar_t glyphFor(std::uint8_t byte) const;
    short pairFor(const TerminalStyle& style);

    const Screen& screen_;
    ::screen* terminal_ = nullptr;
    std::array<struct sigaction, 3> previousActions_{};
    bool stopIgnored_ = false;
    bool asciiGlyphs_ = false;
    bool alternateScreen_ = true;

    int colours_ = 0;
    std::array<short, 16 * 8> pairs_{};
    short nextPair_ = 1;

    bool tooSmall_ = false;
    bool redrawNeeded_ = true;
    std::uint64_t shownVersion_ = 0;
    bool shownCursorVisible_ = false;
    int cursorState_ = -1;
    Clock::time_point lastShown_{};
    int quickEmptyReads_ = 0;
};

}  // namespace tv
