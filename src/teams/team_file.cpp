/*
 * Treats a team file as a run of fixed-length records in a byte string, decoded when read and
 * encoded when written. TeamFile changes only its copy in memory; the bytes reach the disk through
 * commit, or through updateTogether for several files at once. Both refuse to replace an existing
 * file that lacks the marker or is too long. Opening a file does not check the marker, so a reader
 * that cares must call hasMarker itself.
 */
#include "teams/team_file.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "console/text_forms.h"
#include "platform/file_steps.h"

namespace tv {

namespace {

bool isRecordNumber(int n) {
    return n >= 1 && n <= kTeamFileRecords;
}

// Record 1 starts at byte 0 and record 20 at 19 * kRecordLength. n must be at least 1, as a
// negative result would wrap to a huge offset.
std::size_t recordOffset(int n) {
    return static_cast<std::size_t>(n - 1) * kRecordLength;
}

PlayerRecord recordAt(std::string_view bytes, int n) {
    std::array<std::uint8_t, kRecordFields> fields{};
    std::size_t offset = recordOffset(n);
    // Bytes the file does not have stay zero, so a short file reads as empty records and a record
    // cut off in the middle keeps what is there. The test also keeps substr from throwing on an
    // offset past the end.
    if (offset < bytes.size()) {
        std::string_view present = bytes.substr(offset, kRecordFields);
        std::copy(present.begin(), present.end(), fields.begin());
    }
    return decodeRecord(fields);
}

bool hasMarker(std::string_view bytes) {
    return trimRight(recordAt(bytes, kMarkerRecord).name) == kMarkerName;
}

// Names that cannot be a team file of the program, decided without the disk.
bool isRefusedAtOnce(Program program, std::string_view fileName) {
    if (program == Program::kFivedays) {
        return fileName.empty() || equalsIgnoringCase(fileName, ".stc");
    }
    // ".src" alone has four characters, so five is the shortest name with a code, as in "A.src".
    return fileName.size() < 5;
}

// `bytes` receives the beginning at most, while `size` tells the length of the whole file, which
// is how a longer one is noticed.
Status readTeamFileStart(const Workspace& workspace, std::string_view fileName, std::string& bytes,
                         std::uintmax_t& size) {
    // No reader needs more of a file than a team file's longest, however long it is.
    return workspace.readStart(fileName, kLongestTeamFile, bytes, size);
}

// Bytes past the twentieth record, which a rewrite of the twenty would lose.
bool isLongerThanTeamFile(std::uintmax_t size) {
    return size > kLongestTeamFile;
}

// A file that does not carry the marker, or holds more than twenty records, which a rewrite of
// the twenty would lose; `start` is the beginning of the file and `size` its length.
Status checkContentReplaceable(const std::string& fileName, std::string_view start,
                               std::uintmax_t size) {
    if (!hasMarker(start)) {
        return Status::corrupt("Not a team file, left as it is: " + fileName);
    }
    if (isLongerThanTeamFile(size)) {
        return Status::corrupt("Too long for a team file, left as it is: " + fileName);
    }
    return Status::ok();
}

// A file of that name exists and may not be rewritten.
Status checkReplaceable(const Workspace& workspace, const std::string& fileName) {
    std::string existing;
    std::uintmax_t size = 0;
    Status status = readTeamFileStart(workspace, fileName, existing, size);
    // A missing file has nothing to lose, which is what lets commit create new files.
    if (status.code() == Status::Code::kNotFound) return Status::ok();
    if (!status.isOk()) return status;
    return checkContentReplaceable(fileName, existing, size);
}

}  // namespace

// Only the code is put in capitals: "aus" gives "AUS.stc" in fivedays and "AUS.src" otherwise.
std::string teamFileName(Program program, std::string_view code) {
    return upperCase(code) + (program == Program::kFivedays ? ".stc" : ".src");
}

Status TeamFile::open(const Workspace& workspace, std::string_view fileName, TeamFile& out) {
    std::string bytes;
    std::uintmax_t size = 0;
    Status status = readTeamFileStart(workspace, fileName, bytes, size);
    // `out` is assigned only after a successful read, so a failure leaves it as it was.
    if (!status.isOk()) return status;
    out.fileName_ = std::string(fileName);
    out.bytes_ = std::move(bytes);
    return Status::ok();
}

// Starts with no bytes at all: every record reads as zeros until write makes the string long
// enough.
TeamFile TeamFile::create(std::string fileName) {
    TeamFile file;
    file.fileName_ = std::move(fileName);
    return file;
}

TeamFile TeamFile::fromBytes(std::string fileName, std::string bytes) {
    TeamFile file;
    file.fileName_ = std::move(fileName);
    file.bytes_ = std::move(bytes);
    return file;
}

PlayerRecord TeamFile::read(int n) const {
    assert(isRecordNumber(n));
    // Where assert is compiled out, a number out of range gives an empty record here, and write
    // ignores it.
    if (!isRecordNumber(n)) return PlayerRecord{};
    return recordAt(bytes_, n);
}

void TeamFile::write(int n, const PlayerRecord& record) {
    assert(isRecordNumber(n));
    if (!isRecordNumber(n)) return;
    std::size_t offset = recordOffset(n);
    // Only ever lengthens the bytes, filling any gap with zeros; writing record 20 into a new file
    // leaves records 1 to 19 zero. The last record needs just its fields, not the full record
    // length.
    if (bytes_.size() < offset + kRecordFields) bytes_.resize(offset + kRecordFields, '\0');
    auto fields = encodeRecord(record);
    std::copy(fields.begin(), fields.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool TeamFile::hasMarker() const {
    // The qualifier is needed because the plain name would find this member, which takes no
    // argument.
    return tv::hasMarker(bytes_);
}

// Judges the file now on disk under this name, not the bytes held here.
Status TeamFile::checkCommit(const Workspace& workspace) const {
    if (!Workspace::isPlainName(fileName_)) {
        return notPlainName(fileName_);
    }
    return checkReplaceable(workspace, fileName_);
}

Status TeamFile::commit(Workspace& workspace) {
    Status status = checkCommit(workspace);
    if (!status.isOk()) return status;
    return workspace.writeFileAtomic(fileName_, bytes_);
}

// Unlike checkReplaceable, this treats a missing file as a failure, and it does not look at the
// marker.
Status checkRewritable(const Workspace& workspace, std::string_view fileName) {
    if (!Workspace::isPlainName(fileName)) {
        return notPlainName(fileName);
    }
    const std::optional<std::string> stored = workspace.find(fileName);
    if (!stored) return Status::notFound(std::string(fileName) + " is missing");
    std::string start;
    std::uintmax_t size = 0;
    // Asks for zero bytes because only the length is wanted.
    if (Status status = workspace.readStart(*stored, 0, start, size); !status.isOk()) return status;
    if (isLongerThanTeamFile(size)) return Status::corrupt(*stored + " is longer than a team file");
    if (workspace.isReadOnly(*stored)) return Status::ioError(*stored + " is read-only");
    return Status::ok();
}

Status updateTogether(Workspace& workspace, std::span<const std::string> fileNames,
                      TeamFilesChange change) {
    // The update keeps its own copy of the names, used for messages and for the TeamFile objects.
    std::vector<std::string> names(fileNames.begin(), fileNames.end());
    auto update = [names, change = std::move(change)](std::span<std::string> contents) {
        std::vector<TeamFile> files;
        // Every file is checked before `change` runs, so one refused file means none is changed.
        // `change` receives the files in the order of `fileNames`.
        for (std::size_t i = 0; i < names.size(); ++i) {
            Status status = checkContentReplaceable(names[i], contents[i], contents[i].size());
            if (!status.isOk()) return status;
            files.push_back(TeamFile::fromBytes(names[i], std::move(contents[i])));
        }
        change(files);
        // The bytes were moved out above, so they must be put back for the workspace to store.
        for (std::size_t i = 0; i < names.size(); ++i)
            contents[i] = files[i].bytes();
        return Status::ok();
    };
    // A file longer than a team file reads one byte longer, and its check refuses it.
    return workspace.updateFiles(fileNames, std::move(update), kLongestTeamFile);
}

Status readRecord(const Workspace& workspace, std::string_view fileName, int n, PlayerRecord& out) {
    TeamFile file;
    Status status = TeamFile::open(workspace, fileName, file);
    if (!status.isOk()) return status;
    out = file.read(n);
    return Status::ok();
}

// Creates the file if it is missing. For a new file built up by separate calls the marker has to
// come first, because every later commit refuses an existing file without it.
Status writeRecord(Workspace& workspace, std::string_view fileName, int n,
                   const PlayerRecord& record) {
    TeamFile file;
    Status status = TeamFile::open(workspace, fileName, file);
    if (status.code() == Status::Code::kNotFound) {
        file = TeamFile::create(std::string(fileName));
    } else if (!status.isOk()) {
        return status;
    }
    file.write(n, record);
    return file.commit(workspace);
}

Status writeMarker(Workspace& workspace, std::string_view fileName) {
    return writeRecord(workspace, fileName, kMarkerRecord, markerRecord());
}

bool isValidTeamFile(const Workspace& workspace, Program program, std::string_view fileName) {
    if (isRefusedAtOnce(program, fileName) || !Workspace::isPlainName(fileName)) return false;
    std::string bytes;
    std::uintmax_t size = 0;
    // A file that cannot be read counts as not valid, with no reason given to the caller.
    if (!readTeamFileStart(workspace, fileName, bytes, size).isOk()) return false;
    return hasMarker(bytes);
}

Status loadTeamSheet(const Workspace& workspace, std::string_view fileName, TeamSheet& sheet) {
    TeamFile file;
    Status status = TeamFile::open(workspace, fileName, file);
    if (!status.isOk()) return status;
    PlayerRecord team = file.read(kTeamRecord);
    sheet.teamName = std::string(teamName(team));
    sheet.teamCode = std::string(teamCode(team));
    // Entries are numbered like the records, from 1, so players[0] is left alone; slots after the
    // eleventh are not loaded.
    for (int n = 1; n <= kPlayingEleven; ++n) {
        PlayerRecord player = file.read(n);
        sheet.players[n] = TeamSheetEntry{
            .name = player.name,
            .batType = player.battingStyle,
            .battingAverage = player.battingAverage,
            .bowlType = player.bowlingStyle,
            .bowlingAverage = player.bowlingAverage,
        };
    }
    return Status::ok();
}

}  // namespace tv
