#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/app.h"
#include "match/match_state.h"
#include "platform/drawn_parts.h"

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

// True when no text of the frame is long enough to run past the end of its row, so that a
// drawing of the board writes on the top six rows only.
bool frameStaysOnItsRows(const App& app, const MatchState& match);
// The author's name and the sides' names, the inputs of the title box and the sides in the
// centre, added to the part of `shown` being gathered.
void addLastingFrameInputs(DrawnParts& shown, const App& app, const MatchState& match);
// The colours and the cursor as finishScoreboard leaves them, for a board drawn in parts.
void leaveShownBoard(App& app);

// Right-aligned in `width` columns; a longer text is written in full.
std::string rightAligned(std::string_view text, std::size_t width);
// The same, written at the cursor.
void writeRightAligned(App& app, std::string_view text, std::size_t width);

}  // namespace tv
