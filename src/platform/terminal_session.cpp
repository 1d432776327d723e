#define NCURSES_NOMACROS
#include "platform/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/key_mapping.h"

namespace tv {
namespace {

// A signal handler can reach only static storage: it records the signal, and the next key read
// acts on it.
volatile std::sig_atomic_t pendingSignal = 0;

void recordSignal(int signal) {
    pendingSignal = signal;
}

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

constexpr int kEscapeDelayMs = 25;
constexpr char32_t kEscapeCharacter = 0x1B;
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
// Reads that come back empty long before their timeout, one after another, mean the terminal's
// input is gone (a hang-up whose signal is ignored): the program ends rather than spin.
constexpr int kQuickEmptyReadsOfClosedInput = 50;

// The box characters need a UTF-8 character type, which the user's locale says the terminal
// has; the rest of the locale stays "C" so that no number is ever written with a decimal comma.
bool localeShowsUtf8() {
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool hasCapability(const char* name) {
    char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

std::optional<SpecialKey> specialKeyFor(int code) {
    switch (code) {
        case KEY_ENTER:
            return SpecialKey::kEnter;
        case KEY_BACKSPACE:
            return SpecialKey::kBackspace;
        case KEY_BTAB:
            return SpecialKey::kBackTab;
        case KEY_UP:
            return SpecialKey::kUp;
        case KEY_DOWN:
            return SpecialKey::kDown;
        case KEY_LEFT:
            return SpecialKey::kLeft;
        case KEY_RIGHT:
            return SpecialKey::kRight;
        case KEY_HOME:
        case KEY_A1:
            return SpecialKey::kHome;
        case KEY_END:
        case KEY_C1:
            return SpecialKey::kEnd;
        case KEY_PPAGE:
        case KEY_A3:
            return SpecialKey::kPageUp;
        case KEY_NPAGE:
        case KEY_C3:
            return SpecialKey::kPageDown;
        case KEY_IC:
            return SpecialKey::kInsert;
        case KEY_DC:
            return SpecialKey::kDelete;
        default:
            break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(12)) {
        return static_cast<SpecialKey>(static_cast<int>(SpecialKey::kF1) + code - KEY_F(1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TerminalSession::whyUnusable() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        return "standard input and output must be a terminal";
    }
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0') return "TERM is not set, so the terminal is not known";
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return error == 0 ? "no terminfo entry for TERM '" + std::string(name) + "'"
                          : "no terminfo database was found";
    }
    // Without cursor addressing every row would be drawn after the last, on one line.
    const bool addressable = hasCapability("cup");
    del_curterm(cur_term);
    if (!addressable) return "TERM '" + std::string(name) + "' has no cursor addressing";
    return std::nullopt;
}

TerminalSession::TerminalSession(const Screen& screen) : screen_(screen) {
    asciiGlyphs_ = !localeShowsUtf8();
    // Installed before curses starts, so that curses leaves these signals to us.
    installSignalHandlers();
    terminal_ = newterm(nullptr, stdout, stdin);
    if (terminal_ == nullptr) {
        restoreSignalHandlers();
        throw std::runtime_error("this terminal cannot be used: check that TERM names it");
    }
    alternateScreen_ = hasCapability("smcup");
    takeOverTerminal();
}

TerminalSession::~TerminalSession() {
    endwin();
    // Without an alternate screen the match would stay on the terminal after the program.
    if (!alternateScreen_ && hasCapability("clear")) {
        putp(tigetstr("clear"));
        std::fflush(stdout);
    }
    delscreen(terminal_);
    restoreSignalHandlers();
}

void TerminalSession::takeOverTerminal() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscapeDelayMs);
    // Input waiting must not hold back the screen: a key held down during play is the usual case.
    typeahead(-1);
    if (has_colors() && start_color() == OK) colours_ = COLORS;
    noteSize();
}

void TerminalSession::installSignalHandlers() {
    pendingSignal = 0;
    struct sigaction record {};
    record.sa_handler = recordSignal;
    sigemptyset(&record.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previousActions_[i]);
        // A signal ignored by whoever started us (nohup) stays ignored.
        if (previousActions_[i].sa_handler == SIG_IGN) continue;
        sigaction(kEndingSignals[i], &record, nullptr);
    }
    struct sigaction stop {};
    sigaction(SIGTSTP, nullptr, &stop);
    stopIgnored_ = stop.sa_handler == SIG_IGN;
}

void TerminalSession::restoreSignalHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], &previousActions_[i], nullptr);
    }
}

void TerminalSession::throwIfSignalled() const {
    if (pendingSignal != 0) throw TerminalInterrupted{pendingSignal};
}

void TerminalSession::noteSize() {
    tooSmall_ = LINES < Screen::kRows || COLS < Screen::kColumns;
    redrawNeeded_ = true;
}

void TerminalSession::show() {
    throwIfSignalled();
    while (tooSmall_) {
        showSizeNotice();
        readKey(kIdleMs);
    }
    bool changed =
        screen_.version() != shownVersion_ || screen_.cursorVisible() != shownCursorVisible_;
    if (changed || redrawNeeded_) mirror();
}

void TerminalSession::showAtFrameRate() {
    if (tooSmall_ || Clock::now() - lastShown_ >= kFrameInterval) show();
}

void TerminalSession::mirror() {
    if (redrawNeeded_) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    for (int row = 1; row <= Screen::kRows; ++row)
        drawRow(row);
    placeCursor();
    wrefresh(stdscr);
    shownVersion_ = screen_.version();
    shownCursorVisible_ = screen_.cursorVisible();
    lastShown_ = Clock::now();
    redrawNeeded_ = false;
}

