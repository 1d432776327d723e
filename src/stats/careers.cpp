#include "stats/careers.h"

// Placeholder until this piece is written; every caller links against it meanwhile.
namespace tv {

Status countMatchStart(Workspace&, std::string_view, std::string_view) {
    return Status::ok();
}
Status updateCareers(Workspace&, Program, const MatchState&, std::string_view, std::string_view,
                     std::string_view) {
    return Status::ok();
}

}  // namespace tv
