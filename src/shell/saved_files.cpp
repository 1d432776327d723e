/*
 * Handles the score and commentary transcripts kept in the workspace: paging the latest or a named
 * one, offering to keep a copy, and deleting a score. A transcript is read whole before it is
 * paged, and a failed read is reported and ends the action, so no copy or deletion is offered for
 * something the user could not see. Copies are made from the file on disk, not from the lines
 * paged. The screen rows are fixed and shared between steps, which is why rows are cleared before
 * a question is written on them.
 */
#include "shell/saved_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/file_listing.h"
#include "console/line_editor.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "shell/transcript_pager.h"

namespace tv {

namespace {

constexpr std::string_view kScoreExtension = ".sct";
constexpr std::string_view kCommentaryExtension = ".scc";
constexpr std::string_view kLatestScore = "score.txt";
constexpr std::string_view kLatestCommentary = "comm.txt";

constexpr std::string_view kNamePrompt = "Enter Filename: ";
constexpr int kNameColumn = 25;
// Sets both the width of the edit field and the limit in isKeptName, so the two stay in step.
constexpr std::size_t kLongestName = 8;
constexpr int kNameWidth = static_cast<int>(kLongestName);

// The offer, the name, the replace question and the result have a row each, so the name typed
// stays in view while the later ones are shown.
constexpr int kOfferRow = 14;
constexpr int kKeepRow = 15;
constexpr int kReplaceRow = 16;
constexpr int kSavedRow = 17;

constexpr int kDeleteQuestionRow = 20;
constexpr int kDeletedRow = 22;
constexpr int kHeadFromRow = 6;
// The head shows the match's title and teams, the tail its result.
constexpr std::size_t kHeadLines = 5;
// Five lines from row 6, an empty one and six more end at row 17, clear of the delete question at
// row 20, as long as no line wraps.
constexpr std::size_t kTailLines = 6;
// The fewest lines the delete screen takes for a score transcript.
constexpr std::size_t kFewestLines = 6;

// The signs a DOS name takes besides letters and digits; the notice names them all.
constexpr std::string_view kNameSigns = "!#$%&'()-@^_`{}~";
constexpr std::string_view kInvalidNameNotice =
    "A file name is 1 to 8 letters, digits or any of !#$%&'()-@^_`{}~";
// Stops the build if a sign is added to the accepted set but not to the end of the notice.
static_assert(kInvalidNameNotice.ends_with(kNameSigns));

// fiftyover's latest-score screen tells of the copy before making it and asks for a key after.
enum class CopyNotice { kFileSaved, kSavingFile };

bool isDosNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kNameSigns.find(c) != std::string_view::npos;
}

void echoKey(App& app, const std::string& key) {
    // Keys of more than one byte and control characters such as Enter or Escape are not echoed.
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ') app.screen.write(key);
}

void writeLine(App& app, std::string_view text) {
    app.screen.write(text);
    app.screen.newLine();
}

// The name holds a kept copy already: it is replaced only on yes.
bool mayReplace(App& app, const std::string& fileName) {
    clearRow(app, kReplaceRow);
    writeAt(app, kReplaceRow, 1, fileName + " already exists. Replace it ");
    // Any answer but 1 counts as no, here and at the other questions of this file.
    const bool yes = askYesNo(app) == 1;
    clearRow(app, kReplaceRow);
    return yes;
}

// Asked at row 15 until the name is a kept name that is free or may be replaced.
std::string askForKeptName(App& app, std::string_view extension) {
    for (;;) {
        writeAt(app, kKeepRow, 1, kNamePrompt);
        std::string name =
            withoutOuterBlanks(lineEdit(app, kKeepRow, kNameColumn, kNameWidth, "").text);
        // An empty name is asked for again without a message, while a bad one is explained first.
        // Only an accepted name ends the loop.
        if (name.empty()) continue;
        if (!isKeptName(name)) {
            reportFailure(app, Status::invalidName(std::string(kInvalidNameNotice)));
            continue;
        }
        std::string fileName = name + std::string(extension);
        // The replace question comes up only for a name already taken; on no, the loop asks for
        // another name.
        if (!app.workspace.exists(fileName) || mayReplace(app, fileName)) return fileName;
    }
}

void keepCopy(App& app, std::string_view source, std::string_view extension, CopyNotice notice) {
    const std::string target = askForKeptName(app, extension);
    // In this form the target is named before the copy starts, so it is on the screen even if the
    // copy then fails.
    if (notice == CopyNotice::kSavingFile) {
        writeAt(app, kSavedRow, 1, "Saving file as " + target);
        app.screen.newLine();
        app.screen.newLine();
    }
    // The source stays as it was. A failure is reported and returns at once, so no success line is
    // shown for a copy that was not made.
    Status status = app.workspace.copy(source, target);
    if (!status.isOk()) {
        reportFailure(app, status);
        return;
    }
    if (notice == CopyNotice::kSavingFile) {
        app.screen.newLine();
        app.screen.write("Press any key to continue");
    } else {
        writeAt(app, kSavedRow, 1, "File saved as " + target);
    }
    app.keyboard.waitKey();
}

void offerScoreCopy(App& app, std::string_view source, CopyNotice notice) {
    clearRow(app, kOfferRow);
    writeAt(app, kOfferRow, 1, "Do you want to make a save a copy of the scores ");
    if (askYesNo(app) == 1) keepCopy(app, source, kScoreExtension, notice);
}

void offerCommentaryCopy(App& app, std::string_view source) {
    app.screen.newLine();
    if (!app.isFivedays()) app.screen.newLine();
    app.screen.write("Do you want to make a save a copy of this file ");
    if (askYesNo(app) != 1) return;
    // The kept name is asked for at a fixed row, which would otherwise fall in the middle of the
    // commentary still on the screen.
    app.screen.clear();
    keepCopy(app, source, kCommentaryExtension, CopyNotice::kFileSaved);
}

bool readTranscript(App& app, std::string_view name, std::vector<std::string>& lines) {
    // The lines are for use only when this returns true; the user has been told of a failure by
    // then, so callers just return.
    Status status = app.workspace.readLines(name, lines);
    if (!status.isOk()) reportFailure(app, status);
    return status.isOk();
}

void listKeptFiles(App& app, int row, std::string_view extension) {
    // The title ends in a star so that the extension completes it as a pattern, " Score files
    // *.sct".
    const std::string title =
        extension == kScoreExtension ? " Score files *" : " Commentary files *";
    writeWideListing(app, row, title + std::string(extension), app.workspace.list(extension));
}

// Leaves the names of the listing for the question above them.
void clearListingFrame(App& app, int lastRow) {
    // Must come before the loop: it finds the row just above the cursor, where the listing left
    // it. The lower bound of 1 covers a cursor on the first row.
    clearRow(app, std::max(1, app.screen.row() - 1));
    for (int row = 1; row <= lastRow; ++row)
        clearRow(app, row);
}

void writeLoadHeadings(App& app) {
    writeAt(app, 1, 1, "Enter Filename:");
    writeAt(app, 2, 1, "without extension");
    writeAt(app, 4, 1, "SCORE FILES");
}

// The name typed, without blanks around it, and how its edit ended.
EditedLine askForName(App& app, int row) {
    EditedLine name = lineEdit(app, row, kNameColumn, kNameWidth, "");
    name.text = withoutOuterBlanks(name.text);
    return name;
}

void pageScoreFile(App& app, std::string_view fileName, CopyNotice notice) {
    app.screen.clear();
    std::vector<std::string> lines;
    // Leaving here also skips the offer of a copy.
    if (!readTranscript(app, fileName, lines)) return;
    pageScoreTranscript(app, lines);
    offerScoreCopy(app, fileName, notice);
}

// The first five lines, an empty line and the last six of the rest, each line once.
void showHeadAndTail(App& app, const std::vector<std::string>& lines) {
    app.screen.locate(kHeadFromRow, 1);
    // A transcript shorter than five lines gives all it has.
    const std::size_t head = std::min(kHeadLines, lines.size());
    for (std::size_t i = 0; i < head; ++i)
        writeLine(app, lines[i]);
    app.screen.newLine();
    // Index of the first tail line. With 20 lines it is 14, giving the last six; with 8 it is 5,
    // not 2, so lines already shown in the head are not repeated. The inner min keeps the unsigned
    // subtraction from wrapping below zero.
    const std::size_t tail = std::max(head, lines.size() - std::min(lines.size(), kTailLines));
    for (std::size_t i = tail; i < lines.size(); ++i)
        writeLine(app, lines[i]);
}

void confirmDeletion(App& app, const std::string& fileName) {
    clearRow(app, kDeleteQuestionRow);
    writeAt(app, kDeleteQuestionRow, 1,
            "Are you sure you want to delete " + fileName + (app.isFivedays() ? "" : "?"));
    // Nothing has been touched up to this point, so any other answer leaves the file in place.
    if (askYesNo(app) != 1) return;
    Status status = app.workspace.remove(fileName);
    if (!status.isOk()) {
        reportFailure(app, status);
        return;
    }
    printCentred(app, "FILE DELETED", kDeletedRow);
    echoKey(app, app.keyboard.waitKey());
}

int askCommentaryChoice(App& app) {
    app.screen.clear();
    drawTitleBox(app);
    writeAt(app, 12, 25, "1. Recentmost Comm file");
    writeAt(app, 13, 25, "2. Load Commentary file");
    writeAt(app, 14, 25, app.isFivedays() ? "3. Back to Main Menu" : "3. Exit");
    clearRow(app, 15);
    const int choice = readMenuChoice(app, 15, 28, 3);
    app.screen.showCursor(false);
    return choice;
}

// The kept commentary to page, or empty when the user leaves.
std::string askForKeptCommentary(App& app) {
    app.screen.clear();
    writeLoadHeadings(app);
    listKeptFiles(app, 6, kCommentaryExtension);
    const EditedLine name = askForName(app, 1);
    // Empty means the user left, whether by Escape or by an empty name; the extension is added
    // only to a real name, so the caller can tell the two cases apart.
    if (name.escaped() || name.text.empty()) return {};
    return name.text + std::string(kCommentaryExtension);
}

}  // namespace

