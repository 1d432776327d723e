#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace tv {

// Where the notes of a recording go: a piece at a time, as the program reads the keyboard.
class NoteSink {
  public:
    virtual ~NoteSink() = default;
    virtual void write(std::string_view notes) = 0;
    // The notes written so far survive a power cut.
    virtual void sync() = 0;
};

// Thrown when the program asks for something other than the notes answered at that read: the
// notes are of another program, or of another build of it.
struct NotesDisagree : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The notes of a recording, read back: each read of the keyboard or the clock is numbered from
// 1, and a note says what a numbered read answered. A poll without a key, a wait for a key that
// came to nothing and a pause leave no note of their own.
struct InputNotes {
    struct Note {
        long read = 0;
        char kind = 0;  // 'b' a poll of play, 'k' a key, 'w' a key waiting, 't' a time, 'd' a date
        std::string key;
        double seconds = 0;
        Date date;
    };
    std::vector<Note> notes;
    // The last read the notes cover, and the last poll of play among them (0 when none).
    long lastRead = 0;
    long lastBall = 0;

    // The notes a recording wrote, up to the first line that is not whole: a power cut may have
    // torn the last one.
    static InputNotes parse(std::string_view text);
};

// What the program reads from outside itself, the keys and the clock, between it and the real
// keyboard and clock. Given the same answers, a match draws and writes the same, so a match
// recorded here can be played again exactly: from its notes while they last, then live.
class InputJournal : public Keyboard, public Clock {
  public:
    // The moments of a replay at which its owner is asked what to do.
    enum class Moment {
        // The last poll of play the notes hold, before it is answered.
        kLastBall,
        // The first read past the notes, before it goes to the keyboard or the clock: the
        // recording goes on from here.
        kEndOfNotes,
    };

    InputJournal(Keyboard& keyboard, Clock& clock) : keyboard_(keyboard), clock_(clock) {}

    // From now on every read is passed on and noted into `sink`.
    void record(NoteSink& sink);
    // From now on reads are answered from `notes` and nothing waits; `at` is told each moment
    // as it comes. At the end of the notes the recording goes on into `sink`.
    void replay(InputNotes notes, NoteSink& sink, std::function<void(Moment)> at);
    // From the poll of play being answered on: the user's quit key at that poll and a yes to
    // its question, as if typed, and a first choice to anything else asked; nothing waits and
    // nothing is noted.
    void quitFromHere();
    // Reads are passed on, and nothing is noted.
    void stop();

    // Reads made while one lives go to the keyboard and the clock unnumbered and unnoted: a
    // question of the program's own in the middle of a replay.
    class Aside {
      public:
        explicit Aside(InputJournal& journal) : journal_(journal), mode_(journal.mode_) {
            journal.mode_ = kOff;
        }
        ~Aside() { journal_.mode_ = static_cast<Mode>(mode_); }
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

      private:
        InputJournal& journal_;
        int mode_;
    };

    bool replaying() const { return mode_ == kReplaying; }
    bool recording() const { return mode_ == kRecording; }
    // Polls without a key are written at most this often (kWriteEvery unless set): a kill
    // loses at most this much of fast play, and a write at every ball would cost about as much
    // as the ball. Every key, question, pause and change of files is written before the match
    // goes on, whatever this says.
    void setWriteInterval(std::chrono::milliseconds interval) { writeEvery_ = interval; }
    static constexpr std::chrono::milliseconds kWriteEvery{20};

    // Writes what is noted and not yet written, and makes it survive a power cut: before a
    // change of files that the notes must precede.
    void syncNotes();

    std::string waitKey() override;
    std::string pollKey() override;
    std::string pollKeyInPlay() override;
    bool waitForKey(double seconds) override;
    double secondsSinceMidnight() override;
    Date today() override;
    void pause(double seconds) override;

  private:
    enum Mode { kOff, kRecording, kReplaying, kQuitting };

    // Numbers the read and, in a replay, turns to the live keyboard once the notes are over.
    long nextRead();
    // The note of this read, of one of `kinds`; nullptr when there is none.
    const InputNotes::Note* noteFor(long read, std::string_view kinds);
    // The note this read must have.
    const InputNotes::Note& requiredNote(long read, std::string_view kinds);
    std::string pollAnswer(long read, bool ball);
    std::string quittingKey();
    void note(char kind, long read, std::string_view rest = {});
    // Writes the notes gathered, and that the reads through `through` are covered.
    void writeNotes(long through);
    // The same once a little time has passed since the last write, or `now`.
    void writeNotesSoon(long through, bool now);

    Keyboard& keyboard_;
    Clock& clock_;
    Mode mode_ = kOff;
    NoteSink* sink_ = nullptr;
    std::string pending_;
    long reads_ = 0;
    long lastNoted_ = -1;

    InputNotes notes_;
    std::size_t next_ = 0;
    std::function<void(Moment)> at_;
    bool lastBallTold_ = false;

    std::chrono::steady_clock::time_point lastSync_{};
    std::chrono::steady_clock::time_point lastWrite_{};
    std::chrono::steady_clock::duration writeEvery_ = kWriteEvery;

    bool quitKeyGiven_ = false;
    int answersGiven_ = 0;
};

}  // namespace tv
