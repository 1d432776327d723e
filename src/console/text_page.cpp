#include "console/text_page.h"

#include "console/screen_routines.h"

namespace tv {

namespace {

// Each line starts a new line; the last stays open, so the key read after it is written on it.
void writeLines(App& app, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) app.screen.newLine();
        app.screen.write(lines[i]);
    }
}

}  // namespace

void showTextPage(App& app, const TextPage& page) {
    app.screen.clear();
    writeLines(app, page.lines);
    if (page.promptRow > 0) printCentred(app, "Press any key to continue", page.promptRow);
    app.screen.write(app.keyboard.waitKey());
}

}  // namespace tv
