#include "shell/batch_journal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "batch_fixture.h"
#include "child_process.h"

namespace tv {
namespace {

using testing::directorySnapshot;

// A batch of the resume cases: three-day Test matches or 25-over one-day matches.
struct Batch {
    const char* what;
    Program program;
    std::vector<std::string> codes;
    long matches;
    const char* format;
};

BatchRequest requestOf(const Batch& batch, const char* seed = "77") {
    BatchRequest request;
    request.program = batch.program;
    request.matches = batch.matches;
    request.codes = batch.codes;
    if (batch.program == Program::kFivedays) {
        request.days = 3;
    } else {
        request.overs = 25;
    }
    request.format = batch.format;
    request.seed = seed;
    return request;
}

// Group commits after every second match, so that a batch of five or six has three.
BatchOptions everySecondMatch() {
    BatchOptions options;
    options.commits = BatchCommits{1e9, 2};
    return options;
}

// Where the program is killed: once it has reported `afterMatch` matches, or in its group commit
// number `groupCommit` (from 1) with `renamed` of the files of that change renamed.
struct Kill {
    const char* what;
    long afterMatch = 0;
    int groupCommit = 0;
    std::size_t renamed = 0;
};

// A workspace that kills its own program, as kill -9 would, in one group commit. The group
// commits are the batch's only changes of several files: its team files and its journal.
class KillingWorkspace : public Workspace {
  public:
    KillingWorkspace(std::filesystem::path directory, const Kill& kill)
        : Workspace(std::move(directory)), kill_(kill) {}

  protected:
    bool mayContinueCommit(CommitPoint point, std::size_t renamed) override {
        if (point != CommitPoint::kJournalled) return true;
        if (renamed == 0) ++changes_;
        if (changes_ == kill_.groupCommit && renamed == kill_.renamed) ::kill(::getpid(), SIGKILL);
        return true;
    }

