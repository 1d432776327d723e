// Whole batches against the files they leave: the same seed and keys replay a match byte for
// byte, on the screen and in a batch; a batch counts the careers as the same matches played from
// the menu would; its summary agrees with the transcripts; and its CSV and JSON forms read back
// with a standard reader and carry the figures of the text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "batch_fixture.h"
#include "commentary_lines.h"
#include "platform/system_clock.h"
#include "program_case_name.h"
#include "score_card_reader.h"
#include "screen_moments.h"
#include "shell/batch.h"
#include "shell/program.h"
#include "teams/team_file.h"

namespace tv {
namespace {

using Snapshot = std::map<std::string, std::string>;

// The careers test also needs this number in its text form: lordsSeries passes "4242" to the batch
// while the menu matches are replayed from kSeed and kSeed + 1, so the two have to be changed
// together.
constexpr std::uint64_t kSeed = 4242;

// A failed ASSERT leaves this helper but not the test that called it, which then goes on with a
// team missing. The teams are those of the five-day program; the fiftyover tests install their
// own.
void installEnglandAndAustralia(Workspace& workspace) {
    ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFivedays, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(workspace, Program::kFivedays, "AUS").isOk());
}

// One Test match from the menu on the scripted platform, with a Ctrl+W and a Ctrl+R during
// play; the clock starts at `clockStart` and stands on today's date.
void playFromTheMenu(Workspace& workspace, Random random, double clockStart, int days = 5,
                     bool withPlayKeys = true) {
    Screen screen;
    ScriptedKeyboard keys(screen);
    ScriptedClock clock(keys, clockStart, SystemClock(keys).today());
    App app(screen, keys, clock, workspace, random, Program::kFivedays);
    keys.when("MAIN OPTIONS MENU").type("1\r");
    testing::scriptComputerTestMatch(keys, "ENG", "AUS", "LORDS", days);
    // The two keys are tied to poll counts and not to clock times, so they fall at the same points
    // of the match whatever `clockStart` is.
    if (withPlayKeys) {
        keys.pressAtPoll(200, keys::control('w'));
        keys.pressAtPoll(500, keys::control('r'));
    }
    ASSERT_EQ(runProgram(app, ""), 0);
    // A key left over means that the program never reached a screen the script was waiting for, so
    // the match played was not the one intended; the screen dump shows where it ended.
    ASSERT_EQ(keys.keysLeft(), 0u) << screen.dump();
}

Snapshot matchFromTheMenu(Random random, double clockStart) {
    ScratchDirectory directory;
    Workspace workspace(directory.path());
    installEnglandAndAustralia(workspace);
    playFromTheMenu(workspace, random, clockStart);
    // The snapshot holds the file contents by value, so it outlives the scratch directory, which
    // ends with this function.
    return testing::directorySnapshot(workspace);
}

TEST(SeededReplayTest, SameSeedAndKeysReplayAMatchOnTheScreenAtAnyTimeOfDay) {
    const Snapshot morning = matchFromTheMenu(Random::replayable(kSeed), 36000.0);
    const Snapshot evening = matchFromTheMenu(Random::replayable(kSeed), 70123.5);
    // Without this check an empty snapshot would pass, as the loop below would have nothing to
    // compare.
    ASSERT_EQ(morning.count("score.txt"), 1u);
    for (const auto& [name, bytes] : morning) {
        ASSERT_EQ(evening.count(name), 1u) << name;
        // Comparing inside EXPECT_TRUE makes a failure print the file's name rather than two whole
        // transcripts.
        EXPECT_TRUE(evening.at(name) == bytes) << name << " differs";
    }
    // The loop goes through the morning's names alone; a file that just the evening match left
    // shows up here, in the count.
    EXPECT_EQ(evening.size(), morning.size());
    // Reseeded from the clock instead, the two matches go their own ways.
    const Snapshot fromTheClock = matchFromTheMenu(Random(kSeed), 70123.5);
    // Seed and start time are those of the evening match, so what differs is Random(kSeed) in
    // place of Random::replayable(kSeed). This shows that the equality above comes from the
    // replayable seed and not from matches that come out alike anyway.
    EXPECT_NE(fromTheClock.at("comm.txt"), morning.at("comm.txt"));
}

// What a seeded match from the menu leaves: its files, and the screen at every moment the user
// could see it (each key wait, key poll and pause) but those that show the keys page.
struct SeenMatch {
    Snapshot files;
    // Digests of the screen in the order they were seen, so two runs can be compared index by
    // index without keeping the screens themselves.
    std::vector<std::uint64_t> moments;
};

// Stands between the program and the scripted keyboard. It notes the screen before it passes a
// call on, so the digest is of what the user had in view when the key was asked for. It keeps
// references alone: the screen, the inner keyboard and the SeenMatch have to outlive it.
class MomentsOutsideTheKeysPage : public Keyboard {
  public:
    MomentsOutsideTheKeysPage(const Screen& screen, Keyboard& keys, SeenMatch& seen)
        : screen_(screen), keys_(keys), seen_(seen) {}
    std::string waitKey() override {
        record();
        return keys_.waitKey();
    }
    std::string pollKey() override {
        record();
        return keys_.pollKey();
    }
    bool waitForKey(double seconds) override {
        record();
        return keys_.waitForKey(seconds);
    }
    // Public because the clock's pause hook calls it too. Moments with the keys page up are left
    // out, since the run without ? has no counterpart for them; counting them would make the two
    // lists differ in length and shift what follows.
    void record() {
        if (!screen_.contains("THE KEYS")) seen_.moments.push_back(testing::screenDigest(screen_));
    }

