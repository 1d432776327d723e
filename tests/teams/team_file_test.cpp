/*
 * Checks how team files are created, read, changed, validated and protected on disk. A TeamFile is
 * built or opened in memory, changed record by record and stored by commit, while readRecord,
 * writeRecord and writeMarker do a whole round trip in one call. Records 1 to 18 are players, 19
 * is the marker that identifies a team file and 20 is the team itself. Each test works in its own
 * scratch directory, plants raw bytes there when it needs a damaged file, and compares bytes or
 * status codes afterwards. Many tests also check that a refused operation leaves the directory as
 * it was.
 */
#include "teams/team_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "large_file.h"
#include "platform/workspace.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The team record shares the player layout: the team's name sits in the name field and its code in
// battingStyle.
PlayerRecord teamRecord(std::string name, std::string code) {
    PlayerRecord team;
    team.name = std::move(name);
    team.battingStyle = std::move(code);
    return team;
}

// Makes the values depend on n, so a record read from the wrong place shows up. Player 4 is
// left-handed with averages 24 and 34; player 7 is the keeper with averages 27 and 99.
PlayerRecord player(int n) {
    PlayerRecord p;
    p.slotNumber = static_cast<std::int16_t>(n);
    p.name = "Player " + std::to_string(n);
    p.battingStyle = n % 2 ? "Right Handed Batsman" : "Left Handed Batsman";
    p.battingAverage = static_cast<std::int16_t>(20 + n);
    p.bowlingStyle = n == 7 ? "Keeper" : "Right Arm Off Spin";
    p.bowlingAverage = static_cast<std::int16_t>(n == 7 ? 99 : 30 + n);
    return p;
}

std::string fieldsOf(const PlayerRecord& record) {
    auto fields = encodeRecord(record);
    return std::string(fields.begin(), fields.end());
}

// A file whose record 19 holds `nameField` byte for byte at the marker's place, zeros elsewhere.
std::string fileWithMarkerField(std::string_view nameField) {
    // Ends right after the fields of record 19, so the file has no record 20. With records of 128
    // bytes and 116 bytes of fields that is 18 * 128 + 116 = 2420 bytes.
    std::string bytes(18 * kRecordLength + kRecordFields, '\0');
    // The name starts two bytes into the record, after the slot number. A longer nameField runs on
    // into the batting style.
    bytes.replace(18 * kRecordLength + 2, nameField.size(), nameField);
    return bytes;
}

class TeamFileTest : public ::testing::Test {
  protected:
    void put(const std::string& name, std::string_view bytes) {
        // Writes past the Workspace, so content that it would refuse can be planted. The temporary
        // stream closes at the end of the statement, and the bytes are on file before the test
        // goes on.
        std::ofstream(directory.path() / name, std::ios::binary) << bytes;
    }

    std::string contentOf(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(workspace.readFile(name, bytes).isOk()) << name;
        return bytes;
    }

    // The directory iterator promises no order, so a comparison with a list of several names would
    // need sorting first.
    std::vector<std::string> filesInDirectory() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // A team written in creation order: record 20, the marker, then the eighteen players.
    Status createTeam(const std::string& fileName, const std::string& teamName = "England") {
        TeamFile file = TeamFile::create(fileName);
        // Writing record 20 first gives the file its full size at once; the later writes fill in
        // the gap before it.
        file.write(kTeamRecord, teamRecord(teamName, "ENG"));
        file.write(kMarkerRecord, markerRecord());
        for (int n = 1; n <= kPlayerSlots; ++n)
            file.write(n, player(n));
        return file.commit(workspace);
    }

    // Has to be declared before workspace, which is initialised from its path.
    ScratchDirectory directory;
    Workspace workspace{directory.path()};
};

TEST_F(TeamFileTest, TeamFileNameIsUpperCaseCodeWithTheProgramsExtension) {
    EXPECT_EQ(teamFileName(Program::kFivedays, "eng"), "ENG.stc");
    EXPECT_EQ(teamFileName(Program::kFiftyover, "Nz"), "NZ.src");
}

