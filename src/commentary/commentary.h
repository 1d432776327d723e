#pragma once

#include "commentary/transcript.h"
#include "console/app.h"
#include "match/match_state.h"

namespace tv {

// Describes an event of the match (events::kDelivery, a dismissal, events::kEndOfOver or a
// milestone) on rows 17-18 and in comm.txt.
void commentOnEvent(App& app, MatchState& match, Transcripts& transcripts, int event);
// Before the ball's runs are booked: the milestones the striker reaches with them, each told
// by commentOnEvent in the program's order. Only runs off his own bat count.
void commentOnMilestones(App& app, MatchState& match, Transcripts& transcripts);
// Ends the ball line a call left open for a delivery or dismissal that never came (a chase
// won by a no ball, a quit): the innings closes with every line finished.
void finishOpenBallLine(MatchState& match, Transcript& out);
// The close of play of `day` in comm.txt: an empty line, "END OF DAY" and the time.
void writeEndOfDayLines(Transcript& out, int day, const std::string& time);

}  // namespace tv
