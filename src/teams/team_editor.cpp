/*
 * Runs the editing of one team as a loop: a team is picked once, then each pass draws the player
 * list, asks for a choice and carries it out. The steps hand back a Next value, which decides
 * whether the loop draws the list again or ends. No record is kept between passes: each step reads
 * the file by name, and saves go through updateTogether, so the next list shows what was really
 * stored. The fivedays and fiftyover programs share this path but differ in screen rows and in
 * where ESC leads.
 */
#include "teams/team_editor.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "console/line_editor.h"
#include "console/number_forms.h"
#include "console/screen_routines.h"
#include "console/text_forms.h"
#include "teams/batting_order.h"
#include "teams/player_record.h"
#include "teams/styles.h"
#include "teams/team_deletion.h"
#include "teams/team_file.h"
#include "teams/team_picker.h"

namespace tv {
namespace {

// These two share Choice::q with the player numbers, so they must stay outside 1 to kPlayerSlots.
// A typed 0 acts like T and a typed -1 like C.
constexpr int kTeamNameChoice = 0;
constexpr int kBattingOrderChoice = -1;
// A slot whose number is not its record number lists as empty.
constexpr int kEmptiedSlot = 99;
// The bowling average of a player who does not bowl.
constexpr int kDoesNotBowl = 99;

// kShowList makes editTeam run another step, which reads the file afresh; kLeave ends the editor.
enum class Next { kShowList, kLeave };

// q counts only when kind is kEdit. For the other kinds it stays 0, which equals kTeamNameChoice,
// so kind has to be looked at first.
struct Choice {
    enum class Kind { kLeave, kDelete, kEdit } kind;
    int q = 0;
};

// The number a text starts with, after any blanks; 0 when it does not start with one.
int leadingNumber(std::string_view text) {
    // Reading stops at the first character that is not a digit: " -1x" skips the blank, notes the
    // sign, collects 1 and gives -1.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int value = 0;
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can have.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

void clearRows(App& app, int first, int last) {
    for (int row = first; row <= last; ++row)
        clearRow(app, row);
}

// Lets a caller show a failure and choose where control goes in one return statement.
Next reportAnd(App& app, const Status& status, Next next) {
    reportFailure(app, status);
    return next;
}

std::string listTitle(const App& app, std::string_view teamName) {
    if (app.isFivedays()) {
        return upperCase(fixedWidth(teamName, kNameWidth));
    }
    // The name is trimmed first so that the suffix follows it after a single space.
    return upperCase(trimRight(teamName)) + " Team Editing";
}

Status drawTeamList(App& app, std::string_view fileName) {
    app.screen.clear();
    TeamFile file;
    Status status = TeamFile::open(app.workspace, fileName, file);
    if (!status.isOk()) return status;
    writeAt(app, 1, 1, listTitle(app, file.read(kTeamRecord).name));
    writePlayerHeadings(app);
    app.screen.locate(3, 1);
    // Every slot gets its number and a line of its own, so an empty slot shows as a bare number
    // that can still be chosen and filled in.
    for (int n = 1; n <= kPlayerSlots; ++n) {
        const PlayerRecord player = file.read(n);
        app.screen.write(picture(n, "##"));
        if (isPlayerInSlot(player, n)) app.screen.write(playerColumns(player));
        app.screen.newLine();
    }
    return Status::ok();
}

// Letters match in either case and with blanks around them. Anything else is taken as a number, so
// "7A" means player 7, and text with no leading number gives 0, the team name.
Choice interpretChoice(std::string_view typed) {
    const std::string word = upperCase(withoutOuterBlanks(typed));
    if (word == "D") return {Choice::Kind::kDelete};
    if (word == "T") return {Choice::Kind::kEdit, kTeamNameChoice};
    if (word == "C") return {Choice::Kind::kEdit, kBattingOrderChoice};
    return {Choice::Kind::kEdit, leadingNumber(typed)};
}

// One range test is enough because the two special choices, -1 and 0, sit directly below player 1.
bool isChoosable(int q) {
    return q >= kBattingOrderChoice && q <= kPlayerSlots;
}

Choice askChoice(App& app) {
    const int row = app.isFivedays() ? 23 : 22;
    while (true) {
        writeAt(app, row, 1, "Enter player number to edit");
        writeAt(app, row + 1, 1,
                "Enter T to edit team name, D to delete team, C to change batting order");
        const EditedLine typed = lineEdit(app, row, 30, 2, "");
        if (typed.escaped() || typed.text.empty()) return {Choice::Kind::kLeave};
        const Choice choice = interpretChoice(typed.text);
        // Only an edit choice has its number checked; one out of range, such as -5, brings the
        // same question again.
        if (choice.kind != Choice::Kind::kEdit || isChoosable(choice.q)) return choice;
    }
}

// The career fields of an empty slot are left as they are.
void blankEmptySlot(PlayerRecord& player, int q) {
    // Giving the record its own slot number is what makes the slot list as filled once it is
    // saved.
    player.slotNumber = static_cast<decltype(player.slotNumber)>(q);
    player.name.clear();
    player.battingStyle.clear();
    player.bowlingStyle.clear();
    player.battingAverage = 0;
    player.bowlingAverage = 0;
}

// The rows here must stay in step with editField, which opens its entry fields over these values.
// Texts are edited in the column where they are drawn, 12, while the averages are drawn from
// column 49 and edited from column 50.
void drawPlayerForm(App& app, const PlayerRecord& player, int q) {
    clearRows(app, app.isFivedays() ? 22 : 21, 24);
    writeAt(app, 21, 1, "Name: ");
    writeAt(app, 21, 12, trimRight(player.name));
    writeAt(app, 21, 38, "Player no:");
    writeAt(app, 21, 49, listed(q));
    writeAt(app, 22, 1, "Bat kind: ");
    writeAt(app, 22, 12, trimRight(player.battingStyle));
    writeAt(app, 22, 38, "Bat Avg: ");
    writeAt(app, 22, 49, listed(player.battingAverage));
    writeAt(app, 23, 1, "Bowl Kind: ");
    writeAt(app, 23, 12, trimRight(player.bowlingStyle));
    writeAt(app, 23, 38, "Bowl Avg: ");
    writeAt(app, 23, 49, listed(player.bowlingAverage));
    printCentred(app, "Press TAB to switch between stats or ENTER to save/cancel", 25);
}

// The order is the order in which TAB visits the fields. kFields is their count, so it has to stay
// last.
enum Field { kName, kBattingStyle, kBattingAverage, kBowlingStyle, kBowlingAverage, kFields };

// Returns how the field was left; a number field never reports ESC.
EditEnd editField(App& app, PlayerRecord& player, int field) {
    switch (field) {
        case kName: {
            EditedLine name = lineEdit(app, 21, 12, 20, trimRight(player.name));
            player.name = std::move(name.text);
            return name.end;
        }
        case kBattingStyle: {
            const EditedLine style = lineEdit(app, 22, 12, 20, trimRight(player.battingStyle));
            // The typed text is expanded before it is stored and then written back, so the screen
            // shows the style the record now holds.
            player.battingStyle = expandBattingStyle(style.text);
            writeAt(app, 22, 12, player.battingStyle);
            return style.end;
        }
        case kBattingAverage: {
            const EnteredNumber average = numberEntry(app, 22, 50, 2, player.battingAverage);
            player.battingAverage = static_cast<decltype(player.battingAverage)>(average.value);
            return average.end;
        }
        case kBowlingStyle: {
            const EditedLine style = lineEdit(app, 23, 12, 22, trimRight(player.bowlingStyle));
            player.bowlingStyle = expandBowlingStyle(style.text);
            writeAt(app, 23, 12, player.bowlingStyle);
            return style.end;
        }
        case kBowlingAverage:
        default: {
            const EnteredNumber average = numberEntry(app, 23, 50, 2, player.bowlingAverage);
            player.bowlingAverage = static_cast<decltype(player.bowlingAverage)>(average.value);
            // An entered 0 is stored as 99, the mark of a player who does not bowl.
            if (player.bowlingAverage == 0) player.bowlingAverage = kDoesNotBowl;
            return average.end;
        }
    }
}

// TAB moves round the ring of fields; ENTER or ESC ends the editing of the player. Returns how
// the last field was left.
EditEnd editPlayerFields(App& app, PlayerRecord& player) {
    int field = kName;
    EditEnd end;
    do {
        end = editField(app, player, field);
        // After the bowling average (4) the sum 5 % 5 gives 0, the name again.
        field = (field + 1) % kFields;
    } while (end == EditEnd::kTab);
    return end;
}

// Fills in what the user passed over. If only a name is typed into an empty slot and ENTER
// pressed, the player becomes a right-handed batsman and right arm medium bowler with batting
// average 0 and bowling average 99.
void fillMissingStyles(PlayerRecord& player) {
    if (trimRight(player.bowlingStyle).empty()) player.bowlingStyle = "Right Arm Medium";
    if (player.bowlingAverage < 1) player.bowlingAverage = kDoesNotBowl;
    if (trimRight(player.battingStyle).empty()) player.battingStyle = "Right Handed Batsman";
}

// Only what the form edits is written, onto the record as it stands: the careers a match
// elsewhere added meanwhile are kept.
Status saveEditedFields(Workspace& workspace, std::string_view fileName, int q,
                        const PlayerRecord& edited) {
    const std::string names[] = {std::string(fileName)};
    return updateTogether(workspace, names, [q, edited](std::span<TeamFile> files) {
        PlayerRecord player = files[0].read(q);
        // The slot number goes along with the form's fields because it decides whether the slot
        // lists: it is q for a filled slot and kEmptiedSlot for one being emptied.
        player.slotNumber = edited.slotNumber;
        player.name = edited.name;
        player.battingStyle = edited.battingStyle;
        player.battingAverage = edited.battingAverage;
        player.bowlingStyle = edited.bowlingStyle;
        player.bowlingAverage = edited.bowlingAverage;
        files[0].write(q, player);
    });
}

// Answering No returns ok just as a successful save does, so the caller goes on to its next
// question in both cases. The slot number changed below is only in the copy in memory until Y is
// given.
Status savePlayerIfWanted(App& app, std::string_view fileName, int q, PlayerRecord& player) {
    clearRows(app, 24, 25);
    writeAt(app, 24, 20, "Press Y to Save or N to Cancel ");
    // fiftyover empties the slot of a player saved without a name.
    if (!app.isFivedays() && trimRight(player.name).empty()) player.slotNumber = kEmptiedSlot;
    if (askYesNo(app) != 1) return Status::ok();
    return saveEditedFields(app.workspace, fileName, q, player);
}

// Either answer of fivedays once led back to the list; No leaves, as in fiftyover.
Next askToEditOthers(App& app) {
    const int first = app.isFivedays() ? 23 : 24;
    clearRows(app, first, first + 1);
    writeAt(app, 24, 21, "Edit other players in this team ");
    return askYesNo(app) == 1 ? Next::kShowList : Next::kLeave;
}

Next editPlayer(App& app, std::string_view fileName, int q) {
    PlayerRecord player;
    Status status = readRecord(app.workspace, fileName, q, player);
    if (!status.isOk()) return reportAnd(app, status, Next::kShowList);
    // Without this, whatever name, styles and averages remain in an emptied slot would appear in
    // the form as if they belonged to a player.
    if (!isPlayerInSlot(player, q)) blankEmptySlot(player, q);
    drawPlayerForm(app, player, q);
    const EditEnd end = editPlayerFields(app, player);
    fillMissingStyles(player);
    // ESC skips the save, so the changes and the filled-in styles are dropped with the local
    // record. It leaves the editor in fivedays and returns to the list in fiftyover.
    if (end == EditEnd::kEscape) return app.isFivedays() ? Next::kLeave : Next::kShowList;
    status = savePlayerIfWanted(app, fileName, q, player);
    if (!status.isOk()) return reportAnd(app, status, Next::kShowList);
    return askToEditOthers(app);
}

// Returns to the list whether or not the rename succeeds; a failure is reported first.
Next renameTeam(App& app, std::string_view fileName) {
    const int row = app.isFivedays() ? 23 : 20;
    if (app.isFivedays()) {
        clearRows(app, 21, 25);
    } else {
        clearRows(app, 19, 23);
    }
    PlayerRecord team;
    Status status = readRecord(app.workspace, fileName, kTeamRecord, team);
    if (!status.isOk()) return reportAnd(app, status, Next::kShowList);
    writeAt(app, row, 10, "Team Name: ");
    const std::string name = lineEdit(app, row, 25, 21, trimRight(team.name)).text;
    const std::string names[] = {std::string(fileName)};
    status = updateTogether(app.workspace, names, [name](std::span<TeamFile> files) {
        // The team record is read again within the update and only its name replaced, so the
        // played, won and lost figures stay as stored.
        PlayerRecord stored = files[0].read(kTeamRecord);
        stored.name = name.substr(0, kNameWidth);
        files[0].write(kTeamRecord, stored);
    });
    if (!status.isOk()) reportFailure(app, status);
    return Next::kShowList;
}

Next runEditorStep(App& app, std::string_view fileName) {
    Status status = drawTeamList(app, fileName);
    // A list that cannot be drawn has to end the editor: going back to the list would try the same
    // file again and could repeat the failure without end.
    if (!status.isOk()) return reportAnd(app, status, Next::kLeave);
    const Choice choice = askChoice(app);
    switch (choice.kind) {
        case Choice::Kind::kLeave:
            return Next::kLeave;
        case Choice::Kind::kDelete:
            deleteTeam(app, fileName);
            // Leaves even when the user declines the deletion, since deleteTeam does not tell
            // whether the file is still there.
            return Next::kLeave;
        case Choice::Kind::kEdit:
            break;
    }
    if (choice.q == kTeamNameChoice) return renameTeam(app, fileName);
    if (choice.q == kBattingOrderChoice) {
        editBattingOrder(app, fileName);
        return Next::kShowList;
    }
    return editPlayer(app, fileName, choice.q);
}

}  // namespace

void editTeam(App& app) {
    app.screen.clear();
    writeAt(app, 1, 1, "TEAM EDITOR");
    const PickedCode picked = pickTeam(app);
    if (picked.escaped) return;
    const std::string fileName = teamFileName(app.program, picked.code);
    // The body is empty because each step does its whole work in the condition. The file name
    // stays the same throughout, as a rename changes only the name inside the file.
    while (runEditorStep(app, fileName) == Next::kShowList) {
    }
}

}  // namespace tv
