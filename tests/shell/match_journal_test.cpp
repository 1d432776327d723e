// Matches cut short part-way and taken up again at the next start: the files they end with are
// those of the same match played without the interruption.
#include "shell/match_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answering_keyboard.h"
#include "match_driver.h"
#include "platform/scripted.h"
#include "shell/program.h"

namespace tv {
namespace {

// What a kill leaves: the program stops where it stands, and nothing of it runs again.
struct Killed {};

// The scripted keys, killing the program at a chosen poll (counting every poll from 1).
class KilledAtPollKeys : public Keyboard {
  public:
    KilledAtPollKeys(Keyboard& keys, long killAt) : keys_(keys), killAt_(killAt) {}

    std::string waitKey() override { return keys_.waitKey(); }
    std::string pollKey() override {
        countPoll();
        return keys_.pollKey();
    }
    std::string pollKeyInPlay() override {
        countPoll();
        ballPolls_.push_back(polls_);
        if (screen_ && ballPolls_.size() == captureAt_) captured_ = screen_->dump();
        return keys_.pollKeyInPlay();
    }

    // Keeps the screen as it stands at the n-th poll of play this keyboard sees.
    void captureAtBall(std::size_t n, const Screen& screen) {
        captureAt_ = n;
        screen_ = &screen;
    }
    const std::string& captured() const { return captured_; }
    bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }

    long polls() const { return polls_; }
    // The polls of play before the kill, counted as the scripted keys count polls.
    const std::vector<long>& ballPolls() const { return ballPolls_; }

  private:
    void countPoll() {
        if (++polls_ == killAt_) throw Killed{};
    }

    Keyboard& keys_;
    long killAt_;
    long polls_ = 0;
    std::vector<long> ballPolls_;
    std::size_t captureAt_ = 0;
    const Screen* screen_ = nullptr;
    std::string captured_;
};

// A workspace killed at a point of its n-th change of files made from what they hold.
class KilledInCommitWorkspace : public JournalledWorkspace {
  public:
    KilledInCommitWorkspace(std::filesystem::path directory, int change, CommitPoint point,
                            std::size_t renamed)
        : JournalledWorkspace(std::move(directory)),
          change_(change),
          point_(point),
          renamed_(renamed) {}

    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most) override {
        ++changes_;
        return JournalledWorkspace::updateFiles(names, std::move(update), most);
    }

  protected:
    bool mayContinueCommit(CommitPoint point, std::size_t renamed) override {
        if (changes_ == change_ && point == point_ && renamed == renamed_) throw Killed{};
        return true;
    }

  private:
    int changes_ = 0;
    int change_;
    CommitPoint point_;
    std::size_t renamed_;
};

using Files = std::map<std::string, std::string>;

// The same files, byte for byte, each named where it differs.
void expectSameFiles(const Files& got, const Files& wanted) {
    for (const auto& [name, bytes] : wanted) {
        const auto found = got.find(name);
        ASSERT_NE(found, got.end()) << name;
        EXPECT_TRUE(found->second == bytes) << name << " differs";
    }
}

// One start of a program in the directory, on the scripted platform with a match journal. The
// keys are scripted, or a user answers what the screen asks.
struct ProgramStart {
    ProgramStart(const std::filesystem::path& directory, Program program, bool replayable,
                 std::uint64_t seed, long killAtPoll = 0, double clockStart = 36000.0,
                 std::unique_ptr<JournalledWorkspace> workspace = nullptr,
                 std::vector<std::pair<std::string, std::string>> answers = {})
        : user(screen, std::move(answers)),
          killing(user.answers() ? static_cast<Keyboard&>(user) : keys, killAtPoll),
          clock(killing, clockStart),
          inputs(killing, clock),
          workspace(workspace ? std::move(workspace)
                              : std::make_unique<JournalledWorkspace>(directory)),
          random(replayable ? Random::replayable(seed) : Random(seed)),
          app(screen, inputs, inputs, *this->workspace, random, program),
          journal(app, inputs, *this->workspace) {
        // Every poll written, so that what a kill leaves does not hang on the machine's speed.
        inputs.setWriteInterval(std::chrono::milliseconds(0));
    }