  private:
    const Screen& screen_;
    Keyboard& keys_;
    SeenMatch& seen_;
};

// A seeded match between England and Australia with the computer playing both, in fast mode,
// with ? pressed at the polls given; each keys page is left with F, which would turn fast mode
// off if the match took it.
SeenMatch seededMatchWithTheKeysPageAt(Program program, const std::vector<long>& polls) {
    SeenMatch seen;
    ScratchDirectory directory;
    Workspace workspace(directory.path());
    // EXPECT and not ASSERT here and below, because ASSERT needs a function that returns void and
    // this one returns what it saw.
    for (const char* code : {"ENG", "AUS"})
        EXPECT_TRUE(testing::installSampleTeam(workspace, program, code).isOk());
    Screen screen;
    ScriptedKeyboard keys(screen);
    // The program and the clock get this wrapper, while the script is set on the inner `keys`.
    // Handing `keys` to the App directly would leave its key waits and polls unrecorded.
    MomentsOutsideTheKeysPage keyboard(screen, keys, seen);
    ScriptedClock clock(keyboard);
    // Adds the pauses to the moments. The hook refers to `keyboard`, which is declared before the
    // clock and so is destroyed after it.
    clock.onPause = [&keyboard](double) { keyboard.record(); };
    Random random = Random::replayable(kSeed);
    App app(screen, keyboard, clock, workspace, random, program);
    // The small function gives the same key, ?, for whichever of the polls is reached.
    testing::scriptComputerMatchWithCardsAt(
        keys, program, polls, [](std::size_t) { return "?"; }, "THE KEYS");
    EXPECT_EQ(runProgram(app, ""), 0);
    EXPECT_EQ(keys.keysLeft(), 0u) << screen.dump();
    // Proves that the match lasted long enough for the presses asked for. A poll number past its
    // end would leave a ? unused, and the comparison would then test less than it claims.
    EXPECT_EQ(keys.playKeysLeft(), 0u);
    seen.files = testing::directorySnapshot(workspace);
    return seen;
}

class KeysPageReplayTest : public ::testing::TestWithParam<Program> {};

TEST_P(KeysPageReplayTest, TheSameSeedAndKeysButTheKeysPageGiveTheSameMatchAndScreens) {
    const SeenMatch plain = seededMatchWithTheKeysPageAt(GetParam(), {});
    // Polls 40 and 41 stand side by side so that the page is asked for again at once after it was
    // left; 3 and 150 try it early and later on.
    const SeenMatch paged = seededMatchWithTheKeysPageAt(GetParam(), {3, 40, 41, 150});
    ASSERT_EQ(plain.files.count("comm.txt"), 1u);
    EXPECT_EQ(paged.files.size(), plain.files.size());
    for (const auto& [name, bytes] : plain.files) {
        ASSERT_EQ(paged.files.count(name), 1u) << name;
        EXPECT_TRUE(paged.files.at(name) == bytes) << name << " differs";
    }
    // Has to be fatal: the loop below indexes both lists up to the length of the plain one.
    ASSERT_EQ(paged.moments.size(), plain.moments.size());
    // Stops at the first moment that differs, since once the screens part, the later ones would
    // just repeat the failure. The message counts from 1.
    for (std::size_t i = 0; i < plain.moments.size(); ++i)
        ASSERT_EQ(paged.moments[i], plain.moments[i]) << "moment " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, KeysPageReplayTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover),
                         testing::ProgramCaseName());

