// A batch plays its matches with no screen; the same matches played through the menu, on the
// screen, with the same seeds must leave the same transcripts and team files after every match.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "platform/system_clock.h"
#include "shell/batch.h"
#include "shell/program.h"

namespace tv {
namespace {

using Snapshot = std::map<std::string, std::string>;

// One case drives both paths: its fields fill a batch request and are also typed as answers to the
// menu. The batch runs first and a snapshot of four files is kept after each match. The schedule
// of the same request is then played match by match through the scripted keyboard in a second
// directory, and the files are compared after each one. The team files carry over from match to
// match on both sides, so the order of play matters.
struct ReplayCase {
    const char* name;
    Program program;
    long matches;
    int length;  // days or overs
    const char* venue;
    const char* pitch;
    const char* home;  // "" home and away in turn
};

// The menu takes a digit where the batch takes a word. Any word but the first three, "random"
// included, gives 4, so a misspelt pitch would not be noticed here.
char pitchKey(std::string_view pitch) {
    if (pitch == "excellent") return '1';
    if (pitch == "normal") return '2';
    if (pitch == "poor") return '3';
    return '4';
}

// The transcripts and team files (the menu keeps a listing of kept scores besides), the date
// line of the transcripts set aside: the two paths read today's date at different moments.
Snapshot matchFilesOf(const Workspace& workspace, Program program) {
    Snapshot files;
    for (const std::string& name : {teamFileName(program, "ENG"), teamFileName(program, "AUS"),
                                    std::string("score.txt"), std::string("comm.txt")}) {
        // The entry is made before the read, so a snapshot has all four names even when a read
        // fails.
        std::string& bytes = files[name];
        EXPECT_TRUE(workspace.readFile(name, bytes).isOk()) << name;
        if (!name.ends_with(".txt") || !bytes.starts_with("Date: ")) continue;
        // The newline itself stays: "Date: x\nrest" becomes "\nrest". A text with no newline would
        // be emptied.
        bytes.erase(0, bytes.find('\n'));
    }
    return files;
}

// The answers stand in the order in which each program asks. The one-day branch answers the fast
// mode question before the venue and has no question about the home team, so the two branches
// cannot share their tail.
void scriptSetup(ScriptedKeyboard& keys, const ReplayCase& c, const Fixture& fixture) {
    keys.when("MAIN OPTIONS MENU").type("1\r");
    const std::string pitch(1, pitchKey(c.pitch));
    if (c.program == Program::kFivedays) {
        keys.when("Days:").type(std::to_string(c.length) + "\r");
        keys.when("Do you want to control a team").type("n");
        // The same prompt comes twice; the first answer is the fixture's first team and the second
        // its other team, which keeps the sides as the batch has them.
        keys.when("Enter 3 letter code").type(fixture.team1 + "\r");
        keys.when("Enter 3 letter code").type(fixture.team2 + "\r");
        keys.when("Venue:").type(std::string(c.venue) + "\r");
        keys.when("HOME TEAM").type(std::to_string(fixture.homeKey));
        keys.when("PITCH CONDITION").type(pitch);
        keys.when("Pitch Condition:").type(" ");
        keys.when("Do you want to play in FAST mode").type("y");
    } else {
        keys.when("Overs:").type(std::to_string(c.length) + "\r");
        keys.when("Do you want to control a team").type("n");
        keys.when("Enter 3 letter code").type(fixture.team1 + "\r");
        keys.when("Enter 3 letter code").type(fixture.team2 + "\r");
        keys.when("Do you want to play in FAST mode").type("y");
        keys.when("Venue:").type(std::string(c.venue) + "\r");
        keys.when("PITCH CONDITION").type(pitch);
    }
    keys.when("Man of the match").type(" ");
    keys.when(testing::kKeepScoreQuestion).type("n");
}

// One match from the menu on the screen, as a user would set it up.
void playOnTheScreen(Workspace& workspace, const ReplayCase& c, const Fixture& fixture,
                     std::uint64_t seed) {
    Screen screen;
    ScriptedKeyboard keys(screen);
    ScriptedClock clock(keys, 36000.0, SystemClock(keys).today());
    // Each match gets a fresh generator from its own seed, so nothing drawn in an earlier match
    // affects it.
    Random random = Random::replayable(seed);
    App app(screen, keys, clock, workspace, random, c.program);
    scriptSetup(keys, c, fixture);
    ASSERT_EQ(runProgram(app, ""), 0);
    // Keys left over would mean that a scripted prompt never came, and so that the match was not
    // set up as the case says.
    ASSERT_EQ(keys.keysLeft(), 0u) << screen.dump();
}

class HeadlessReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(HeadlessReplayTest, EveryBatchMatchLeavesTheFilesOfTheSameMatchOnTheScreen) {
    const ReplayCase& c = GetParam();
    // This must equal the seed given as text in the request below. Match k, counted from 0, is
    // replayed with seed + k, so the third match uses 20270103.
    const std::uint64_t seed = 20270101;
    BatchRequest request = testing::BatchFixture::requestOf({"ENG", "AUS"}, c.matches, "20270101");
    request.program = c.program;
    // Days are cleared first so that a one-day case carries overs alone; the next statement sets
    // the one length that fits the program.
    request.days.reset();
    (c.program == Program::kFivedays ? request.days : request.overs) = c.length;
    request.venue = c.venue;
    request.pitch = c.pitch;
    request.home = c.home;

