/*
 * Prints a list of names as a directory listing on the screen. writeWideListing places the cursor
 * once, and from there each helper writes at the cursor and ends its own lines, so the calls must
 * stay in the order of the rows.
 */
#include "console/file_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tv {

namespace {

constexpr int kColumnWidth = 16;
constexpr int kColumnsPerRow = 5;

void writeLine(Screen& screen, std::string_view text) {
    screen.write(text);
    screen.newLine();
}

// The directory shown in printable characters, its tail kept when it is too long for a row.
std::string directoryLine(const Workspace& workspace) {
    constexpr std::string_view kLead = " Directory of ";
    constexpr std::size_t kRoom = Screen::kColumns - 1 - kLead.size();
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(workspace.directory(), error);
    std::string text = (error ? workspace.directory() : path).string();
    // A byte above 127 is caught whether char is signed (below ' ') or unsigned (above '~').
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    if (text.size() > kRoom) text = "..." + text.substr(text.size() - (kRoom - 3));
    return std::string(kLead) + text;
}

// A name of 16 characters or more takes as many columns as it needs.
void writeNamesInColumns(Screen& screen, const std::vector<std::string>& names) {
    int used = 0;
    for (const std::string& name : names) {
        // The extra column leaves at least one blank after a name: 15 characters take one column,
        // 16 take two.
        int columns = static_cast<int>(name.size()) / kColumnWidth + 1;
        // With used at 0 there is no line to break, so a name wider than a whole row adds no empty
        // row before it.
        if (used > 0 && used + columns > kColumnsPerRow) {
            screen.newLine();
            used = 0;
        }
        std::string entry = name;
        entry.resize(static_cast<std::size_t>(columns * kColumnWidth), ' ');
        screen.write(entry);
        used += columns;
        if (used >= kColumnsPerRow) {
            screen.newLine();
            used = 0;
        }
    }
    if (used > 0) screen.newLine();
}

std::string countLine(std::size_t count) {
    std::string digits = std::to_string(count);
    // Right-aligned in 9 places, so 12 gets 7 blanks. The size test keeps the unsigned subtraction
    // from wrapping for longer counts.
    return std::string(digits.size() < 9 ? 9 - digits.size() : 0, ' ') + digits + " file(s)";
}

}  // namespace

void writeWideListing(App& app, int row, std::string_view title,
                      const std::vector<std::string>& names) {
    Screen& screen = app.screen;
    screen.locate(row, 1);
    screen.newLine();
    writeLine(screen, title);
    writeLine(screen, " Names in any case");
    writeLine(screen, directoryLine(app.workspace));
    screen.newLine();
    writeNamesInColumns(screen, names);
    writeLine(screen, countLine(names.size()));
    screen.newLine();
}

}  // namespace tv