void TerminalSession::drawRow(int row) {
    std::array<cchar_t, Screen::kColumns> cells{};
    for (int column = 1; column <= Screen::kColumns; ++column) {
        const Screen::Cell& cell = screen_.cell(row, column);
        TerminalStyle style = terminalStyle(cell.fg, cell.bg, colours_);
        attr_t attributes =
            (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
        wchar_t glyph[2] = {glyphFor(cell.ch), L'\0'};
        setcchar(&cells[column - 1], glyph, attributes, pairFor(style), nullptr);
    }
    // Writing a whole row at once never moves the cursor, so the bottom-right cell is safe.
    mvwadd_wchnstr(stdscr, row - 1, 0, cells.data(), Screen::kColumns);
}

wchar_t TerminalSession::glyphFor(std::uint8_t byte) const {
    if (asciiGlyphs_) return static_cast<wchar_t>(cp437AsciiGlyph(byte));
    return static_cast<wchar_t>(cp437Glyph(byte));
}

void TerminalSession::placeCursor() {
    // A cursor waiting at the end of a full row (column 81) stands on column 80.
    int column = std::min(screen_.column(), Screen::kColumns);
    wmove(stdscr, screen_.row() - 1, column - 1);
    setCursorVisible(screen_.cursorVisible());
}

void TerminalSession::setCursorVisible(bool visible) {
    if (cursorState_ == static_cast<int>(visible)) return;
    curs_set(visible ? 1 : 0);
    cursorState_ = static_cast<int>(visible);
}

void TerminalSession::showSizeNotice() {
    if (!redrawNeeded_) return;
    werase(stdscr);
    std::string notice = "Please enlarge the terminal to at least 80 x 25 (it is " +
                         std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
    mvwaddnstr(stdscr, 0, 0, notice.c_str(), -1);
    setCursorVisible(false);
    wrefresh(stdscr);
    redrawNeeded_ = false;
}

short TerminalSession::pairFor(const TerminalStyle& style) {
    if (colours_ < 8) return 0;
    short& pair = pairs_[static_cast<std::size_t>(style.foreground * 8 + style.background)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        init_pair(nextPair_, static_cast<short>(style.foreground),
                  static_cast<short>(style.background));
        pair = nextPair_++;
    }
    return pair;
}

std::optional<std::string> TerminalSession::readKey(int timeoutMs) {
    throwIfSignalled();
    wtimeout(stdscr, timeoutMs);
    auto started = Clock::now();
    wint_t character = 0;
    int result = wget_wch(stdscr, &character);
    throwIfSignalled();
    if (result == ERR) {
        noteEmptyRead(timeoutMs, started);
        return std::nullopt;
    }
    quickEmptyReads_ = 0;
    if (result == KEY_CODE_YES) return keyForCode(static_cast<int>(character));
    return keyForCharacter(static_cast<char32_t>(character));
}

void TerminalSession::noteEmptyRead(int timeoutMs, Clock::time_point started) {
    if (timeoutMs <= 0) return;
    if (Clock::now() - started >= std::chrono::milliseconds(timeoutMs / 2)) {
        quickEmptyReads_ = 0;
        return;
    }
    if (++quickEmptyReads_ >= kQuickEmptyReadsOfClosedInput) throw TerminalInterrupted{SIGHUP};
}

std::optional<std::string> TerminalSession::keyForCharacter(char32_t character) {
    if (character == kEscapeCharacter) return keyAfterEscape();
    return keyForAction(actionForCharacter(character));
}

// Reads what came with an ESC: the rest of it is already waiting when the terminal sent it with
// the ESC, or arrives within the escape delay while a sequence is being read.
std::optional<std::string> TerminalSession::keyAfterEscape() {
    EscapeSequence sequence;
    int waitMs = 0;
    while (sequence.wantsMore()) {
        wtimeout(stdscr, waitMs);
        wint_t character = 0;
        int result = wget_wch(stdscr, &character);
        if (result == ERR) break;
        // A key curses knows, typed with Alt: the key itself.
        if (result == KEY_CODE_YES) return keyForCode(static_cast<int>(character));
        if (!sequence.add(static_cast<char32_t>(character))) {
            unget_wch(static_cast<wchar_t>(character));
            break;
        }
        waitMs = kEscapeDelayMs;
    }
    return keyForAction(sequence.action());
}

std::optional<std::string> TerminalSession::keyForAction(const KeyAction& action) {
    switch (action.kind) {
        case KeyAction::Kind::kKey:
            return action.key;
        case KeyAction::Kind::kInterrupt:
            throw TerminalInterrupted{SIGINT};
        case KeyAction::Kind::kSuspend:
            suspend();
            break;
        case KeyAction::Kind::kNothing:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> TerminalSession::keyForCode(int code) {
    if (code == KEY_RESIZE) {
        noteSize();
        return std::nullopt;
    }
    std::optional<SpecialKey> key = specialKeyFor(code);
    if (!key) return std::nullopt;
    return dosKeyFor(*key);
}

void TerminalSession::suspend() {
    if (stopIgnored_) return;
    endwin();
    struct sigaction stop {};
    struct sigaction previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    // The whole process group stops, as it does when the terminal sends SIGTSTP: a wrapper
    // around the program (make, a script) stops with it, and the shell sees the job stop.
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &previous, nullptr);
    // The terminal may have been resized while we were stopped and not in the foreground.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    cursorState_ = -1;
    noteSize();
}

}  // namespace tv