class BatchSessionTest : public testing::BatchFixture {
  protected:
    // Ground, home side and pitch are set here so that the batch plays what the menu script plays
    // at LORDS. The days stay as request() sets them; the careers test plays three-day matches
    // from the menu, so the two have to agree.
    BatchRequest lordsSeries(long matches) {
        BatchRequest r = request({"ENG", "AUS"}, matches, "4242");
        r.venue = "LORDS";
        r.home = "neutral";
        r.pitch = "normal";
        return r;
    }
};

TEST_F(BatchSessionTest, SameSeedReplaysABatchByteForByte) {
    installEnglandAndAustralia(workspace);
    ASSERT_EQ(run(lordsSeries(2)), 0) << err.str();
    const std::string firstOut = out.str();
    const Snapshot first = testing::directorySnapshot(workspace);

    ScratchDirectory again;
    Workspace other(again.path());
    installEnglandAndAustralia(other);
    std::ostringstream secondOut;
    std::ostringstream secondErr;
    // Goes to runBatch directly with its own workspace and streams, so nothing of the first run,
    // in files or in output, can reach the second.
    ASSERT_EQ(runBatch(lordsSeries(2), other, secondOut, secondErr, {}), 0);
    EXPECT_EQ(secondOut.str(), firstOut);
    EXPECT_TRUE(testing::directorySnapshot(other) == first) << "the files differ";
}

TEST_F(BatchSessionTest, CareersAsAfterTheSameMatchesPlayedFromTheMenu) {
    installEnglandAndAustralia(workspace);
    ASSERT_EQ(run(lordsSeries(2)), 0) << err.str();

    ScratchDirectory byHand;
    Workspace menu(byHand.path());
    installEnglandAndAustralia(menu);
    // Match k of a batch is the match of seed S + k - 1.
    playFromTheMenu(menu, Random::replayable(kSeed), 36000.0, 3, false);
    // Match 2 has seed 4242 + 2 - 1 = 4243. It is played in the same workspace after the first, so
    // the careers build up over both matches as they do in the batch. The play keys are off,
    // because a batch has no user to press them.
    playFromTheMenu(menu, Random::replayable(kSeed + 1), 36000.0, 3, false);

    const Snapshot batch = testing::directorySnapshot(workspace);
    const Snapshot played = testing::directorySnapshot(menu);
    // The comparison is of the careers of both sides and the two transcripts; other files that the
    // two ways of playing may leave are not looked at.
    for (const char* name : {"ENG.stc", "AUS.stc", "score.txt", "comm.txt"}) {
        ASSERT_EQ(played.count(name), 1u) << name;
        EXPECT_TRUE(batch.at(name) == played.at(name)) << name << " differs";
    }
}

// What one match's score transcript says, read independently of the batch.
struct TranscriptFigures {
    std::string resultLine;
    std::string manOfTheMatch;
    std::vector<testing::InningsFigures> cards;
    // A value of -1 means that no line was read yet. It lets a best score of 0, or a bowler with
    // no wickets, still take the place, as 0 is greater than -1.
    int bestRuns = -1;
    int bestWickets = -1;
    int bestWicketsRuns = 0;
};