TEST_F(TeamFileTest, CreatedFileIs2548BytesAndRecord20ReadsBackInFull) {
    // This name is exactly 20 characters long and fills its field, so a cut or shifted name would
    // be noticed.
    PlayerRecord team = teamRecord("England XI Touring S", "ENG");
    teamMatches(team) = 10;
    team.bestRuns = -2;  // the record's last two bytes
    TeamFile file = TeamFile::create("ENG.stc");
    file.write(kTeamRecord, team);
    // The last record is stored without its padding: 19 * 128 + 116 = 2548 bytes.
    EXPECT_EQ(file.size(), 2548u);
    file.write(kMarkerRecord, markerRecord());
    for (int n = 1; n <= kPlayerSlots; ++n)
        file.write(n, player(n));
    ASSERT_TRUE(file.commit(workspace).isOk());

    const std::string bytes = contentOf("ENG.stc");
    ASSERT_EQ(bytes.size(), 2548u);
    const auto expected = encodeRecord(team);
    EXPECT_EQ(bytes.substr(19 * kRecordLength), std::string(expected.begin(), expected.end()));
    PlayerRecord back;
    ASSERT_TRUE(readRecord(workspace, "ENG.stc", kTeamRecord, back).isOk());
    // Compares with the decoded bytes and not with team, because a text read back has its full
    // field width while the code in team is still the short "ENG".
    EXPECT_EQ(back, decodeRecord(expected));
    EXPECT_EQ(back.bestRuns, -2);
}

TEST_F(TeamFileTest, WritingPastTheEndZeroFillsTheGap) {
    TeamFile file = TeamFile::create("GAP.stc");
    file.write(3, player(3));
    // Two whole records and the fields of the third: 2 * 128 + 116 = 372 bytes.
    ASSERT_EQ(file.size(), 2u * kRecordLength + kRecordFields);
    ASSERT_TRUE(file.commit(workspace).isOk());
    const std::string bytes = contentOf("GAP.stc");
    EXPECT_EQ(bytes.substr(0, 2 * kRecordLength), std::string(2 * kRecordLength, '\0'));
    EXPECT_EQ(file.read(1), decodeRecord(std::array<std::uint8_t, kRecordFields>{}));
}

TEST_F(TeamFileTest, WritingARecordKeepsItsTailBytesAndNeverShortensTheFile) {
    // Fills the whole file with a byte that is neither zero nor a space, so an overwritten byte
    // outside the fields of record 1 becomes visible.
    std::string original(kTeamFileRecords * kRecordLength, '\x5A');
    // Without the marker the content would not count as a team file, and writeRecord refuses to
    // replace such a file.
    original.replace(18 * kRecordLength, kRecordFields, fieldsOf(markerRecord()));
    put("OLD.stc", original);

    ASSERT_TRUE(writeRecord(workspace, "OLD.stc", 1, player(1)).isOk());

    std::string expected = original;
    // Only the 116 field bytes may change. The 12 bytes between them and record 2 must keep their
    // old value.
    expected.replace(0, kRecordFields, fieldsOf(player(1)));
    EXPECT_EQ(contentOf("OLD.stc"), expected);
}

TEST_F(TeamFileTest, RecordBeyondTheEndReadsAsZeros) {
    ASSERT_TRUE(createTeam("ENG.stc").isOk());
    std::string bytes = contentOf("ENG.stc");
    // Cut record 20 just after its batting average: the rest of it reads as zeros.
    put("CUT.stc", bytes.substr(0, 19 * kRecordLength + 44));
    PlayerRecord team;
    ASSERT_TRUE(readRecord(workspace, "CUT.stc", kTeamRecord, team).isOk());
    EXPECT_EQ(trimRight(team.name), "England");
    EXPECT_EQ(team.bowlingStyle, std::string(kBowlingStyleWidth, '\0'));
    EXPECT_EQ(team.bestRuns, 0);

    // Five records are 640 bytes, while record 12 would start at byte 1408. Reading it still
    // succeeds and gives a record made of zeros.
    put("SHORT.stc", bytes.substr(0, 5 * kRecordLength));
    PlayerRecord past;
    ASSERT_TRUE(readRecord(workspace, "SHORT.stc", 12, past).isOk());
    EXPECT_EQ(fieldsOf(past), fieldsOf(decodeRecord(std::array<std::uint8_t, kRecordFields>{})));
    EXPECT_EQ(past.slotNumber, 0);
}

