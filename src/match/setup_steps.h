#pragma once

#include <string>
#include <string_view>

#include "console/app.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "platform/clock.h"
#include "platform/workspace.h"
#include "teams/team_picker.h"

namespace tv {

// Shown on row 23 when a picked team cannot field eleven players with names, as a team file
// left part-made by an interrupted creation, and then the team is asked for again.
// A venue is typed in at most fifteen characters.
inline constexpr int kVenueWidth = 15;
inline constexpr std::string_view kTooFewPlayers = "That team has fewer than eleven players";

// True unless the file reads and one of records 1-11 holds no player with a name: a record
// that does not name its own slot, or a name that is blank or holds a control byte (the zeros
// of a record never written). A file that cannot be read is left to the loader to report.
bool elevenCanPlay(const Workspace& workspace, std::string_view fileName);

// Why the team of this file cannot play a match, in the one line the setup shows on row 23
// before it asks again: fewer than eleven players (kTooFewPlayers), or a file the match's end
// could not rewrite (checkRewritable). Empty when the team can play.
std::string whyTeamCannotPlay(const Workspace& workspace, std::string_view fileName);

// Waits for one of the keys of `choices`, upper or lower case; returns it in lower case.
char waitForChoice(App& app, std::string_view choices);

// The two names in capitals with `versus` between them, and " at " and the venue as typed
// when a venue was given: the match line of the screens (" VS ") and of a Test's header.
std::string matchLine(const MatchState& match, std::string_view versus);

// The date of the transcript header: month, day and year, "06-15-1996".
std::string headerDate(const Date& date);

// The steps both match setups take, from the control question to the transcript header. Each
// works on the match model and the screen; the setups run them in their own order, and the
// steps branch where the two programs differ: the one-day setup pauses for the line-ups and
// the toss only when not in fast mode, and it has no home side and no days.
class SetupSteps {
  public:
    SetupSteps(App& app, MatchState& match) : app_(app), m_(match) {}

    // Row 12: whether the user plays team 1 (`userControl`); the screen is then cleared.
    void askControl();
    // The two team pickers with their refusals (the same team twice, a team that cannot play)
    // and the loading of both sheets; false when the user left with ESC or a team
    // could not be loaded. `teamFileName1` and `teamFileName2` name the chosen files.
    bool chooseTeamOne();
    bool chooseTeamTwo();
    // Two files of the same team would mix up the sides in every comparison of the match:
    // false, after the two messages and a key.
    bool teamsAreDistinct();
    // The two sides on `namesRow` and the venue read two rows below; false after ESC.
    bool askVenue(int namesRow);
    // The pitch menu from `row`, the choice (choosePitch) and the pitch's description; returns
    // the key chosen.
    char askPitch(int row);
    // The pitch of a menu key, '1' to '4' (4 draws at random).
    void choosePitch(char key);
    // A setup given whole: both sides' sheets, their names and codes, the control and the venue,
    // as the control question, the pickers and the venue field leave them.
    Status loadSides(const MatchSetup& setup);
    // Team 1's eleven (always in a Test, in a one-day match when the user plays or play is
    // not fast) with the user's chance to change the batting order, then team 2's.
    void showLineUps();
    // The call, the coin and the choice of innings: `tossResult`, `tossText` and
    // `firstBattingTeam`. The screen is cleared at the end.
    void toss();
    // The match line on row 4 and the toss text on row 7.
    void showMatchLineAndToss();
    // score.txt written afresh with the match header, and comm.txt replaced by a copy of it.
    // REQUIRES: neither transcript is held open (Transcript::close).
    void writeTranscriptHeader(std::string_view scoreFile, std::string_view commentaryFile);

    std::string matchLine(std::string_view versus) const { return tv::matchLine(m_, versus); }
    // Writes the text and ends the line, on a screen.
    void line(std::string_view text);
    void newLine();
    bool shown() const { return app_.showsScreen(); }
    // Loads the sheet of side 1 or 2 and its team's name and code; false after a failure, which
    // is reported.
    bool loadTeam(int side, std::string_view fileName);
    // Pauses only where the program pauses at the toss: always in a Test, in a one-day match
    // when play is not fast.
    bool pausesAtToss() const;

  private:
    PickedCode pickOpponent(std::string_view title);
    void refusePick(std::string_view title, std::string_view reason);
    void offerBattingOrder();
    void changeBattingOrder();
    std::string callToss();
    bool teamOneChoosesToBat(bool teamOneWon);
    void writePitchDescription();
    void checkTeamFile(std::string_view fileName);
    void writeHighlighted(std::string_view text);
    void waitAndEcho();

    App& app_;
    MatchState& m_;
    std::string pickedCode1_;
};

}  // namespace tv