// Finds the result by its place, two lines above the man of the match, and the best figures by
// walking the lines with a note of the table they belong to. A header that begins with Player
// opens a table, Status marking batting and Overs bowling; a blank line closes it, so lines
// outside the tables are not read as figures.
TranscriptFigures figuresOf(const std::vector<std::string>& lines) {
    TranscriptFigures f;
    const std::size_t mom = testing::findLine(lines, "Man of the match: ");
    // The positions are unsigned: without `mom >= 2`, mom - 2 would wrap round to a huge index.
    // When the label is missing, both texts stay empty.
    if (mom < lines.size() && mom >= 2) {
        f.resultLine = withoutOuterBlanks(lines[mom - 2]);
        // 18 is the length of "Man of the match: " with its last blank, so the label has to begin
        // the line.
        f.manOfTheMatch = withoutOuterBlanks(lines[mom].substr(18));
    }
    f.cards = testing::readInningsCards(lines);
    enum { kNone, kBatting, kBowling } section = kNone;
    for (const std::string& line : lines) {
        if (line.starts_with("Player") && line.find("Status") != std::string::npos) {
            section = kBatting;
        } else if (line.starts_with("Player") && line.find("Overs") != std::string::npos) {
            section = kBowling;
        } else if (line.find_first_not_of(' ') == std::string::npos) {
            section = kNone;
        } else if (section == kBatting && line.size() > 50) {
            // Lines of 50 characters or fewer end before the runs column and are passed over by
            // the condition above.
            f.bestRuns = std::max(f.bestRuns, testing::numberAt(line, 51, 3));
        } else if (section == kBowling) {
            const int wickets = testing::numberAt(line, 46, 2);
            const int runs = testing::numberAt(line, 38, 3);
            // More wickets win, and at equal wickets fewer runs. After 5 for 40, a 5 for 32 takes
            // the place and a 4 for 10 does not.
            if (wickets > f.bestWickets || (wickets == f.bestWickets && runs < f.bestWicketsRuns)) {
                f.bestWickets = wickets;
                f.bestWicketsRuns = runs;
            }
        }
    }
    return f;
}

// Gives the first line that holds the part, or an empty line when there is none, so a missing line
// makes the caller's check fail instead of breaking off the test.
std::string lineHolding(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) return line;
    }
    return "";
}

TEST_F(BatchSessionTest, SummaryAgreesWithTheTranscriptsOfEachMatch) {
    installEnglandAndAustralia(workspace);
    std::vector<TranscriptFigures> matches;
    BatchOptions options;
    // The figures are taken as each match ends, so matches[i] belongs to the line "Match i + 1:"
    // of the summary.
    options.afterMatch = [&](long) {
        matches.push_back(figuresOf(testing::fileLines(workspace, "score.txt")));
    };
    BatchRequest r = request({"ENG", "AUS"}, 3, "77");
    r.days = 5;
    ASSERT_EQ(run(r, options), 0) << err.str();
    ASSERT_EQ(matches.size(), 3u);

    std::map<std::string, long> runs;
    std::map<std::string, long> wickets;
    std::map<std::string, int> highest;
    std::map<std::string, int> won;
    int undecided = 0;
    int bestRuns = -1;
    int bestWickets = -1;
    int bestWicketsRuns = 0;
    const std::map<std::string, std::string> codeOfName = {{"ENGLAND", "ENG"},
                                                           {"AUSTRALIA", "AUS"}};
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const TranscriptFigures& m = matches[i];
        const std::string line = lineHolding(out.str(), "Match " + std::to_string(i + 1) + ":");
        // The semicolons on both sides make the result match as a whole field, not as a piece of a
        // longer text.
        EXPECT_NE(line.find("; " + m.resultLine + ";"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("man of the match: " + m.manOfTheMatch)) << line;
        for (const testing::InningsFigures& card : m.cards) {
            // The side is the first word of the card's title. This works for ENGLAND and
            // AUSTRALIA; `at` throws for a name not in the map, and a name of two words would need
            // another way to look it up.
            const std::string code = codeOfName.at(card.title.substr(0, card.title.find(' ')));
            runs[code] += card.total;
            wickets[code] += card.wickets;
            highest[code] = std::max(highest[code], card.total);
        }
        bool decided = false;
        for (const auto& [name, code] : codeOfName) {
            if (upperCase(m.resultLine).starts_with(name + " WON BY")) {
                ++won[code];
                decided = true;
            }
        }
        // A draw or a tie names neither side as the winner, so such a match is counted here once.
        undecided += decided ? 0 : 1;
        bestRuns = std::max(bestRuns, m.bestRuns);
        // Same order as within one match: wickets first, then fewer runs.
        if (m.bestWickets > bestWickets ||
            (m.bestWickets == bestWickets && m.bestWicketsRuns < bestWicketsRuns)) {
            bestWickets = m.bestWickets;
            bestWicketsRuns = m.bestWicketsRuns;
        }
    }

    int drawnOrTied = 0;
    for (const char* code : {"ENG", "AUS"}) {
        std::istringstream row(lineHolding(out.str(), std::string(" ") + code + " "));
        std::vector<std::string> words;
        for (std::string word; row >> word;)
            words.push_back(word);
        // Counts the columns from the side's code, so whatever stands before it in the row does
        // not matter. From there: 2 is won, 7 drawn, 8 tied, 10 runs per wicket and 11 the highest
        // innings.
        const auto at = std::find(words.begin(), words.end(), code) - words.begin();
        // If the code is not in the row, the difference is 0 and the test stops here, before
        // `word` could index past the end.
        ASSERT_EQ(words.size() - static_cast<std::size_t>(at), 12u) << code;
        const auto word = [&](int k) { return words[static_cast<std::size_t>(at + k)]; };
        EXPECT_EQ(std::stoi(word(2)), won[code]) << code;
        drawnOrTied += std::stoi(word(7)) + std::stoi(word(8));
        char perWicket[32];
        // The rate is that of the whole series, not the mean of the matches: 1000 runs for 30
        // wickets give 33.33. It is compared as text, so the two decimals have to be there too.
        std::snprintf(perWicket, sizeof perWicket, "%.2f",
                      static_cast<double>(runs[code]) / static_cast<double>(wickets[code]));
        EXPECT_EQ(word(10), perWicket) << code;
        EXPECT_EQ(std::stoi(word(11)), highest[code]) << code;
    }
    // An undecided match stands in the rows of both sides. One draw in the series gives 1 + 1 = 2
    // over the two rows, which is 2 * 1.
    EXPECT_EQ(drawnOrTied, 2 * undecided);
    const std::string best = lineHolding(out.str(), "Best innings: ");
    EXPECT_NE(best.find(" " + std::to_string(bestRuns)), std::string::npos) << best;
    const std::string bowling = lineHolding(out.str(), "Best bowling: ");
    // The blank before keeps 5/40 from being found in 15/40, and the blank after keeps 5/4 from
    // being found in 5/40.
    EXPECT_NE(bowling.find(" " + std::to_string(bestWickets) + "/" +
                           std::to_string(bestWicketsRuns) + " "),
              std::string::npos)
        << bowling;
}

