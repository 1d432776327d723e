#pragma once

namespace tv {

// How one DOS text colour pair is shown on a terminal. Colour numbers are the terminal's (the
// ANSI order curses uses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, and 8-15 their bright forms), not the DOS palette's.
struct TerminalStyle {
    int foreground = 7;
    int background = 0;
    bool bold = false;
    bool reverse = false;
    bool operator==(const TerminalStyle&) const = default;
};

// The style for DOS colours `foreground` and `background` (0-15) on a terminal of
// `terminalColours` colours. Bright foregrounds (8-15) use the bright colours where there are
// sixteen and bold where there are eight. Backgrounds 8-15 show as 0-7, as on a DOS screen
// without its blink bit. Without colours, a non-black background shows as reverse video and a
// bright foreground as bold.
TerminalStyle terminalStyle(int foreground, int background, int terminalColours);

}  // namespace tv