    // Runs the program; false when it was killed.
    bool run() {
        try {
            EXPECT_EQ(runProgram(app, "", &journal), 0);
            return true;
        } catch (const Killed&) {
            return false;
        }
    }

    Screen screen;
    ScriptedKeyboard keys{screen};
    testing::AnsweringKeyboard user;
    KilledAtPollKeys killing;
    ScriptedClock clock;
    InputJournal inputs;
    std::unique_ptr<JournalledWorkspace> workspace;
    Random random;
    App app;
    MatchJournal journal;
};

// A kill at a point of the n-th change of several files (the first counts the match).
struct CommitKill {
    int commit;
    Workspace::CommitPoint point;
    std::size_t renamed;
};

class MatchJournalTest : public ::testing::TestWithParam<Program> {
  protected:
    // A directory of its own for each match, with the two sample teams.
    void freshDirectory() {
        directory_ = std::make_unique<ScratchDirectory>();
        Workspace workspace(directory_->path());
        ASSERT_TRUE(testing::installSampleTeam(workspace, program(), "ENG").isOk());
        ASSERT_TRUE(testing::installSampleTeam(workspace, program(), "AUS").isOk());
    }

    Program program() const { return GetParam(); }
    bool fivedays() const { return program() == Program::kFivedays; }

    std::unique_ptr<ProgramStart> start(std::uint64_t seed, long killAtPoll = 0,
                                        double clockStart = 36000.0,
                                        std::unique_ptr<JournalledWorkspace> workspace = nullptr,
                                        bool offered = false) {
        std::vector<std::pair<std::string, std::string>> answers = userAnswers_;
        if (offered && !answers.empty())
            answers.insert(answers.begin(), {"Do you want to go on with this match", "y"});
        return std::make_unique<ProgramStart>(directory_->path(), program(), replayable_, seed,
                                              killAtPoll, clockStart, std::move(workspace),
                                              std::move(answers));
    }

    // The computer plays both sides: a three-day Test or a 25-over match at Lord's.
    void scriptSetup(ScriptedKeyboard& keys) const {
        if (!userAnswers_.empty()) return;
        const std::string fast = fastMode_ ? "y" : "n";
        keys.when("MAIN OPTIONS MENU").type("1\r");
        if (fivedays()) {
            keys.when("Days:").type("3\r");
            keys.when("Do you want to control a team").type("n");
            keys.when("Enter 3 letter code").type("ENG\r");
            keys.when("Enter 3 letter code").type("AUS\r");
            keys.when("Venue:").type("LORDS\r");
            keys.when("HOME TEAM").type("1");
            keys.when("PITCH CONDITION").type("4");
            keys.when("Pitch Condition:").type(" ");
            keys.when("Do you want to play in FAST mode").type(fast);
        } else {
            keys.when("Overs:").type("25\r");
            keys.when("Do you want to control a team").type("n");
            keys.when("Enter 3 letter code").type("ENG\r");
            keys.when("Enter 3 letter code").type("AUS\r");
            keys.when("Do you want to play in FAST mode").type(fast);
            keys.when("Venue:").type("LORDS\r");
            keys.when("PITCH CONDITION").type("4");
        }
    }
    static void scriptEnd(ScriptedKeyboard& keys) {
        keys.when("Man of the match").type(" ");
        keys.when(testing::kKeepScoreQuestion).type("n");
    }

    // The transcripts and team files as they stand.
    Files files() const {
        Files found;
        Workspace workspace(directory_->path());
        for (std::string name : {std::string("score.txt"), std::string("comm.txt"),
                                 teamFileName(program(), "ENG"), teamFileName(program(), "AUS")}) {
            std::string bytes;
            EXPECT_TRUE(workspace.readFile(name, bytes).isOk()) << name;
            found[name] = bytes;
        }
        return found;
    }
    // The journals and counts of landed changes the directory holds.
    std::vector<std::string> journals() const {
        Workspace workspace(directory_->path());
        std::vector<std::string> names = JournalFile::namesLike(workspace, ".", ".match");
        for (const std::string& name : JournalFile::namesLike(workspace, ".", ".landed"))
            names.push_back(name);
        return names;
    }