TEST_F(TeamFileTest, OpeningAMissingFileIsNotFoundAndCreatesNothing) {
    TeamFile file;
    EXPECT_EQ(TeamFile::open(workspace, "NONE.stc", file).code(), Status::Code::kNotFound);
    PlayerRecord record;
    EXPECT_EQ(readRecord(workspace, "NONE.stc", 1, record).code(), Status::Code::kNotFound);
    // An open that created the missing file would leave an entry here.
    EXPECT_TRUE(filesInDirectory().empty());
}

TEST_F(TeamFileTest, WriteRecordOnAMissingFileCreatesIt) {
    // The marker alone makes a valid team file: the eighteen player records before it are zeros
    // and record 20 is absent.
    ASSERT_TRUE(writeMarker(workspace, "NEW.stc").isOk());
    EXPECT_EQ(contentOf("NEW.stc").size(), 18u * kRecordLength + kRecordFields);
    EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, "NEW.stc"));
    ASSERT_TRUE(writeRecord(workspace, "NEW.stc", 4, player(4)).isOk());
    PlayerRecord back;
    ASSERT_TRUE(readRecord(workspace, "NEW.stc", 4, back).isOk());
    EXPECT_EQ(trimRight(back.name), "Player 4");
    EXPECT_TRUE(isValidTeamFile(workspace, Program::kFivedays, "NEW.stc"));
}

TEST_F(TeamFileTest, LowerCaseNameWritesTheStoredUpperCaseFile) {
    ASSERT_TRUE(createTeam("ENG.stc").isOk());
    // Player 9 goes into record 2, so the later read can tell the new content from player 2, who
    // was there before. On a case-sensitive file system a write under the name as typed would
    // leave a second file beside ENG.stc.
    ASSERT_TRUE(writeRecord(workspace, "eng.STC", 2, player(9)).isOk());
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"ENG.stc"});
    PlayerRecord back;
    ASSERT_TRUE(readRecord(workspace, "ENG.stc", 2, back).isOk());
    EXPECT_EQ(trimRight(back.name), "Player 9");
}

struct ValidityCase {
    // Also becomes the test's name, so it has to be unique and made of letters and digits.
    const char* label;
    Program program;
    const char* storedAs;  // nullptr: no file
    std::string content;
    // The name given to the check, which may differ from storedAs in case.
    const char* askedFor;
    bool valid;
};

// Keeps the failure messages readable: the file content is bytes.
void PrintTo(const ValidityCase& c, std::ostream* out) {
    *out << c.label;
}

// The five spaces fill the marker's name up to the 20 characters of its field.
std::string paddedMarker() {
    return std::string(kMarkerName) + "     ";
}

// TeamFileTest already derives from the plain test class, so the parameter is added through
// WithParamInterface.
class ValidityTest : public TeamFileTest, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(ValidityTest, AnswersAsTheNameAndMarkerDecide) {
    const ValidityCase& c = GetParam();
    if (c.storedAs != nullptr) put(c.storedAs, c.content);
    // Taken after the planting, so the comparison below shows what the check itself did to the
    // directory.
    const auto before = filesInDirectory();
    EXPECT_EQ(isValidTeamFile(workspace, c.program, c.askedFor), c.valid);
    EXPECT_EQ(filesInDirectory(), before) << "the check must leave the directory as it was";
}

constexpr Program kFive = Program::kFivedays;
constexpr Program kFifty = Program::kFiftyover;