// Leagues of four- and five-day matches, each transcript read as the match ends: the ball
// lines are finished, the innings' closes keep their layout, and the summary speaks of the
// day of the last card, also when the match ends with the last ball of a day.
TEST_F(BatchSessionTest, EveryTestMatchOfALeagueClosesItsCommentaryInShape) {
    install({"ENG", "AUS", "PAK", "NZL"});
    long checked = 0;
    BatchOptions options;
    options.afterMatch = [&](long done) {
        SCOPED_TRACE("match " + std::to_string(done));
        const auto score = testing::fileLines(workspace, "score.txt");
        const auto comm = testing::fileLines(workspace, "comm.txt");
        testing::expectBallLinesFinished(comm);
        testing::expectEndOfInningsBlocksInShape(comm, true);
        testing::expectSummaryDayAsTheCard(comm, testing::lastCardDay(score));
        ++checked;
    };
    for (int days : {4, 5}) {
        SCOPED_TRACE(std::to_string(days) + " days");
        BatchRequest r = request({"ENG", "AUS", "PAK", "NZL"}, 25, "5000");
        r.days = days;
        ASSERT_EQ(run(r, options), 0) << err.str();
        // Leaves out the five-day league when the four-day one has failed, so the first failures
        // are not buried under more of them.
        if (HasFailure()) return;
    }
    // Four sides make 4 * 3 / 2 = 6 pairs, and each pair meets 25 times, so one league has 150
    // matches and the two have 300. The count also shows that the hook ran; without it the test
    // could pass with no transcript read.
    EXPECT_EQ(checked, 2 * 25 * 6);
}

// Tries the very modules the script needs and drops the output; any status but 0, also when
// python3 is not found, counts as no Python.
bool hasPython() {
    return std::system("python3 -c 'import csv, json' >/dev/null 2>&1") == 0;
}

