#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/drawn_parts.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/status.h"
#include "platform/workspace.h"

namespace tv {

enum class Program { kFivedays, kFiftyover };

// A match on the screen, or headless as a batch plays it. A headless match makes every draw of
// the generator and writes every file the screen's match does, in the same order, and puts no
// cell on the screen, holds no pause and reads no key.
enum class Display { kScreen, kHeadless };

struct App;

// What a lower layer reaches above itself for. The program shell fills these in; an empty one
// is skipped.
struct AppHooks {
    // One team's page of the statistics viewer (the S key of the batting-order editor).
    std::function<void(App&, std::string_view teamFileName)> showTeamStatistics;
    // The offer to keep a copy of the score transcript, on the final screen of a match.
    std::function<void(App&, std::string_view scoreFile)> offerToKeepScore;
    // A transcript could not be written. The match goes on either way (its notice is shown on
    // row 24); a batch, which no one watches, stops once the match has ended.
    std::function<void(App&, const Status&)> transcriptFailed;
    // A match on the screen has had its questions answered and plays on from here as `settled`
    // says (a text of the match layer, for it to read back): a match that can be taken up after
    // an interruption starts its journal here. `position` tells in a line where the match
    // stands, for as long as it is played.
    std::function<void(App&, std::string_view settled, std::function<std::string()> position)>
        matchSettled;
    // The match on the screen has ended: played to its result, or abandoned by a quit.
    std::function<void(App&)> matchEnded;
};

// The program context: the platform pieces, the generator, which program this is, and the few
// values the screens share for the whole run. Screens and engines take it by reference.
struct App {
    App(Screen& screen, Keyboard& keyboard, Clock& clock, Workspace& workspace, Random& random,
        Program program, Display display = Display::kScreen)
        : screen(screen),
          keyboard(keyboard),
          clock(clock),
          workspace(workspace),
          random(random),
          program(program),
          display(display) {}

    bool isFivedays() const { return program == Program::kFivedays; }
    // The team file extension of this program.
    const char* teamExtension() const { return isFivedays() ? ".stc" : ".src"; }
    void reseed() { random.reseed(random.reseedsFromCount() ? 0.0 : clock.secondsSinceMidnight()); }
    bool showsScreen() const { return display == Display::kScreen; }
    // Play held for whoever watches: a headless match holds nothing.
    void pause(double seconds) {
        if (showsScreen()) clock.pause(seconds);
    }

    Screen& screen;
    Keyboard& keyboard;
    Clock& clock;
    Workspace& workspace;
    Random& random;
    Program program;
    const Display display;

    // Kept from program start for the title box and the menu header.
    std::string authorName = "QUENBRADOWICK";

    AppHooks hooks;

    // What the last match scoreboard left on the top rows of the screen.
    DrawnParts scoreboardShown;
};

// Abandons whatever screen is running and shows the main menu afresh.
struct ReturnToMainMenu {};
// Ends the program: the end of a match, or the farewell.
struct EndOfProgram {};

}  // namespace tv