// Two rules decide the answer. The name needs at least five characters, a one-letter code plus the
// extension, so ".STC" and "X.sr" fail although their files hold a good marker. The name field of
// record 19 must then match in case and in its trailing spaces, so zeros in place of the spaces
// fail. What follows the name is ignored. Eighteen records end at byte 2304, just where the marker
// would start.
INSTANTIATE_TEST_SUITE_P(
    TeamFileRules, ValidityTest,
    ::testing::Values(ValidityCase{"MarkerWithTrailingSpaces", kFive, "ENG.stc",
                                   fileWithMarkerField(paddedMarker()), "ENG.stc", true},
                      ValidityCase{"MarkerFollowedByZeros", kFifty, "ENG.src",
                                   fileWithMarkerField(kMarkerName), "ENG.src", false},
                      ValidityCase{"MarkerCaseDiffers", kFive, "ENG.stc",
                                   fileWithMarkerField("quenbradowick's     "), "ENG.stc", false},
                      ValidityCase{"MarkerStyleIsNotExamined", kFive, "ENG.stc",
                                   fileWithMarkerField(paddedMarker() + "not the style text!!"),
                                   "ENG.stc", true},
                      ValidityCase{"EmptyFile", kFive, "ENG.stc", "", "ENG.stc", false},
                      ValidityCase{"EighteenRecords", kFifty, "ENG.src",
                                   std::string(18 * kRecordLength, ' '), "ENG.src", false},
                      ValidityCase{"MissingFile", kFive, nullptr, "", "ENG.stc", false},
                      ValidityCase{"MissingFileOneDay", kFifty, nullptr, "", "X.src", false},
                      ValidityCase{"LowerCaseNameFindsUpperCaseFile", kFive, "ENG.stc",
                                   fileWithMarkerField(paddedMarker()), "eng.stc", true},
                      ValidityCase{"EmptyNameAtOnce", kFive, nullptr, "", "", false},
                      ValidityCase{"ExtensionAloneAtOnce", kFive, ".STC",
                                   fileWithMarkerField(paddedMarker()), ".STC", false},
                      ValidityCase{"OneLetterCodeTested", kFive, "X.stc",
                                   fileWithMarkerField(paddedMarker()), "X.stc", true},
                      ValidityCase{"OneDayExtensionAloneAtOnce", kFifty, ".src",
                                   fileWithMarkerField(paddedMarker()), ".src", false},
                      ValidityCase{"OneDayFourCharactersAtOnce", kFifty, "X.sr",
                                   fileWithMarkerField(paddedMarker()), "X.sr", false},
                      ValidityCase{"OneDayOneLetterCodeTested", kFifty, "X.src",
                                   fileWithMarkerField(paddedMarker()), "X.src", true}),
    [](const ::testing::TestParamInfo<ValidityCase>& info) { return info.param.label; });

TEST_F(TeamFileTest, NamesThatAreNotPlainAreRefusedEverywhere) {
    // Valid team files outside the directory and inside a subdirectory, to be sure that none of
    // them is reached through a name.
    const std::string team = fileWithMarkerField(paddedMarker());
    // Each planted file is the target of a name in the list: x.stc for "../x.stc", inner/a/b.stc
    // for "a/b.stc", and EN for the name that contains a zero byte.
    fs::create_directory(directory.path() / "inner");
    fs::create_directory(directory.path() / "inner" / "a");
    std::ofstream(directory.path() / "x.stc", std::ios::binary) << team;
    std::ofstream(directory.path() / "inner" / "a" / "b.stc", std::ios::binary) << team;
    std::ofstream(directory.path() / "inner" / "EN", std::ios::binary) << team;
    // Rooted one level down, so that "../x.stc" would lead to a file that really exists.
    Workspace inner(directory.path() / "inner");

    // The length 7 is given because a string built from the literal alone would stop at the zero
    // byte and become the plain name "EN".
    const std::string names[] = {"../x.stc",   "a/b.stc",    "a\\b.stc", std::string("EN\0.stc", 7),
                                 "EN\x01.stc", "EN\x1b.stc", "c:x.stc",  "..",
                                 "."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isValidTeamFile(inner, Program::kFivedays, name));
        EXPECT_FALSE(isValidTeamFile(inner, Program::kFiftyover, name));
        PlayerRecord record;
        EXPECT_EQ(readRecord(inner, name, 1, record).code(), Status::Code::kInvalidName);
        EXPECT_EQ(writeRecord(inner, name, 1, player(1)).code(), Status::Code::kInvalidName);
        EXPECT_EQ(writeMarker(inner, name).code(), Status::Code::kInvalidName);
        // Creating a TeamFile touches no disk and reports nothing, so a bad name comes to light at
        // commit.
        EXPECT_EQ(TeamFile::create(name).commit(inner).code(), Status::Code::kInvalidName);
    }
    for (const fs::path& file :
         {directory.path() / "x.stc", directory.path() / "inner" / "a" / "b.stc",
          directory.path() / "inner" / "EN"}) {
        EXPECT_EQ(fs::file_size(file), team.size()) << file;
    }
    // The two entries are the directory a and the file EN.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(directory.path() / "inner"), fs::directory_iterator()),
        2)
        << "nothing new inside the directory";
}

