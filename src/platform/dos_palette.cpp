/*
 * Turns a DOS colour pair into terminal attributes: the low three bits go through a table, the
 * bright bit becomes a higher colour number or bold, and a terminal of fewer than eight colours
 * gets only bold and reverse.
 */
#include "platform/dos_palette.h"

#include <array>

namespace tv {
namespace {

// DOS orders the colour bits blue, green, red; ANSI orders them red, green, blue.
constexpr std::array<int, 8> kAnsiForDos = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kBright = 8;

TerminalStyle monochromeStyle(int foreground, int background) {
    TerminalStyle style;
    style.bold = (foreground & kBright) != 0;
    style.reverse = (background & 7) != 0;
    return style;
}

}  // namespace

TerminalStyle terminalStyle(int foreground, int background, int terminalColours) {
    foreground &= 15;
    background &= 15;
    if (terminalColours < 8) return monochromeStyle(foreground, background);
    TerminalStyle style;
    style.foreground = kAnsiForDos[foreground & 7];
    style.background = kAnsiForDos[background & 7];
    if ((foreground & kBright) != 0) {
        if (terminalColours >= 16) {
            // DOS 9 has low bits 1, which the table maps to 4, so it ends as 12.
            style.foreground += kBright;
        } else {
            style.bold = true;
        }
    }
    return style;
}

}  // namespace tv
