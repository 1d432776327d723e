#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"
#include "teams/player_record.h"

namespace tv {

// The figure a record is decided on; the second part breaks ties: the not-out mark of the
// highest score, the runs of the best bowling.
struct RecordFigure {
    double value = 0;
    double tieBreak = 0;
};

// One record as it stands: its figure and its holders, "name CODE" joined by ", ".
struct HeldRecord {
    RecordFigure figure;
    std::string holders;
};

// The best individual figures over every team of the all-teams view. A player who beats a
// record takes it alone; one who equals it joins its holders.
class RecordBook {
  public:
    explicit RecordBook(Program program);

    // Counts a listed player of the team with this code towards every record he qualifies for.
    void consider(const PlayerRecord& player, std::string_view teamCode);

    // "BEST INDIVIDUAL PERFORMANCES" on a cleared screen, the batting records first.
    void writePage(App& app) const;

  private:
    Program program_;
    std::vector<HeldRecord> records_;
};

}  // namespace tv