// A workspace whose atomic write fails, as on a full disk.
class FullDiskWorkspace : public Workspace {
  public:
    using Workspace::Workspace;
    Status writeFileAtomic(std::string_view, std::string_view) override {
        return Status::ioError("disk full");
    }
};

TEST_F(TeamFileTest, FailedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(createTeam("ENG.stc").isOk());
    const std::string before = contentOf("ENG.stc");
    FullDiskWorkspace full(directory.path());

    EXPECT_EQ(writeRecord(full, "ENG.stc", 3, player(12)).code(), Status::Code::kIoError);
    TeamFile file;
    ASSERT_TRUE(TeamFile::open(full, "ENG.stc", file).isOk());
    // Every record is blanked in memory, so if any part of this commit reached the disk, the
    // comparison below would show it.
    for (int n = 1; n <= kTeamFileRecords; ++n)
        file.write(n, PlayerRecord{});
    EXPECT_EQ(file.commit(full).code(), Status::Code::kIoError);

    EXPECT_EQ(contentOf("ENG.stc"), before);
    // A temporary file left behind by the failed write would show up here.
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"ENG.stc"});
}

TEST_F(TeamFileTest, FileThatIsNotATeamFileIsNeverReplaced) {
    const std::string letter = "Dear Sir, this is not a team.\r\n";
    put("ENG.stc", letter);

    EXPECT_EQ(writeRecord(workspace, "ENG.stc", 1, player(1)).code(), Status::Code::kCorrupt);
    // The lower-case name must find the same stored file; otherwise the check of its content could
    // be bypassed and a second file created.
    EXPECT_EQ(writeMarker(workspace, "eng.stc").code(), Status::Code::kCorrupt);
    // A TeamFile made by create starts empty and has read nothing, so commit itself has to look at
    // the file already stored under the name.
    EXPECT_EQ(createTeam("ENG.stc").code(), Status::Code::kCorrupt);
    EXPECT_EQ(contentOf("ENG.stc"), letter);
}

TEST_F(TeamFileTest, LongFileIsJudgedOnItsFirstRecordsAndNeverRewritten) {
    ASSERT_TRUE(createTeam("BIG.stc").isOk());
    const std::string teamBytes = contentOf("BIG.stc");
    // Makes the file far longer than a team file while its first bytes stay those of a real team.
    testing::stretchFile(directory.path() / "BIG.stc", testing::kOneGigabyte);
    // Counts reads of a whole file. The calls below must manage with the first 20 * 128 = 2560
    // bytes, and the count is checked at the end.
    testing::WholeReadWatch watch(directory.path(), kTeamFileRecords * kRecordLength);

    EXPECT_TRUE(isValidTeamFile(watch, Program::kFivedays, "BIG.stc"));
    PlayerRecord team;
    ASSERT_TRUE(readRecord(watch, "big.stc", kTeamRecord, team).isOk());
    EXPECT_EQ(trimRight(team.name), "England");
    TeamFile file;
    ASSERT_TRUE(TeamFile::open(watch, "BIG.stc", file).isOk());
    // The stored team had 2548 bytes, but the stretched file has more behind them, so open takes
    // the full twenty records.
    EXPECT_EQ(file.size(), std::size_t{kTeamFileRecords * kRecordLength});
    // A name read from a file keeps its padding: 8 characters of "Player 3" and 12 spaces.
    EXPECT_EQ(file.read(3).name, player(3).name + std::string(12, ' '));
    TeamSheet sheet;
    ASSERT_TRUE(loadTeamSheet(watch, "BIG.stc", sheet).isOk());
    EXPECT_EQ(sheet.teamName, "England");

    // A rewrite of the twenty records would lose the rest of the file.
    EXPECT_EQ(writeRecord(watch, "BIG.stc", 1, player(12)).code(), Status::Code::kCorrupt);
    // Opening the long file was allowed; the refusal comes when it is to be stored.
    EXPECT_EQ(file.commit(watch).code(), Status::Code::kCorrupt);
    const std::string names[] = {"BIG.stc"};
    // The callback changes nothing, yet the update is still refused because of the file's length.
    EXPECT_EQ(updateTogether(watch, names, [](std::span<TeamFile>) {}).code(),
              Status::Code::kCorrupt);
    EXPECT_EQ(fs::file_size(directory.path() / "BIG.stc"), testing::kOneGigabyte);
    std::string start;
    std::uintmax_t size = 0;
    // Reads just the beginning, since contentOf would load the whole gigabyte.
    ASSERT_TRUE(watch.readStart("BIG.stc", teamBytes.size(), start, size).isOk());
    EXPECT_EQ(start, teamBytes);
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"BIG.stc"});
    EXPECT_EQ(watch.wholeReads, 0);
}