    // The match played through, or quit at a poll; `polls` is how many polls it made.
    Files uninterrupted(std::uint64_t seed, long quitAtPoll = 0, long* polls = nullptr) {
        freshDirectory();
        auto run = start(seed);
        scriptSetup(run->keys);
        pressPlayKeys(run->keys);
        if (!userAnswers_.empty()) {
        } else if (quitAtPoll > 0) {
            run->keys.pressAtPoll(quitAtPoll, keys::kEscape);
            run->keys.when("Do you really want to quit").type("y");
        } else {
            scriptEnd(run->keys);
        }
        EXPECT_TRUE(run->run());
        EXPECT_EQ(run->keys.keysLeft(), 0u);
        EXPECT_TRUE(journals().empty());
        if (polls) *polls = run->killing.polls();
        return files();
    }

    // How many polls of play the journal's notes hold.
    std::size_t notedBalls() const {
        std::string journal;
        Workspace(directory_->path()).readFile(journals().front(), journal);
        const std::size_t head = journal.find("\nhead ");
        const InputNotes notes =
            InputNotes::parse(journal.substr(journal.find('\n', head + 1) + 1));
        return static_cast<std::size_t>(
            std::count_if(notes.notes.begin(), notes.notes.end(),
                          [](const InputNotes::Note& note) { return note.kind == 'b'; }));
    }
    // The poll of play the journal's notes end with, as the scripted keys count polls.
    long lastNotedBall(const std::vector<long>& ballPolls) const {
        const std::size_t balls = notedBalls();
        return balls > 0 ? ballPolls.at(balls - 1) : 0;
    }

    // Killed (at a poll, or by the workspace given), started again and taken up or declined;
    // the files then. `lastBallPoll` is the poll of play the journal ends with.
    Files interruptedAndResumed(std::uint64_t seed, long killAtPoll, bool goOn,
                                long* lastBallPoll = nullptr,
                                const std::optional<CommitKill>& inCommit = std::nullopt) {
        freshDirectory();
        std::unique_ptr<JournalledWorkspace> killing;
        if (inCommit) {
            killing = std::make_unique<KilledInCommitWorkspace>(
                directory_->path(), inCommit->commit, inCommit->point, inCommit->renamed);
        }
        auto first = start(seed, killAtPoll, 36000.0, std::move(killing));
        scriptSetup(first->keys);
        pressPlayKeys(first->keys);
        if (userAnswers_.empty()) scriptEnd(first->keys);
        EXPECT_FALSE(first->run()) << "the match ended before its kill";
        // A kill before the question of fast mode leaves it to be asked again.
        const bool fastModeUnasked = first->keys.keysLeft() > 2;
        EXPECT_FALSE(journals().empty());
        if (lastBallPoll) *lastBallPoll = lastNotedBall(first->killing.ballPolls());
        // Virtual time goes on from where the kill left it, as the clock on the wall would.
        const double clockAtKill = first->clock.secondsSinceMidnight();
        first.reset();
        auto second = start(seed + 99, 0, clockAtKill, nullptr, true);
        if (userAnswers_.empty())
            second->keys.when("Do you want to go on with this match").type(goOn ? "y" : "n");
        if (fastModeUnasked && userAnswers_.empty()) {
            second->keys.when("Do you want to play in FAST mode").type(fastMode_ ? "y" : "n");
        }
        if (!userAnswers_.empty()) {
        } else if (goOn) {
            scriptEnd(second->keys);
        } else {
            second->keys.when("MAIN OPTIONS MENU").type("6\r");
        }
        EXPECT_TRUE(second->run());
        EXPECT_EQ(second->keys.keysLeft(), 0u) << second->screen.dump();
        EXPECT_TRUE(journals().empty());
        return files();
    }