// Neither a dot, a slash nor a blank is among the accepted characters, so a name cannot bring its
// own extension or a directory. ENG-AUS1 passes with exactly 8 characters; one more is refused.
bool isKeptName(std::string_view name) {
    return !name.empty() && name.size() <= kLongestName &&
           std::all_of(name.begin(), name.end(), isDosNameCharacter);
}

void offerToKeepScore(App& app, std::string_view source) {
    offerScoreCopy(app, source, CopyNotice::kFileSaved);
}

void showLatestScore(App& app) {
    pageScoreFile(app, kLatestScore,
                  app.isFivedays() ? CopyNotice::kFileSaved : CopyNotice::kSavingFile);
}

void loadScoreFile(App& app) {
    app.screen.clear();
    if (app.isFivedays()) {
        // Here the listing comes first and the headings are written over its top. Rows 1 to 4 are
        // cleared in between, or the headings would mix with the listing's own; the other order
        // would wipe them out.
        listKeptFiles(app, 2, kScoreExtension);
        clearListingFrame(app, 4);
        writeLoadHeadings(app);
    } else {
        writeLoadHeadings(app);
        listKeptFiles(app, 6, kScoreExtension);
    }
    const EditedLine name = askForName(app, 1);
    // Escape goes back without reading or reporting anything.
    if (name.escaped()) return;
    pageScoreFile(app, name.text + std::string(kScoreExtension), CopyNotice::kFileSaved);
}