// The shell splits `arguments` at blanks, which is how two file names in one string become the
// script's first and second argument. The result is what the script printed on its standard
// output; with no pipe it is empty, and the caller's count of lines then fails.
std::string runPython(const std::string& script, const std::string& arguments) {
    const std::string command = "python3 " + script + " " + arguments;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // A failed assert in the script ends it with a status other than 0, so a field that differs
    // between CSV and JSON fails the test at this point.
    EXPECT_EQ(pclose(pipe), 0) << output;
    return output;
}

// Reads the CSV and the JSON Lines forms of one batch, checks that they agree field for field,
// and prints the figures a reader of the text form sees, one line each.
constexpr const char* kReadBack = R"(
import csv, json, sys
csv_text = open(sys.argv[1], encoding='utf-8', newline='').read()
sections = csv_text.split('\n\n')
assert len(sections) == 3, len(sections)
matches, table, series = (list(csv.DictReader(s.splitlines())) for s in sections)
objects = [json.loads(line) for line in open(sys.argv[2], encoding='utf-8')]
assert [o['type'] for o in objects] == ['match'] * len(matches) + ['summary']
summary = objects[-1]
def same(row, obj):
    for key, text in row.items():
        value = obj[key]
        if value is None:
            assert text == '', (key, text)
        elif isinstance(value, bool):
            assert text == ('true' if value else 'false'), (key, text)
        else:
            assert text == str(value), (key, text, value)
for row, obj in zip(matches, objects):
    same(row, obj)
for row, obj in zip(table, summary['table']):
    same(row, obj)
same(series[0], summary)
for m in objects[:-1]:
    print('match', m['match'], m['first_side'], m['first_score'], '|', m['result'], '|',
          m['man_of_the_match'])
for s in summary['table']:
    rpw = '-' if s['runs_per_wicket'] is None else '%.2f' % s['runs_per_wicket']
    print('side', s['code'], s['played'], s['won'], s['won_by_innings'], s['won_by_runs'],
          s['won_by_wickets'], s['lost'], s['drawn'], s['tied'], s['points'], rpw, s['highest'])
print('best', summary['best_innings_player'], summary['best_innings_runs'],
      summary['best_bowling_player'],
      '%d/%d' % (summary['best_bowling_wickets'], summary['best_bowling_runs']))
)";

TEST_F(BatchSessionTest, CsvAndJsonReadBackWithTheFiguresOfTheText) {
    if (!hasPython()) GTEST_SKIP() << "python3 is not on this machine";
    std::map<std::string, std::string> forms;
    for (const char* format : {"text", "csv", "json"}) {
        // Each form has its own fresh directory and the same seed, so the three outputs describe
        // the same matches and careers do not carry over from one form to the next.
        ScratchDirectory fresh;
        Workspace w(fresh.path());
        installEnglandAndAustralia(w);
        // A name with a comma and quotes, which the CSV must quote and the JSON escape.
        PlayerRecord team;
        ASSERT_TRUE(readRecord(w, "ENG.stc", kTeamRecord, team).isOk());
        team.name = "Eng, \"Lions\"";
        ASSERT_TRUE(writeRecord(w, "ENG.stc", kTeamRecord, team).isOk());
        BatchRequest r = request({"ENG", "AUS"}, 2, "99");
        r.format = format;
        std::ostringstream formOut;
        std::ostringstream formErr;
        ASSERT_EQ(runBatch(r, w, formOut, formErr, {}), 0) << formErr.str();
        forms[format] = formOut.str();
    }
    const auto path = directory.path();
    // Each temporary stream is closed at the end of its statement, so the files are complete
    // before the script reads them.
    std::ofstream(path / "read_back.py") << kReadBack;
    std::ofstream(path / "batch.csv", std::ios::binary) << forms["csv"];
    std::ofstream(path / "batch.json", std::ios::binary) << forms["json"];
    const std::string digest =
        runPython((path / "read_back.py").string(),
                  (path / "batch.csv").string() + " " + (path / "batch.json").string());

    const std::string& text = forms["text"];
    std::istringstream lines(digest);
    int checked = 0;
    // The count goes up for a line of any kind and is checked against the expected total at the
    // end.
    for (std::string line; std::getline(lines, line); ++checked) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "match") {
            std::string number;
            words >> number;
            std::string rest;
            std::getline(words, rest);
            // Takes what lies between the first and the last bar. In " A 5 | B | C" the first "| "
            // is at 5 and the last " |" at 8, so the text starts at 7 and is 8 - 5 - 2 = 1 long:
            // "B".
            const std::string result =
                rest.substr(rest.find("| ") + 2, rest.rfind(" |") - rest.find("| ") - 2);
            const std::string mom = rest.substr(rest.rfind("| ") + 2);
            const std::string textLine = lineHolding(text, "Match " + number + ":");
            EXPECT_NE(textLine.find("; " + result + ";"), std::string::npos) << textLine;
            EXPECT_TRUE(textLine.ends_with("man of the match: " + mom)) << textLine;
        } else if (kind == "side") {
            std::vector<std::string> figures;
            for (std::string word; words >> word;)
                figures.push_back(word);
            std::istringstream row(lineHolding(text, " " + figures[0] + " "));
            std::vector<std::string> textWords;
            for (std::string word; row >> word;)
                textWords.push_back(word);
            const auto at = std::find(textWords.begin(), textWords.end(), figures[0]);
            // Comparing the rest of the row as a list checks the number of columns along with
            // their values. A code that is not found gives an empty list, which fails.
            EXPECT_EQ(std::vector<std::string>(at, textWords.end()), figures) << line;
        } else {
            // Skips the five characters of "best " and takes the name up to the next blank, so
            // what is looked for after "Best innings: " is the first word of the player's name.
            EXPECT_NE(text.find("Best innings: " + line.substr(5, line.find(' ', 5) - 5)),
                      std::string::npos)
                << line;
        }
    }
    // Two matches, two sides and the line of the best figures. An empty output from the script
    // gives 0 and fails here.
    EXPECT_EQ(checked, 2 + 2 + 1);
}