TEST_F(TeamFileTest, LongFileWithoutTheMarkerIsInvalid) {
    // An empty file is stretched, so nothing in it forms a marker.
    put("BIG.stc", "");
    testing::stretchFile(directory.path() / "BIG.stc", testing::kOneGigabyte);
    testing::WholeReadWatch watch(directory.path(), kTeamFileRecords * kRecordLength);

    EXPECT_FALSE(isValidTeamFile(watch, Program::kFivedays, "BIG.stc"));
    // Marking the file must not be a way to turn it into a team file.
    EXPECT_EQ(writeMarker(watch, "BIG.stc").code(), Status::Code::kCorrupt);
    EXPECT_EQ(watch.wholeReads, 0);
}

// What a match asks of its team files before it starts: that the commit at its end can rewrite
// them whole. The damage is done to a team written in creation order (2548 bytes).
struct RewritableCase {
    const char* name;
    // Receives the path of the finished team file and alters it on disk before the check runs.
    std::function<void(const fs::path&)> damage;
    Status::Code code;
    // The exact text expected, empty when the file can be rewritten.
    std::string message;
};

class RewritableTest : public TeamFileTest, public ::testing::WithParamInterface<RewritableCase> {};

TEST_P(RewritableTest, AnswersWhetherTheMatchCanRecordItsChanges) {
    const RewritableCase& c = GetParam();
    ASSERT_TRUE(createTeam("ENG.stc").isOk());
    const fs::path path = directory.path() / "ENG.stc";
    c.damage(path);
    // Content and mode are recorded after the damage, because a refused commit has to keep the
    // damaged state too.
    const std::string before = contentOf("ENG.stc");
    const auto modeBefore = fs::status(path).permissions();

    // Asks in lower case; the messages expected in the table name the file as it is stored,
    // ENG.stc.
    const Status status = checkRewritable(workspace, "eng.stc");
    EXPECT_EQ(status.code(), c.code) << status.message();
    EXPECT_EQ(status.message(), c.message);
    // The answer agrees with what a commit of the file would do.
    TeamFile file;
    ASSERT_TRUE(TeamFile::open(workspace, "ENG.stc", file).isOk());
    file.write(1, player(12));
    // Ties the advance check to the real commit: if one of them gained a rule that the other
    // lacks, a case would fail here.
    EXPECT_EQ(file.commit(workspace).isOk(), status.isOk());
    if (!status.isOk()) {
        EXPECT_EQ(contentOf("ENG.stc"), before);
        EXPECT_EQ(fs::status(path).permissions(), modeBefore);
    }
}

// Append mode keeps the team's bytes and adds behind them; without it the stream would empty the
// file first.
void appendZeros(const fs::path& path, std::size_t count) {
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(count, '\0');
}