    void pressPlayKeys(ScriptedKeyboard& keys) const {
        for (const auto& [poll, key] : playKeys_)
            keys.pressAtPoll(poll, key);
        if (oddsAsked_) keys.when("THE ODDS FROM HERE").type(" ");
    }

    // Kills the match at the poll and leaves the journal for the test.
    std::string killAndKeepTheJournal(std::uint64_t seed, long killAtPoll) {
        freshDirectory();
        auto first = start(seed, killAtPoll);
        scriptSetup(first->keys);
        scriptEnd(first->keys);
        EXPECT_FALSE(first->run());
        const std::vector<std::string> names = journals();
        EXPECT_EQ(names.size(), 2u);
        return names.empty() ? std::string() : names.front();
    }
    // A start that offers nothing: the menu comes first, and the program is left from it.
    void expectNothingOffered() {
        auto run = start(1);
        run->keys.when("MAIN OPTIONS MENU").type("6\r");
        EXPECT_TRUE(run->run());
        EXPECT_EQ(run->keys.keysLeft(), 0u) << run->screen.dump();
    }

    // Polls spread over the whole match, from its first overs to its last.
    std::vector<long> killPolls(long polls) const {
        std::vector<long> at;
        for (double share : {0.03, 0.12, 0.27, 0.41, 0.5, 0.63, 0.78, 0.9, 0.99})
            at.push_back(std::max(2L, static_cast<long>(share * static_cast<double>(polls))));
        return at;
    }

    // Every kill point, taken up; each must end as the match played through.
    void expectEveryKillTakenUp(std::uint64_t seed) {
        long polls = 0;
        const Files whole = uninterrupted(seed, 0, &polls);
        for (long kill : killPolls(polls)) {
            SCOPED_TRACE("killed at poll " + std::to_string(kill) + " of " + std::to_string(polls));
            expectSameFiles(interruptedAndResumed(seed, kill, true), whole);
            if (HasFailure()) return;
        }
    }

    std::unique_ptr<ScratchDirectory> directory_;
    bool replayable_ = true;
    bool fastMode_ = true;
    // What a user playing England answers, when the user plays.
    std::vector<std::pair<std::string, std::string>> userAnswers_;
    // Whether one of the keys pressed asks for the odds, whose card waits for a key.
    bool oddsAsked_ = false;
    // Keys pressed during play, at their polls.
    std::vector<std::pair<long, std::string>> playKeys_;
};

TEST_P(MatchJournalTest, ATakenUpMatchEndsAsIfNeverInterrupted) {
    expectEveryKillTakenUp(7);
}

// Slow play shows the cards at the ends of overs and holds the wickets: kills fall there too.
TEST_P(MatchJournalTest, ATakenUpSlowMatchEndsAsIfNeverInterrupted) {
    fastMode_ = false;
    expectEveryKillTakenUp(11);
}

// Reseeds mix the clock in: the match played again reads the clock as the journal noted it.
TEST_P(MatchJournalTest, TheClockIsReadAsItWasNoted) {
    replayable_ = false;
    expectEveryKillTakenUp(23);
}

// The match taken up goes on on the screen as it stood: the first ball played live finds the
// screen the match played through shows at that ball.
TEST_P(MatchJournalTest, TheScreenGoesOnAsItStood) {
    const std::uint64_t seed = 31;
    long polls = 0;
    uninterrupted(seed, 0, &polls);
    for (long kill : {polls / 3, polls * 2 / 3}) {
        SCOPED_TRACE("killed at poll " + std::to_string(kill));
        freshDirectory();
        auto first = start(seed, kill);
        scriptSetup(first->keys);
        scriptEnd(first->keys);
        ASSERT_FALSE(first->run());
        const std::size_t balls = notedBalls();
        const double clockAtKill = first->clock.secondsSinceMidnight();
        first.reset();
        auto second = start(seed, 0, clockAtKill, nullptr, true);
        second->keys.when("Do you want to go on with this match").type("y");
        scriptEnd(second->keys);
        second->killing.captureAtBall(1, second->screen);
        ASSERT_TRUE(second->run());

        freshDirectory();
        auto whole = start(seed);
        scriptSetup(whole->keys);
        scriptEnd(whole->keys);
        whole->killing.captureAtBall(balls + 1, whole->screen);
        ASSERT_TRUE(whole->run());
        ASSERT_FALSE(whole->killing.captured().empty());
        EXPECT_EQ(second->killing.captured(), whole->killing.captured());
    }
}

