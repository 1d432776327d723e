/*
 * Puts together the help pages of the two programs from blocks of lines they share, then shows
 * them one after another. Several blocks start or stop in the middle of a sentence, which the text
 * placed before or after them completes, so their order on a page matters and an edit to a block
 * changes both programs. The pages are built afresh at each call, because the headings carry the
 * App's author name.
 */
#include "shell/help.h"

#include "match/keys_page.h"

namespace tv {

namespace {

// Goes on from "While creating", the last words of kTeamCodeLines, so it has to be the next block
// of text after them, even across a page break.
const std::vector<std::string> kCreatingTeamLines = {
    "a team, for each player his batting and bowling style is asked for. You",
    "can either select one of the options displayed on the right side of the",
    "screen (eg. R for Right Handed, LB for Right Arm Leg Break) or type it ",
    "yourself.",
};

// Completes "You can play the game by" and stops before the file extension, which
// appendTeamCodeLines supplies at the start of the next line.
const std::vector<std::string> kLoadingTeamLines = {
    "selecting 1. Play Simulator from the main menu, then you can either select",
    "to load a saved team or create your own. If you want to load a saved team,",
    "the computer will display the files available, i.e., those with extension",
};

// The first line starts with a comma because the extension is put in front of it, giving ".SCT,
// you will asked to type in".
const std::vector<std::string> kTeamCodeLines = {
    ", you will asked to type in the 3 letter code, i.e., the 3 letter",
    "filename without the extension. If you create a game, the 3 letter code is",
    "the shorter version of your team's name eg. AUS for Australia, PAK for",
    "Pakistan, it is also the filename where this team is saved. While creating",
};

// The last line breaks off at "until"; each program's own lines carry on with "the 'Do you want to
// quit?' shows up", so nothing may come between them.
const std::vector<std::string> kImportantLines = {
    "IMPORTANT",
    "One special modification has been made from the previous versions",
    "Before you were a mere observer, just watching the game, or having a key",
    "pressed to accelerate it",
    "Now, you can have your own team, pick bowlers etc. While playing the game",
    "you can still have a key pressed to speed things up but do NOT keep the",
    "ENTER key pressed, any other button will do fine. If you do keep the ENTER",
    "key pressed then you will not get to select the bowlers for your team.",
    "While playing the game, if you want to exit, keep the ESC key pressed until",
};

// The two vectors must be different objects, as inserting a vector's own elements by iterator is
// not allowed.
void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The team-code lines open with the extension of the program's team files.
void appendTeamCodeLines(std::vector<std::string>& lines, const char* extension) {
    // Only the first line takes the extension, and the rest are copied from the second on, so
    // kTeamCodeLines must never be empty.
    lines.push_back(std::string(extension) + kTeamCodeLines[0]);
    lines.insert(lines.end(), kTeamCodeLines.begin() + 1, kTeamCodeLines.end());
}

std::vector<HelpPage> fivedaysPages(const std::string& author) {
    HelpPage first;
    first.lines = {"THE TOLLERVANEWICKERY v 5.3",
                   "TEST CRICKET VERSION",
                   "",
                   "",
                   "In this tollervanewickery, you create teams, or use one of the teams that",
                   "come with the program to play a one day match. You can play the game by"};
    append(first.lines, kLoadingTeamLines);
    appendTeamCodeLines(first.lines, ".SCT");
    append(first.lines, kCreatingTeamLines);
    // The row is a fixed number and does not follow the text, which is 6 + 3 + 4 + 4 = 17 lines
    // here; check it when lines are added.
    first.promptRow = 24;

    HelpPage second;
    second.lines = {author + "'S TOLLERVANEWICKERY v 5.3", "", ""};
    append(second.lines, kImportantLines);
    append(second.lines,
           {"the 'Do you want to quit?' shows up. You can toggle the fast mode in the",
            "game by pressing the 'f' key", "", "THIS IS THE TEST CRICKET VERSION OF THE SIMULATOR",
            "After a couple of hours of hard labour, I have managed to modify this",
            "in to the longer version of the game. All the 'controls' are same as before",
            "only now you can keep the D key pressed to declare when your team is batting.", "",
            std::string(76, ' ')});
    return {first, second};
}

// Unlike the five-day pages, these leave the lines on creating a team to the second page, so the
// first has 7 + 3 + 4 = 14 lines and a smaller prompt row.
std::vector<HelpPage> fiftyoverPages(const std::string& author) {
    HelpPage first;
    first.lines = {"THE TOLLERVANEWICKERY v 5.3",
                   "",
                   "",
                   "This program is intended for those only who are familiar with the game of",
                   "cricket, so if you are not dont bother running it.",
                   "For those familiar, in this simulator, you create teams, or use one of the",
                   "customs teams given to play a one day match. You can play the game by"};
    append(first.lines, kLoadingTeamLines);
    appendTeamCodeLines(first.lines, ".SRC");
    first.promptRow = 22;

    HelpPage second;
    second.lines = {author + "'S TOLLERVANEWICKERY v 5.3", ""};
    // Finishes the sentence left open at the foot of the first page, so it comes straight after
    // the heading.
    append(second.lines, kCreatingTeamLines);
    second.lines.push_back("");
    append(second.lines, kImportantLines);
    append(second.lines,
           {"the 'Do you want to quit?' shows up. You can toggle the fast mode during",
            "the game by pressing the 'f' key",
            "You can also check out the scores from the previous match or save it and",
            "it later. The same goes for the commentary file.", "", std::string(76, ' ')});
    return {first, second};
}

}  // namespace

std::vector<HelpPage> helpPages(const App& app) {
    std::vector<HelpPage> pages =
        app.isFivedays() ? fivedaysPages(app.authorName) : fiftyoverPages(app.authorName);
    // Both programs get the page of keys last, built for the program that is running.
    pages.push_back(keysPage(app.program));
    return pages;
}

void showHelp(App& app) {
    // The loop keeps the returned vector alive until it ends, so the reference to each page stays
    // valid.
    for (const HelpPage& page : helpPages(app))
        showTextPage(app, page);
}

}  // namespace tv