  private:
    Kill kill_;
    int changes_ = 0;
};

void installTeams(const std::filesystem::path& directory, const Batch& batch) {
    Workspace workspace(directory);
    for (const std::string& code : batch.codes)
        ASSERT_TRUE(testing::installSampleTeam(workspace, batch.program, code).isOk()) << code;
}

// The batch run in a child process that the kill ends.
std::string killedRun(const std::filesystem::path& directory, BatchRequest request,
                      const Kill& kill) {
    return testing::inChildProcess([&] {
        KillingWorkspace workspace(directory, kill);
        BatchOptions options = everySecondMatch();
        options.afterMatch = [&](long done) {
            if (done == kill.afterMatch) ::kill(::getpid(), SIGKILL);
        };
        std::ostringstream out;
        std::ostringstream err;
        return "the batch ended with " +
               std::to_string(runBatch(request, workspace, out, err, options)) + ": " + err.str();
    });
}

struct Ran {
    int status = 0;
    std::string out;
    std::string err;
};

Ran run(const std::filesystem::path& directory, const BatchRequest& request,
        BatchOptions options = everySecondMatch()) {
    Workspace workspace(directory);
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = runBatch(request, workspace, out, err, options);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

BatchRequest resumed(BatchRequest request) {
    request.resume = true;
    return request;
}

constexpr const char* kKilled = "the step never ended (signal 9)";

const Batch kBatches[] = {
    {"a Test series", Program::kFivedays, {"ENG", "AUS"}, 5, "text"},
    {"a one-day series", Program::kFiftyover, {"ENG", "AUS"}, 5, "json"},
    {"a Test league", Program::kFivedays, {"ENG", "AUS", "IND"}, 2, "csv"},
};

// Each batch has three group commits: after its second and fourth matches and at its end.
const std::vector<std::vector<Kill>> kKills = {
    {{"after the first match, before any group commit", 1}},
    {{"after the first group commit", 2}},
    {{"a match past a group commit", 3}},
    {{"after the last match, before its group commit", 5}},
    {{"in the first group commit, its journal standing", 0, 1, 0}},
    {{"between the renames of the first group commit", 0, 1, 1}},
    {{"between the last two renames of the second group commit", 0, 2, 2}},
    {{"in the last group commit, every file renamed", 0, 3, 3}},
    {{"after the first match", 1}, {"and again, resumed, two matches on", 3}},
    {{"between two renames", 0, 1, 1}, {"and again, resumed, in a later commit", 0, 1, 2}},
};

// A batch killed at any point and resumed leaves, byte for byte, what the batch would have
// left without the kill: its output, the transcripts, the team files, and nothing else.
TEST(BatchResumeTest, KilledAnywhereAndResumedEndsAsTheBatchPlayedThrough) {
    for (const Batch& batch : kBatches) {
        SCOPED_TRACE(batch.what);
        const BatchRequest request = requestOf(batch);
        ScratchDirectory through;
        installTeams(through.path(), batch);
        const Ran played = run(through.path(), request);
        ASSERT_EQ(played.status, 0) << played.err;
        const auto expected = directorySnapshot(Workspace(through.path()));

        for (const std::vector<Kill>& kills : kKills) {
            SCOPED_TRACE(kills.front().what);
            ScratchDirectory directory;
            installTeams(directory.path(), batch);
            for (std::size_t k = 0; k < kills.size(); ++k) {
                SCOPED_TRACE(kills[k].what);
                EXPECT_EQ(
                    killedRun(directory.path(), k == 0 ? request : resumed(request), kills[k]),
                    kKilled);
            }
            const Ran resumedRun = run(directory.path(), resumed(request));
            EXPECT_EQ(resumedRun.status, 0) << resumedRun.err;
            EXPECT_EQ(resumedRun.out, played.out);
            EXPECT_EQ(directorySnapshot(Workspace(directory.path())), expected);
        }
    }
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A batch that drew its own seed keeps it, and its resumed matches are played from it.
TEST(BatchResumeTest, SeedDrawnByTheBatchIsTheOneItGoesOnWith) {
    const Batch& batch = kBatches[0];
    BatchRequest drawn = requestOf(batch);
    drawn.seed.reset();
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    ASSERT_EQ(killedRun(directory.path(), drawn, Kill{"", 3}), kKilled);
    const std::string journal =
        fileText(directory.path() / BatchJournal::journalName(Program::kFivedays));
    const std::size_t at = journal.find("\nseed ");
    ASSERT_NE(at, std::string::npos) << journal;
    const std::string seed = journal.substr(at + 6, journal.find(' ', at + 6) - at - 6);

    const Ran resumedRun = run(directory.path(), resumed(drawn));
    ASSERT_EQ(resumedRun.status, 0) << resumedRun.err;
    EXPECT_EQ(resumedRun.err, "fivedays: seed " + seed + " (match k replays with --seed " + seed +
                                  " + k - 1)\nfivedays: resuming the batch after match 2 of 5\n");
    ScratchDirectory through;
    installTeams(through.path(), batch);
    EXPECT_EQ(run(through.path(), requestOf(batch, seed.c_str())).out, resumedRun.out);
    EXPECT_EQ(directorySnapshot(Workspace(directory.path())),
              directorySnapshot(Workspace(through.path())));
}

// The matches are kept as figures, so the batch may be resumed in another form; and its seed is
// the journal's, so --seed may be left out.
TEST(BatchResumeTest, AnotherFormAndNoSeedGoOnWithTheSameMatches) {
    const Batch& batch = kBatches[0];
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    ASSERT_EQ(killedRun(directory.path(), requestOf(batch), Kill{"", 3}), kKilled);
    BatchRequest json = resumed(requestOf(batch));
    json.format = "json";
    json.seed.reset();
    const Ran resumedRun = run(directory.path(), json);
    ASSERT_EQ(resumedRun.status, 0) << resumedRun.err;
    EXPECT_EQ(resumedRun.err, "fivedays: resuming the batch after match 2 of 5\n");

    ScratchDirectory through;
    installTeams(through.path(), batch);
    BatchRequest playedThrough = requestOf(batch);
    playedThrough.format = "json";
    EXPECT_EQ(run(through.path(), playedThrough).out, resumedRun.out);
}

// Raises SIGINT, as Ctrl+C would, at the careers update after the first innings of the match
// after the one it is armed at.
class CtrlCInTheNextMatch : public Workspace {
  public:
    using Workspace::Workspace;
    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most) override {
        if (armed && ++updates == 2) ::raise(SIGINT);
        return Workspace::updateFiles(names, std::move(update), most);
    }
    bool armed = false;
    int updates = 0;
};

// Ctrl+C between two matches abandons none: the batch resumed ends as if never stopped.
TEST(BatchResumeTest, CtrlCBetweenTwoMatchesIsResumedAsIfNeverStopped) {
    const Batch& batch = kBatches[0];
    const BatchRequest request = requestOf(batch);
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    BatchOptions options = everySecondMatch();
    options.afterMatch = [](long done) {
        if (done == 3) ::raise(SIGINT);
    };
    EXPECT_EQ(run(directory.path(), request, options).status, kBatchInterrupted);
    const Ran resumedRun = run(directory.path(), resumed(request));
    EXPECT_EQ(resumedRun.status, 0) << resumedRun.err;

    ScratchDirectory through;
    installTeams(through.path(), batch);
    EXPECT_EQ(run(through.path(), request).out, resumedRun.out);
    EXPECT_EQ(directorySnapshot(Workspace(directory.path())),
              directorySnapshot(Workspace(through.path())));
}

// A match Ctrl+C abandoned is in the careers as a quit leaves it: the resumed batch counts it
// once, and goes on with the next.
TEST(BatchResumeTest, MatchAbandonedByCtrlCStaysAbandonedAndCountsOnce) {
    const Batch& batch = kBatches[0];
    const BatchRequest request = requestOf(batch);
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    PlayerRecord before;
    ASSERT_TRUE(readRecord(Workspace(directory.path()), "ENG.stc", kTeamRecord, before).isOk());
    CtrlCInTheNextMatch interrupting(directory.path());
    BatchOptions options = everySecondMatch();
    options.afterMatch = [&](long done) { interrupting.armed = done == 2; };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runBatch(request, interrupting, out, err, options), kBatchInterrupted) << err.str();
    ASSERT_NE(err.str().find("match 3 abandoned"), std::string::npos) << err.str();

    const Ran resumedRun = run(directory.path(), resumed(request));
    ASSERT_EQ(resumedRun.status, 0) << resumedRun.err;
    for (const char* line : {"Match 1:", "Match 2:", "Match 4:", "Match 5:"})
        EXPECT_NE(resumedRun.out.find(line), std::string::npos) << line;
    EXPECT_EQ(resumedRun.out.find("Match 3:"), std::string::npos) << resumedRun.out;
    EXPECT_NE(resumedRun.out.find("Series of 4 matches, seed 77"), std::string::npos)
        << resumedRun.out;
    PlayerRecord after;
    ASSERT_TRUE(readRecord(Workspace(directory.path()), "ENG.stc", kTeamRecord, after).isOk());
    EXPECT_EQ(teamMatches(after) - teamMatches(before), 5);
    for (const auto& [name, bytes] : directorySnapshot(Workspace(directory.path())))
        EXPECT_FALSE(name.starts_with(".")) << name << " left behind";
}

BatchRequest withFinal(const Batch& batch) {
    BatchRequest request = requestOf(batch);
    request.playFinal = true;
    return request;
}

// Leagues of six matches and a final: group commits after the second, fourth and sixth matches
// and at the end, after the final.
const Batch kLeaguesWithAFinal[] = {
    {"a Test league", Program::kFivedays, {"ENG", "AUS", "IND"}, 2, "text"},
    {"a one-day league", Program::kFiftyover, {"ENG", "AUS", "IND"}, 2, "csv"},
};

const Kill kKillsAroundTheFinal[] = {
    {"after the league's last match, before the final", 6},
    {"in the final's group commit, its journal standing", 0, 4, 0},
    {"between the renames of the final's group commit", 0, 4, 2},
    {"after the final, before its group commit", 7},
};

// A league with a final killed before the final, or in it, and resumed plays the final from the
// table of the league, and ends byte for byte as the league played through.
TEST(BatchResumeTest, LeagueWithAFinalKilledAroundTheFinalEndsAsPlayedThrough) {
    for (const Batch& batch : kLeaguesWithAFinal) {
        SCOPED_TRACE(batch.what);
        const BatchRequest request = withFinal(batch);
        ScratchDirectory through;
        installTeams(through.path(), batch);
        const Ran played = run(through.path(), request);
        ASSERT_EQ(played.status, 0) << played.err;
        ASSERT_NE(played.out.find("final"), std::string::npos) << played.out;
        const auto expected = directorySnapshot(Workspace(through.path()));
        for (const Kill& kill : kKillsAroundTheFinal) {
            SCOPED_TRACE(kill.what);
            ScratchDirectory directory;
            installTeams(directory.path(), batch);
            EXPECT_EQ(killedRun(directory.path(), request, kill), kKilled);
            const Ran resumedRun = run(directory.path(), resumed(request));
            EXPECT_EQ(resumedRun.status, 0) << resumedRun.err;
            EXPECT_EQ(resumedRun.out, played.out);
            EXPECT_EQ(directorySnapshot(Workspace(directory.path())), expected);
        }
        // The final is among the batch's arguments.
        ScratchDirectory directory;
        installTeams(directory.path(), batch);
        EXPECT_EQ(killedRun(directory.path(), request, kKillsAroundTheFinal[0]), kKilled);
        EXPECT_EQ(run(directory.path(), resumed(requestOf(batch))).status, kBatchBadArguments);
    }
}

// A final that Ctrl+C abandoned stays abandoned, and shared, when the league is resumed.
TEST(BatchResumeTest, FinalAbandonedByCtrlCStaysSharedWhenResumed) {
    const Batch& batch = kLeaguesWithAFinal[0];
    const BatchRequest request = withFinal(batch);
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    CtrlCInTheNextMatch interrupting(directory.path());
    BatchOptions options = everySecondMatch();
    options.afterMatch = [&](long done) { interrupting.armed = done == 6; };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runBatch(request, interrupting, out, err, options), kBatchInterrupted) << err.str();
    ASSERT_NE(err.str().find("match 7 abandoned"), std::string::npos) << err.str();
    const std::string shared = "The final was abandoned: ";
    EXPECT_NE(out.str().find(shared), std::string::npos) << out.str();

