/*
 * Checks the text files that a transcript keeps: lines gather in memory and go to the workspace at
 * a flush. With buffered appends on, flushed text can still wait in a buffer, and it lands in the
 * file when the transcript closes or is destroyed, or once a buffer's worth has gathered. A failed
 * write puts a notice on the screen, and the transcript carries on.
 */
#include "commentary/transcript.h"

#include <gtest/gtest.h>

#include "scripted_app.h"

namespace tv {
namespace {

using testing::ScriptedApp;

std::string contents(ScriptedApp& t, const std::string& name) {
    std::string bytes;
    // A failed read is reported but does not stop the test, which then goes on with whatever bytes
    // it has.
    EXPECT_TRUE(t.workspace.readFile(name, bytes).isOk());
    return bytes;
}

TEST(TranscriptTest, BlocksReachTheFileWithCrLfWhenFlushed) {
    ScriptedApp t;
    Transcript comm(t.app, "comm.txt");
    comm.line("0.1  Quick to Smith, no run");
    comm.write("End of over");
    comm.endLine();
    EXPECT_FALSE(t.workspace.exists("comm.txt"));
    comm.flush();
    EXPECT_EQ(contents(t, "comm.txt"), "0.1  Quick to Smith, no run\r\nEnd of over\r\n");
    comm.line();
    comm.flush();
    EXPECT_EQ(contents(t, "comm.txt"), "0.1  Quick to Smith, no run\r\nEnd of over\r\n\r\n");
}

TEST(TranscriptTest, ColumnsAreCountedWithinTheLine) {
    ScriptedApp t;
    Transcript score(t.app, "score.txt");
    score.write("Player");
    // "Player" leaves the column at 7, so 14 blanks lead to 21, and the six letters of "Status"
    // end at 27.
    tabToColumn(score, 21);
    score.write("Status");
    EXPECT_EQ(score.column(), 27);
    score.endLine();
    EXPECT_EQ(score.column(), 1);
    score.flush();
    EXPECT_EQ(contents(t, "score.txt"), "Player" + std::string(14, ' ') + "Status\r\n");
}

TEST(TranscriptTest, RestartEmptiesTheFileAndCloseLetsItBeCopied) {
    ScriptedApp t;
    ASSERT_TRUE(t.workspace.writeFileAtomic("score.txt", "old match\r\n").isOk());
    Transcript score(t.app, "score.txt");
    // This takes effect without a flush: the old text is gone at the very next read.
    score.restart();
    EXPECT_EQ(contents(t, "score.txt"), "");
    score.line("Date: 06-15-1996");
    score.flush();
    score.close();
    ASSERT_TRUE(t.workspace.copy("score.txt", "comm.txt").isOk());
    EXPECT_EQ(contents(t, "comm.txt"), "Date: 06-15-1996\r\n");
    // A closed transcript can still be written to; its next flush adds to the end of the file.
    score.line("more");
    score.flush();
    EXPECT_EQ(contents(t, "score.txt"), "Date: 06-15-1996\r\nmore\r\n");
}

TEST(TranscriptTest, BufferedAppendsReachTheFileWhenTheTranscriptCloses) {
    ScriptedApp t;
    t.workspace.setBufferedAppends(true);
    Transcript comm(t.app, "comm.txt");
    comm.line("ball one");
    comm.flush();
    comm.line("ball two");
    comm.flush();
    std::string before;
    // The status is not checked, because the test turns on the text alone: none of it may have
    // arrived yet.
    t.workspace.readFile("comm.txt", before);
    EXPECT_EQ(before, "");
    comm.close();
    EXPECT_EQ(contents(t, "comm.txt"), "ball one\r\nball two\r\n");
}

TEST(TranscriptTest, BufferedBlocksReachTheFileWhenTheTranscriptGoesWithoutAClose) {
    ScriptedApp t;
    t.workspace.setBufferedAppends(true);
    {
        // The inner block destroys the transcript before the file is read, so the text can get
        // there through its destructor alone.
        Transcript comm(t.app, "comm.txt");
        comm.line("ball one");
        comm.flush();
    }
    EXPECT_EQ(contents(t, "comm.txt"), "ball one\r\n");
}

TEST(TranscriptTest, BufferedBlocksGoOnOnceABufferIsGathered) {
    ScriptedApp t;
    t.workspace.setBufferedAppends(true);
    Transcript comm(t.app, "comm.txt");
    const std::string ball(78, 'x');
    std::size_t written = 0;
    // A line is 78 characters plus CR and LF, 80 bytes. The flush that brings the count up to the
    // buffer size must send on everything gathered so far.
    while (written < Workspace::kAppendBuffer) {
        comm.line(ball);
        comm.flush();
        written += ball.size() + 2;
    }
    EXPECT_EQ(contents(t, "comm.txt").size(), written);
    comm.line("the last ball");
    comm.flush();
    EXPECT_EQ(contents(t, "comm.txt").size(), written);
    comm.close();
    // The 13 characters of the last line and its CR LF make the 15 bytes held back until the
    // close.
    EXPECT_EQ(contents(t, "comm.txt").size(), written + 15);
}

// A workspace whose appends all fail, as on a full disk.
class FullDisk : public Workspace {
  public:
    using Workspace::Workspace;
    Status openForAppend(std::string_view, std::unique_ptr<AppendFile>&) override {
        return Status::ioError("Cannot write comm.txt: No space left on device");
    }
};

TEST(TranscriptTest, FailureShowsTheNoticeOnceAndGoesOn) {
    ScriptedApp t;
    // It works in the directory of t, so the check through t.workspace at the end looks in the
    // same place.
    FullDisk disk(t.directory.path());
    App app(t.screen, t.keys, t.clock, disk, t.random, Program::kFivedays);
    std::vector<std::string> notices;
    t.clock.onPause = [&](double) { notices.push_back(t.screen.rowText(24)); };
    Transcript comm(app, "comm.txt");
    comm.line("ball one");
    comm.flush();
    comm.line("ball two");
    comm.flush();
    // Asserted rather than expected, because the next line reads the first notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("No space left on device"), std::string::npos);
    EXPECT_EQ(t.screen.rowText(24), std::string(80, ' '));
    EXPECT_FALSE(t.workspace.exists("comm.txt"));
}

}  // namespace
}  // namespace tv