// The remove option clears just the three write bits and leaves the others, so the file can still
// be read for the comparisons.
void takeAwayWriteBits(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// The limit is twenty full records of 128 bytes. A created file has 2548 bytes, so 12 more give
// 2560 and are accepted as padding of the last record, while 13 give 2561 and are refused, even
// though they are zeros. For the mode, the owner's write bit is enough; group and others may lack
// theirs.
INSTANTIATE_TEST_SUITE_P(
    Table, RewritableTest,
    ::testing::Values(
        RewritableCase{"AsCreated", [](const fs::path&) {}, Status::Code::kOk, ""},
        RewritableCase{"LastRecordPadded", [](const fs::path& p) { appendZeros(p, 12); },
                       Status::Code::kOk, ""},
        RewritableCase{"GroupMayNotWrite",
                       [](const fs::path& p) {
                           fs::permissions(p, fs::perms::group_write | fs::perms::others_write,
                                           fs::perm_options::remove);
                       },
                       Status::Code::kOk, ""},
        // Root could write it all the same; the owner's wish is kept.
        RewritableCase{"ReadOnly", takeAwayWriteBits, Status::Code::kIoError,
                       "ENG.stc is read-only"},
        RewritableCase{"OneByteLonger", [](const fs::path& p) { appendZeros(p, 13); },
                       Status::Code::kCorrupt, "ENG.stc is longer than a team file"},
        RewritableCase{"HundredZerosAfterIt", [](const fs::path& p) { appendZeros(p, 100); },
                       Status::Code::kCorrupt, "ENG.stc is longer than a team file"}),
    [](const ::testing::TestParamInfo<RewritableCase>& info) { return info.param.name; });

TEST_F(TeamFileTest, AMissingTeamFileIsNotRewritableAndIsSaidToBeMissing) {
    const Status status = checkRewritable(workspace, "eng.stc");
    EXPECT_EQ(status.code(), Status::Code::kNotFound);
    // No stored file can supply its spelling here, so the message repeats the name as it was asked
    // for.
    EXPECT_EQ(status.message(), "eng.stc is missing");
    EXPECT_TRUE(filesInDirectory().empty());
}

TEST_F(TeamFileTest, LoadTeamSheetTakesTheTeamAndTheFirstEleven) {
    ASSERT_TRUE(createTeam("ENG.stc", "England").isOk());
    TeamSheet sheet;
    // Stale match figures from an earlier use of the sheet. Loading has to reset them, which the
    // zero checks in the loop confirm.
    sheet.players[3].matchPoints = 40;
    sheet.players[3].matchWickets = 5;

    ASSERT_TRUE(loadTeamSheet(workspace, "eng.stc", sheet).isOk());

    EXPECT_EQ(sheet.teamName, "England");
    EXPECT_EQ(sheet.teamCode, "ENG");
    // Sheet entries are indexed from 1, like the records they come from, and stop at the playing
    // eleven although the file holds eighteen players.
    for (int n = 1; n <= kPlayingEleven; ++n) {
        SCOPED_TRACE(n);
        const TeamSheetEntry& entry = sheet.players[n];
        const PlayerRecord expected = player(n);
        // The name is expected at its full width of 20 with padding, cut from the encoded record
        // after the two bytes of the slot number. The team's name above comes without padding.
        EXPECT_EQ(entry.name, fieldsOf(expected).substr(2, kNameWidth));
        EXPECT_EQ(trimRight(entry.batType), expected.battingStyle);
        EXPECT_EQ(entry.battingAverage, expected.battingAverage);
        EXPECT_EQ(trimRight(entry.bowlType), expected.bowlingStyle);
        EXPECT_EQ(entry.bowlType.size(), kBowlingStyleWidth);
        EXPECT_EQ(entry.bowlingAverage, expected.bowlingAverage);
        EXPECT_EQ(entry.matchPoints, 0);
        EXPECT_EQ(entry.matchWickets, 0);
    }
}

TEST_F(TeamFileTest, LoadTeamSheetOfAMissingFileIsNotFound) {
    TeamSheet sheet;
    EXPECT_EQ(loadTeamSheet(workspace, "NONE.stc", sheet).code(), Status::Code::kNotFound);
}

}  // namespace
}  // namespace tv