// Keys pressed during play before the kill (wickets forced, the batting card asked for) are
// noted and pressed again at the same moments.
TEST_P(MatchJournalTest, KeysPressedInPlayAreTakenAgainAtTheirPolls) {
    playKeys_ = {{60, keys::control('w')}, {95, "s"}, {130, keys::control('w')}};
    const Files whole = uninterrupted(13);
    for (long kill : {140L, 250L}) {
        SCOPED_TRACE("killed at poll " + std::to_string(kill));
        expectSameFiles(interruptedAndResumed(13, kill, true), whole);
        if (HasFailure()) return;
    }
}

// A journal another running program holds is its match in play: it is neither offered nor
// touched. One whose head is torn is never offered, and goes.
TEST_P(MatchJournalTest, HeldAndTornJournalsAreNotOffered) {
    const std::string name = killAndKeepTheJournal(3, 150);
    ASSERT_FALSE(name.empty());
    Workspace workspace(directory_->path());
    std::string whole;
    {
        std::unique_ptr<JournalFile> held;
        ASSERT_TRUE(JournalFile::take(workspace, name, held, whole).isOk());
        ASSERT_TRUE(held);
        expectNothingOffered();
        EXPECT_EQ(journals().size(), 2u);
    }
    ASSERT_TRUE(workspace.writeFileAtomic(name, whole.substr(0, whole.find("\nhead ") / 2)).isOk());
    expectNothingOffered();
    EXPECT_TRUE(journals().empty());
}

// Notes that do not answer what the match asks (another build's, or changed) stop the match
// played again where they part: the user is told, the journal goes, the files stay as the
// interruption left them, and the menu follows.
TEST_P(MatchJournalTest, NotesThatDisagreeAreReportedAndTheJournalGoes) {
    const std::string name = killAndKeepTheJournal(19, 200);
    ASSERT_FALSE(name.empty());
    Workspace workspace(directory_->path());
    std::string journal;
    ASSERT_TRUE(workspace.readFile(name, journal).isOk());
    // The first poll of play noted becomes a key read.
    const std::size_t ball = journal.find("\nb", journal.find("\nhead "));
    ASSERT_NE(ball, std::string::npos);
    journal[ball + 1] = 'w';
    ASSERT_TRUE(workspace.writeFileAtomic(name, journal).isOk());
    const Files left = files();
    auto second = start(20);
    second->keys.when("The interrupted match could not be taken up").type(" ");
    second->keys.when("MAIN OPTIONS MENU").type("6\r");
    EXPECT_TRUE(second->run());
    EXPECT_EQ(second->keys.keysLeft(), 0u) << second->screen.dump();
    EXPECT_TRUE(journals().empty());
    expectSameFiles(files(), left);
}

// The last line of notes torn by a power cut is not a note: the match is taken up from the
// notes before it.
TEST_P(MatchJournalTest, ATornLastNoteIsLeftOut) {
    long polls = 0;
    const Files whole = uninterrupted(17, 0, &polls);
    const std::string name = killAndKeepTheJournal(17, polls / 2);
    ASSERT_FALSE(name.empty());
    Workspace workspace(directory_->path());
    std::string journal;
    ASSERT_TRUE(workspace.readFile(name, journal).isOk());
    ASSERT_TRUE(workspace.writeFileAtomic(name, journal + "k999999 1").isOk());
    auto second = start(18);
    second->keys.when("Do you want to go on with this match").type("y");
    scriptEnd(second->keys);
    EXPECT_TRUE(second->run());
    EXPECT_TRUE(journals().empty());
    expectSameFiles(files(), whole);
}

