#include "shell/transcript_pager.h"

#include <initializer_list>
#include <string_view>

#include "commentary/name_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "platform/keyboard.h"

namespace tv {

namespace {

constexpr std::string_view kRule = "-X-";
constexpr int kFirstRow = 7;
constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 25;
// An over's ball lines and its summary fill this many lines of the count.
constexpr int kLinesPerOver = 8;
// Past this row the next line would meet the prompt.
constexpr int kLastRowBeforePause = 22;

bool holds(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

bool holdsInAnyCase(std::string_view line, std::string_view lowerText) {
    return holds(lowerCase(line), lowerText);
}

bool holdsAnyInAnyCase(std::string_view line, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        if (holdsInAnyCase(line, text)) return true;
    }
    return false;
}

std::string pause(App& app) {
    writeAt(app, kPromptRow, kPromptColumn, kPagerPrompt);
    std::string key = app.keyboard.waitKey();
    app.screen.clear();
    return key;
}

void startPaging(App& app) {
    app.screen.clear();
    app.screen.locate(kFirstRow, 1);
}

// The line count of the commentary pager: it restarts at the end of an over (and, in
// fivedays, at the day, lunch and tea lines and at any line holding "tea").
int countedLine(const App& app, std::string_view line, int count) {
    if (app.isFivedays()) {
        if (holds(line, "DAY") ||
            holdsAnyInAnyCase(line, {"end of over", "end of inn", "end of day", "tea", "lunch"})) {
            count = 1;
        }
        if (count >= 1) ++count;
        if (holdsAnyInAnyCase(line, {"end of innings", "end of day"}) || holds(line, "TEA") ||
            holds(line, "LUNCH")) {
            --count;
        }
        return count;
    }
    if (holdsAnyInAnyCase(line, {"end of o", "end of i"})) count = 1;
    if (count >= 1) ++count;
    return count;
}

bool endsAPassage(std::string_view line) {
    return holdsAnyInAnyCase(line, {"end of match", "end of day", "end of innings", "abandon"});
}

// After "q": the line just read is dropped and the lines up to the next end of a day, an
// innings or the match go unseen. Returns the index of the line to handle next.
std::size_t skipPassage(App& app, const std::vector<std::string>& lines, std::size_t at) {
    while (at + 1 < lines.size()) {
        ++at;
        if (endsAPassage(lines[at])) break;
    }
    app.screen.clear();
    return at;
}

}  // namespace

void pageScoreTranscript(App& app, const std::vector<std::string>& lines) {
    startPaging(app);
    for (const std::string& line : lines) {
        if (!holds(line, kRule)) {
            app.screen.write(line);
            app.screen.newLine();
            continue;
        }
        if (pause(app) == keys::kEscape) return;
    }
}

void pageCommentary(App& app, const std::vector<std::string>& lines) {
    startPaging(app);
    const int mode = app.isFivedays() ? 1 : 0;
    int count = 0;
    std::string lastKey;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (app.isFivedays() && lastKey == "q") at = skipPassage(app, lines, at);
        lastKey.clear();
        const std::string& line = lines[at];
        count = countedLine(app, line, count);
        if (holds(line, kRule) || count == kLinesPerOver ||
            app.screen.row() > kLastRowBeforePause) {
            lastKey = pause(app);
            count = 0;
        }
        if (app.isFivedays() && holdsInAnyCase(line, "end of match")) app.screen.clear();
        if (!holds(line, kRule)) printWrapped(app.screen, trimmed(line), mode);
        if (lastKey == keys::kEscape) {
            app.screen.clear();
            return;
        }
    }
}

}  // namespace tv
