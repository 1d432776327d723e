/*
 * Fills a match with two fixed sides whose players differ only in name, so a test can start from
 * known team sheets without reading team files. Only the names, codes and sheets are set; the rest
 * of the match stays as the caller left it.
 */
#pragma once

#include <array>
#include <cstddef>

#include "console/text_forms.h"
#include "match/match_state.h"

namespace tv::testing {

// Eleven right-handed batsmen averaging 30 who bowl right-arm medium at 40.
inline TeamSheet sheetOf(const char* teamName, const char* code,
                         const std::array<const char*, 11>& names) {
    TeamSheet sheet{teamName, code, {}};
    // Players are numbered from 1 while the names count from 0: "Tom Hardwick", names[0], becomes
    // players[1], and "Lou Platt", names[10], becomes players[11]. Slot 0 keeps its empty initial
    // value.
    for (std::size_t i = 1; i <= 11; ++i) {
        sheet.players[i] =
            TeamSheetEntry{fixedWidth(names[i - 1], 20), fixedWidth("Right Handed Batsman", 20), 30,
                           fixedWidth("Right Arm Medium", 22), 40};
    }
    return sheet;
}

// Grimsby (team 1) against Ashford (team 2): their names, codes and team sheets.
inline void grimsbyAgainstAshford(MatchState& match) {
    match.team1Name = "Grimsby";
    match.team1Code = "GRM";
    match.team2Name = "Ashford";
    match.team2Code = "ASH";
    // The sheet carries its own copy of the name and code set above, so a change to either must be
    // made in both places.
    match.teamSheet1 =
        sheetOf("Grimsby", "GRM",
                {"Tom Hardwick", "Sam Quillford", "Jon Pemberthwaite", "Ed Smith", "Al Tolliver",
                 "Bo Grange", "Cy Marsh", "Di Fenwick", "Ian Brook", "Kit Rowe", "Lou Platt"});
    // Ray Smith shares a surname with Ed Smith, number 4 of Grimsby, so a surname alone does not
    // identify a player in this match.
    match.teamSheet2 =
        sheetOf("Ashford", "ASH",
                {"Ray Smith", "Guy Thorne", "Ned Ashby", "Olly Vance", "Pat Quarles", "Rob Yates",
                 "Stu Keel", "Tim Oakes", "Vic Lunn", "Wes Dodd", "Zak Frome"});
}

}  // namespace tv::testing
