#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// The frame both scoreboards share on the top six rows of the match screen: the score panel on
// yellow-on-blue from column 60, the sides centred on the fifteen columns from column 35, and
// the title box redrawn at the left.

inline constexpr int kScorePanelColumn = 60;
inline constexpr int kScorePanelTextColumn = 62;

// A side code of one or two characters is padded with blanks to three; the padding stays.
void padTeamCodes(MatchState& match);

// The cursor to the top left, the panel colours, and panel rows 1-5 blanked. The panel colours
// stay set for the caller to write in.
void beginScorePanel(App& app);
// Sixteen blanks from column 60 in the current colours.
void blankPanelRow(App& app, int row);
// Brings `oversText` up to date with the balls of the innings.
void updateOversText(MatchState& match);
// Writes "Overs" and `oversText`, right-aligned in seven columns, at column 62 of the row.
void writeOversLine(App& app, const MatchState& match, int row);

// The column a text of `length` characters starts at when centred on the fifteen columns from
// column 35, halves to the even column.
int centreColumnFor(std::size_t length);
void writeInCentre(App& app, int row, std::string_view text);
// The text in capitals, centred as writeInCentre centres it.
void writeCapitalsInCentre(App& app, int row, std::string_view text);
// Team 1 on row 2 and team 2 on row 4, in capitals and centred, "VS" between them.
void writeSidesInCentre(App& app, const MatchState& match);

// Normal colours again and the title box redrawn from row 1; the cursor ends at the start of
// row 7.
void finishScoreboard(App& app);

// The inputs both scoreboards draw from, gathered into `shown`: the author's name, the sides'
// names and codes, and the score of the innings. The overs text is the balls' own, brought up
// to date before.
void gatherFrameInputs(DrawnRows& shown, const App& app, const MatchState& match);
// True when no text of the frame is long enough to run past the end of its row, so that a
// drawing of the board writes on the top six rows only.
bool frameStaysOnItsRows(const App& app, const MatchState& match);
// The colours and the cursor as finishScoreboard leaves them, for a board that already stands.
void leaveShownBoard(App& app);
// After a board drawn in the order that lets its texts run on: neither drawing is remembered.
void forgetShownBoard(App& app);

// The parts of a board that stand through an innings: the centre's rows from `firstRow` to 5,
// drawn by `drawCentre`, and then the title box. They are drawn unless they already stand as
// the inputs gathered into `scoreboardFrameShown` would draw them. `apart`: no text of the
// centre reaches the panel, so that no other part of the board writes the cells they write.
using CentreDrawing = void (*)(App&, const MatchState&);
void drawLastingParts(App& app, const MatchState& match, int firstRow, bool apart,
                      CentreDrawing drawCentre);
// The author's name and the sides' names, gathered into `shown` as lasting inputs.
void gatherLastingFrameInputs(DrawnRows& shown, const App& app, const MatchState& match);

// Right-aligned in `width` columns; a longer text is written in full.
std::string rightAligned(std::string_view text, std::size_t width);
// The same, written at the cursor.
void writeRightAligned(App& app, std::string_view text, std::size_t width);

}  // namespace tv