void deleteScoreFile(App& app) {
    app.screen.clear();
    listKeptFiles(app, 1, kScoreExtension);
    // Frees row 1 for the name prompt while the names listed below stay in view.
    clearListingFrame(app, 3);
    writeAt(app, 1, 1, kNamePrompt);
    const std::string fileName = askForName(app, 1).text + std::string(kScoreExtension);
    app.screen.clear();
    std::vector<std::string> lines;
    if (!readTranscript(app, fileName, lines)) return;
    // A file of five lines is refused and one of six is taken, so the display that follows has at
    // least one line left after the head.
    if (lines.size() < kFewestLines) {
        reportFailure(app, Status::corrupt(fileName + " is too short to be a score transcript"));
        return;
    }
    // Shown before the question so that the user can tell which match is about to go.
    showHeadAndTail(app, lines);
    confirmDeletion(app, fileName);
}

void commentaryFiles(App& app) {
    const int choice = askCommentaryChoice(app);
    if (choice == 3) return;
    // Choice 1 needs no name, since the latest commentary has a fixed one; choice 2 asks for a
    // kept file.
    const std::string source =
        choice == 1 ? std::string(kLatestCommentary) : askForKeptCommentary(app);
    if (source.empty()) return;
    app.screen.clear();
    std::vector<std::string> lines;
    if (!readTranscript(app, source, lines)) return;
    pageCommentary(app, lines);
    // The offer applies to a kept commentary too, which can so be copied under a second name.
    offerCommentaryCopy(app, source);
}

}  // namespace tv
