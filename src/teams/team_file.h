#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "console/app.h"
#include "platform/status.h"
#include "platform/workspace.h"
#include "teams/player_record.h"
#include "teams/team_sheet.h"

namespace tv {

// The lengths of a sound team file: the programs write up to the fields of record 20, and a
// writer that pads the last record makes it the whole twenty records.
inline constexpr std::size_t kShortestTeamFile =
    static_cast<std::size_t>(kTeamFileRecords - 1) * kRecordLength + kRecordFields;
inline constexpr std::size_t kLongestTeamFile =
    static_cast<std::size_t>(kTeamFileRecords) * kRecordLength;

// The file name of a team: the code in upper case and the program's extension.
std::string teamFileName(Program program, std::string_view code);

// A team file's twenty records held in memory. Records are read and written by number (1-20);
// nothing reaches the disk until commit, which replaces the file in one atomic step, so an
// operation that changes several records never leaves a file half written. Only the twenty
// records are ever read from the disk, however long the file is.
//
// A commit never replaces an existing file that is not a team file (its marker does not match)
// nor one longer than twenty records: it answers Status::corrupt and leaves the file alone, and
// a new team has to take another code.
class TeamFile {
  public:
    // Reads the twenty records (all of a shorter file). NotFound when it does not exist,
    // InvalidName when the name is not a plain name of the directory.
    static Status open(const Workspace& workspace, std::string_view fileName, TeamFile& out);
    // An empty file of that name, to be filled and committed.
    static TeamFile create(std::string fileName);
    // The file of that name holding these bytes, as a read of it gave them.
    static TeamFile fromBytes(std::string fileName, std::string bytes);

    // Record n (1-20); any part beyond the end of the file reads as zeros.
    PlayerRecord read(int n) const;
    // Stores the 116 field bytes of record n at (n - 1) * 128. Bytes that lie between the old end
    // and the record are zero-filled; the file never gets shorter, and the last record is not
    // padded to a full 128 bytes.
    void write(int n, const PlayerRecord& record);
    Status commit(Workspace& workspace);
    // Whether commit may replace what stands on the disk under this file's name.
    Status checkCommit(const Workspace& workspace) const;

    // Record 19 carries the marker of the programs' own team files.
    bool hasMarker() const;
    std::size_t size() const { return bytes_.size(); }
    std::string_view bytes() const { return bytes_; }
    const std::string& fileName() const { return fileName_; }

  private:
    std::string fileName_;
    std::string bytes_;
};

// A change of team files' records, made on the files as they stand.
using TeamFilesChange = std::function<void(std::span<TeamFile> files)>;

// Changes the team files from what they hold at this moment, as one change under the
// directory's lock (Workspace::updateFiles), so that what other programs commit meanwhile is
// never lost: `change` gets the files as they stand, in the order named. It may be run again on
// what the files hold when a headless run commits them, so it keeps copies of what it needs. A
// file that is missing, is not a team file or is longer than one refuses the whole change.
Status updateTogether(Workspace& workspace, std::span<const std::string> fileNames,
                      TeamFilesChange change);

// Whether a match may be played with this team file: the match's end rewrites it, so the file
// must be one that a commit can replace and keep whole. NotFound when it is missing; otherwise
// the message names the file (its stored spelling) and says "is read-only" (as the commits
// judge it, Workspace::isReadOnly) or "is longer than a team file" (the rewrite would lose the
// bytes past the twentieth record).
Status checkRewritable(const Workspace& workspace, std::string_view fileName);

// One record read or written through a whole-file open and commit.
Status readRecord(const Workspace& workspace, std::string_view fileName, int n, PlayerRecord& out);
// Creates the file when it is missing.
Status writeRecord(Workspace& workspace, std::string_view fileName, int n,
                   const PlayerRecord& record);
// Writes the marker record 19.
Status writeMarker(Workspace& workspace, std::string_view fileName);

// True when the file exists and record 19 carries the marker. Names that cannot be a team file
// of the program are refused without looking at the disk; no file is ever created by the check.
bool isValidTeamFile(const Workspace& workspace, Program program, std::string_view fileName);

// Fills the sheet from record 20 (team name and code) and records 1-11 (the eleven); the match
// figures of every entry start at 0.
Status loadTeamSheet(const Workspace& workspace, std::string_view fileName, TeamSheet& sheet);

}  // namespace tv