    const Ran resumedRun = run(directory.path(), resumed(request));
    ASSERT_EQ(resumedRun.status, 0) << resumedRun.err;
    EXPECT_EQ(resumedRun.out.find("Final:"), std::string::npos) << resumedRun.out;
    const std::vector<std::string> lines = splitLines(resumedRun.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with(shared)) << lines.back();
    EXPECT_TRUE(lines.back().ends_with(" share the title")) << lines.back();
}

// A change of the files of a stopped batch, made before --resume is asked.
struct Refusal {
    const char* what;
    std::function<void(const std::filesystem::path&, BatchRequest&)> change;
    std::string said;
};

void replaceIn(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::string text = fileText(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const std::string kJournal = ".fivedays-batch";
const std::string kLog = ".fivedays-batch-matches";

// --resume goes on only with the batch it was asked for, whole and not in play: otherwise it
// says why in one line, exits with 2, and touches nothing.
TEST(BatchResumeTest, RefusedInOneLineWithStatusTwoTouchingNothing) {
    const Refusal refusals[] = {
        {"no batch was stopped here",
         [](const std::filesystem::path& at, BatchRequest&) {
             std::filesystem::remove(at / kJournal);
             std::filesystem::remove(at / kLog);
         },
         "fivedays: --resume: no unfinished batch to resume here (no .fivedays-batch)\n"},
        {"a batch of more matches",
         [](const std::filesystem::path&, BatchRequest& request) { request.matches = 6; },
         "fivedays: --resume: the unfinished batch here is fivedays --auto 5 ENG AUS --days 3 "
         "--pitch random, not this one\n"},
        {"the sides the other way round",
         [](const std::filesystem::path&, BatchRequest& request) {
             std::swap(request.codes[0], request.codes[1]);
         },
         "fivedays: --resume: the unfinished batch here is fivedays --auto 5 ENG AUS --days 3 "
         "--pitch random, not this one\n"},
        {"another venue",
         [](const std::filesystem::path&, BatchRequest& request) { request.venue = "LORDS"; },
         "fivedays: --resume: the unfinished batch here is fivedays --auto 5 ENG AUS --days 3 "
         "--pitch random, not this one\n"},
        {"another seed",
         [](const std::filesystem::path&, BatchRequest& request) { request.seed = "78"; },
         "fivedays: --resume: the unfinished batch here plays from seed 77, not 78\n"},
        {"a journal cut short",
         [](const std::filesystem::path& at, BatchRequest&) {
             replaceIn(at / kJournal, "end\n", "");
         },
         "fivedays: --resume: the batch journal .fivedays-batch is torn or not one of ours\n"},
        {"a journal of a batch that stopped on a problem",
         [](const std::filesystem::path& at, BatchRequest&) {
             replaceIn(at / kJournal, "state running", "state stopped");
         },
         "fivedays: --resume: the batch here stopped on a problem it reported, and cannot go "
         "on\n"},
        {"a match log spoilt",
         [](const std::filesystem::path& at, BatchRequest&) {
             replaceIn(at / kLog, "England", "Englanb");
         },
         "fivedays: --resume: the match log .fivedays-batch-matches does not hold what the "
         "batch journal counts\n"},
        {"a match log cut short",
         [](const std::filesystem::path& at, BatchRequest&) {
             std::filesystem::resize_file(at / kLog, 40);
         },
         "fivedays: --resume: the match log .fivedays-batch-matches does not hold what the "
         "batch journal counts\n"},
    };
    const Batch& batch = kBatches[0];
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        ScratchDirectory directory;
        installTeams(directory.path(), batch);
        ASSERT_EQ(killedRun(directory.path(), requestOf(batch), Kill{"", 3}), kKilled);
        BatchRequest request = resumed(requestOf(batch));
        refusal.change(directory.path(), request);
        const auto before = directorySnapshot(Workspace(directory.path()));
        const Ran refused = run(directory.path(), request);
        EXPECT_EQ(refused.status, kBatchBadArguments);
        EXPECT_EQ(refused.err, refusal.said);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(directorySnapshot(Workspace(directory.path())), before);
    }
}

// Two programs never play one batch: while one owns its journal, --resume is refused, and a
// batch started afresh keeps no journal of its own and leaves the other's as it stands.
TEST(BatchResumeTest, BatchInPlayIsNeitherResumedNorTakenOver) {
    const Batch& batch = kBatches[0];
    const BatchRequest request = requestOf(batch);
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    ASSERT_EQ(killedRun(directory.path(), request, Kill{"", 3}), kKilled);
    Workspace other(directory.path());
    Workspace::OwnedFile inPlay;
    ASSERT_TRUE(other.takeOwnership(kJournal, inPlay).isOk());
    ASSERT_TRUE(inPlay.owned());
    const auto before = directorySnapshot(Workspace(directory.path()));

    const Ran refused = run(directory.path(), resumed(request));
    EXPECT_EQ(refused.status, kBatchBadArguments);
    EXPECT_EQ(refused.err,
              "fivedays: --resume: the batch here is being played by another program\n");
    EXPECT_EQ(directorySnapshot(Workspace(directory.path())), before);

    const Ran afresh = run(directory.path(), requestOf(batch, "5"));
    EXPECT_EQ(afresh.status, 0) << afresh.err;
    EXPECT_EQ(afresh.err, "");
    const auto after = directorySnapshot(Workspace(directory.path()));
    EXPECT_EQ(after.at(kJournal), before.at(kJournal));
    EXPECT_EQ(after.at(kLog), before.at(kLog));
}

// A batch started without --resume where a stopped one's journal stands starts afresh: the
// stopped batch can no longer be resumed, and the new one leaves no journal when it ends.
TEST(BatchResumeTest, BatchStartedAfreshTakesTheStoppedOnesJournalOver) {
    const Batch& batch = kBatches[0];
    ScratchDirectory directory;
    installTeams(directory.path(), batch);
    ASSERT_EQ(killedRun(directory.path(), requestOf(batch), Kill{"", 3}), kKilled);
    const Ran afresh = run(directory.path(), requestOf(batch, "5"));
    EXPECT_EQ(afresh.status, 0) << afresh.err;
    EXPECT_EQ(afresh.err, "");
    for (const auto& [name, bytes] : directorySnapshot(Workspace(directory.path())))
        EXPECT_FALSE(name.starts_with(".")) << name << " left behind";
    EXPECT_EQ(run(directory.path(), resumed(requestOf(batch))).status, kBatchBadArguments);
}

// The match log keeps every byte of a match's texts, whatever they hold, and refuses a line that
// is not one of its own.
TEST(BatchJournalTest, LogLineGivesBackTheMatchItWasMadeOf) {
    PlayedMatch match;
    match.number = 12;
    match.seed = 18446744073709551615ULL;
    match.codes = {"ENG", "A%1"};
    match.names = {"Eng\tland", "Aus\r\ntralia \x82"};
    match.homeKey = 2;
    match.lineSides = {"England", "Australia"};
    match.lineScores = {"452/8d & 12/0", "368"};
    match.resultLine = "England won by 10 wickets";
    match.manOfTheMatch = "100% \x9c";
    match.decision = Decision::kWon;
    match.winner = 1;
    match.margin = Margin::kWickets;
    match.marginFigure = 10;
    match.innings = {
        SideInnings{1, 452, 8, true, {{"A Batsman", 195, true}}, {{"A Bowler", 4, 57}}},
        SideInnings{2, 368, 10, false, {}, {}}};
    const std::string line = playedLine(match);
    ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    std::optional<PlayedMatch> read;
    long number = 0;
    ASSERT_TRUE(readLogLine(line.substr(0, line.size() - 1), read, number));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(playedLine(*read), line);
    EXPECT_EQ(read->names[1], match.names[1]);
    EXPECT_EQ(read->innings[0].batsmen[0].runs, 195);

    ASSERT_TRUE(readLogLine("a\t7", read, number));
    EXPECT_FALSE(read.has_value());
    EXPECT_EQ(number, 7);
    const std::string spoilt[] = {
        "",
        "a",
        "a\t7\t8",
        "x\t7",
        line.substr(0, line.size() / 2),
        line.substr(0, line.size() - 3),
        std::string(line).replace(line.find("%09"), 3, "%0"),
    };
    for (const std::string& bad : spoilt)
        EXPECT_FALSE(readLogLine(bad, read, number)) << bad;
}

}  // namespace
}  // namespace tv