// The user plays England, not in fast mode: the toss, the batting order, the bowlers picked
// after each over and the space bar at each innings' end are asked again where the kill fell
// after the last answer, and answered from the journal before it.
TEST_P(MatchJournalTest, AMatchTheUserPlaysIsTakenUpWithItsAnswers) {
    userAnswers_ = {
        {testing::kKeepScoreQuestion, "n"},
        {"Man of the match: ", " "},
        {"Press SpaceBar to continue", " "},
        {"to follow on", "n"},
        {"Press any key to return, S to view", " "},
        {"Pick Next Bowler No: ", "\r"},
        {"first? ", "t"},
        {"eads/", "h"},
        {"Do you want to change the team/batting order", "n"},
        {"Pitch Condition:", " "},
        {"PITCH CONDITION", "2"},
        {"HOME TEAM", "1"},
        {"Venue:", "LORDS\r"},
        {"Do you want to play in FAST mode", "n"},
        {"SELECT OPPONENT", "AUS\r"},
        {"SELECT YOUR TEAM", "ENG\r"},
        {"Do you want to control a team", "y"},
        {"Days:", "3\r"},
        {"Overs:", "25\r"},
        {"MAIN OPTIONS MENU", "1\r"},
    };
    expectEveryKillTakenUp(29);
}

// The odds asked for before the kill are worked out again as the match is played again, and
// their card is answered from the journal.
TEST_P(MatchJournalTest, TheOddsAskedBeforeTheKillAreAnsweredAgain) {
    playKeys_ = {{80, "o"}};
    oddsAsked_ = true;
    const Files whole = uninterrupted(37);
    expectSameFiles(interruptedAndResumed(37, 160, true), whole);
}

// Declined, the match is quit at its last ball, as the user's own quit there would have left
// it; the program goes on to its menu.
TEST_P(MatchJournalTest, ADeclinedMatchIsQuitAtItsLastBall) {
    const std::uint64_t seed = 5;
    long polls = 0;
    uninterrupted(seed, 0, &polls);
    for (long kill : {polls / 5, polls / 2, polls * 9 / 10}) {
        SCOPED_TRACE("killed at poll " + std::to_string(kill));
        long lastBall = 0;
        const Files declined = interruptedAndResumed(seed, kill, false, &lastBall);
        ASSERT_GT(lastBall, 0);
        expectSameFiles(declined, uninterrupted(seed, lastBall));
        if (HasFailure()) return;
    }
}

// A kill in the middle of a change of the team files: the next start finishes the change or
// drops it, and the match taken up makes it again only when it was dropped.
TEST_P(MatchJournalTest, AKillInAChangeOfTheTeamFilesNeverCountsItTwice) {
    const std::uint64_t seed = 9;
    const Files whole = uninterrupted(seed);
    using Point = Workspace::CommitPoint;
    const std::pair<Point, std::size_t> points[] = {{Point::kWritten, 0},
                                                    {Point::kJournalled, 0},
                                                    {Point::kJournalled, 1},
                                                    {Point::kJournalled, 2},
                                                    {Point::kJournalled, 3}};
    // The match's count, an innings' careers, and the last change of the match.
    for (int commit : {1, 2, 3}) {
        for (const auto& [point, renamed] : points) {
            SCOPED_TRACE("change " + std::to_string(commit) + ", " + std::to_string(renamed) +
                         " renamed" + (point == Point::kWritten ? ", before its journal" : ""));
            expectSameFiles(
                interruptedAndResumed(seed, 0, true, nullptr, CommitKill{commit, point, renamed}),
                whole);
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, MatchJournalTest,
                         ::testing::Values(Program::kFivedays, Program::kFiftyover));

}  // namespace
}  // namespace tv