// The one-day side of the batch, to be enabled once the one-day match is played from the
// fiftyover menu.
TEST_F(BatchSessionTest, OneDaySeriesPlaysAndCountsEveryMatch) {
    install({"ENG", "AUS"}, Program::kFiftyover);
    BatchRequest r = request({"ENG", "AUS"}, 2, "5");
    r.program = Program::kFiftyover;
    // The length of a one-day match is given in overs, so the days that came with the request are
    // cleared.
    r.days.reset();
    r.overs = 25;
    ASSERT_EQ(run(r), 0) << err.str();
    EXPECT_NE(out.str().find("Match 2:"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Series of 2 matches"), std::string::npos);
    PlayerRecord team;
    ASSERT_TRUE(readRecord(workspace, "ENG.src", kTeamRecord, team).isOk());
    EXPECT_EQ(teamMatches(team), 2);
    // Two cards after two matches: the transcript holds one match, with one innings for each side,
    // and does not grow over the series.
    EXPECT_EQ(testing::readInningsCards(testing::fileLines(workspace, "score.txt")).size(), 2u);
}

TEST_F(BatchSessionTest, OneDayBatchReplaysByteForByte) {
    install({"ENG", "AUS"}, Program::kFiftyover);
    BatchRequest r = request({"ENG", "AUS"}, 2, "5");
    r.program = Program::kFiftyover;
    r.days.reset();
    ASSERT_EQ(run(r), 0) << err.str();
    const std::string firstOut = out.str();
    const Snapshot first = testing::directorySnapshot(workspace);
    ScratchDirectory again;
    Workspace other(again.path());
    // The teams are installed one by one because installEnglandAndAustralia puts in those of the
    // five-day program.
    ASSERT_TRUE(testing::installSampleTeam(other, Program::kFiftyover, "ENG").isOk());
    ASSERT_TRUE(testing::installSampleTeam(other, Program::kFiftyover, "AUS").isOk());
    std::ostringstream secondOut;
    std::ostringstream secondErr;
    // The same request object is used again, so the two runs can differ in their workspace and
    // streams but not in what was asked for.
    ASSERT_EQ(runBatch(r, other, secondOut, secondErr, {}), 0) << secondErr.str();
    EXPECT_EQ(secondOut.str(), firstOut);
    EXPECT_TRUE(testing::directorySnapshot(other) == first);
}

}  // namespace
}  // namespace tv