    // Each path has a directory of its own, and both start from the same sample teams. Sharing one
    // would let the second path begin with careers already changed by the first.
    ScratchDirectory batchDirectory;
    Workspace batch(batchDirectory.path());
    ScratchDirectory screenDirectory;
    Workspace onScreen(screenDirectory.path());
    for (Workspace* workspace : {&batch, &onScreen}) {
        for (const char* code : {"ENG", "AUS"})
            ASSERT_TRUE(testing::installSampleTeam(*workspace, c.program, code).isOk());
    }

    std::vector<Snapshot> afterEachMatch;
    BatchOptions options;
    // The snapshot has to be taken between matches, because once the batch has ended the directory
    // shows only the state after the last one.
    options.afterMatch = [&](long) { afterEachMatch.push_back(matchFilesOf(batch, c.program)); };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runBatch(request, batch, out, err, options), 0) << err.str();
    // The snapshots are indexed by match further down, so their number is settled first.
    ASSERT_EQ(afterEachMatch.size(), static_cast<std::size_t>(c.matches));

    // The schedule comes from the very request the batch played, which gives the screen the same
    // teams and home sides in the same order.
    const std::vector<Fixture> fixtures = scheduleFixtures(request);
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
        playOnTheScreen(onScreen, c, fixtures[k], seed + k);
        const Snapshot drawn = matchFilesOf(onScreen, c.program);
        for (const auto& [name, bytes] : drawn) {
            ASSERT_EQ(afterEachMatch[k].count(name), 1u) << "match " << k + 1 << ": " << name;
            // Comparing inside ASSERT_TRUE keeps a failure to the name of the file instead of
            // printing two whole transcripts.
            ASSERT_TRUE(afterEachMatch[k].at(name) == bytes)
                << "match " << k + 1 << ": " << name << " differs";
        }
        // Every name from the screen was found in the batch's snapshot; equal sizes then rule out
        // extra names there.
        ASSERT_EQ(afterEachMatch[k].size(), drawn.size()) << "match " << k + 1;
    }
}

// The cases cover all four pitch keys, fixed, neutral and alternating homes, and venues that are
// empty or have outer spaces, which both paths must treat alike. The names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Batches, HeadlessReplayTest,
    ::testing::Values(
        ReplayCase{"TestsAtLordsNeutral", Program::kFivedays, 60, 5, "LORDS", "random", "neutral"},
        ReplayCase{"ThreeDayTestsHomeAndAway", Program::kFivedays, 60, 3, "", "excellent", ""},
        ReplayCase{"NineDayTestsAtHome", Program::kFivedays, 40, 9, " The Oval ", "poor", "AUS"},
        ReplayCase{"FiftyOvers", Program::kFiftyover, 100, 50, "LORDS", "random", ""},
        ReplayCase{"TwentyFiveOvers", Program::kFiftyover, 100, 25, "", "poor", ""},
        ReplayCase{"FortyOversNormal", Program::kFiftyover, 80, 40, " Eden Park", "normal", ""}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tv
