#pragma once

#include <string>

#include "console/app.h"
#include "platform/scripted.h"
#include "shell/program.h"

namespace tv::testing {

// The whole scripted platform around one App: a fresh scratch directory, the virtual screen,
// scripted keys, virtual time and a seeded generator.
struct ScriptedApp {
    explicit ScriptedApp(Program program = Program::kFivedays, std::uint64_t seed = 12345)
        : random(seed), app(screen, keys, clock, workspace, random, program) {
        installShellHooks(app);
    }

    std::string row(int r) const { return screen.rowText(r); }

    ScratchDirectory directory;
    Screen screen;
    ScriptedKeyboard keys{screen};
    ScriptedClock clock{keys};
    Workspace workspace{directory.path()};
    Random random;
    App app;
};

}  // namespace tv::testing
