/*
 * Stands between the program and its keyboard and clock, numbering the reads so that a run can be
 * repeated from its notes. While recording, answers gather as text lines in a pending buffer that
 * is handed to the sink before a wait and now and then while polling. While replaying, the same
 * sequence of reads takes its answers from the parsed notes, and a read that does not fit them
 * throws NotesDisagree. The first read past the last noted one turns replaying into recording, so
 * play goes on live. Quitting makes up answers until the match ends.
 */
#include "platform/input_journal.h"

#include <bit>
#include <charconv>
#include <cstdio>

#include "platform/journal_text.h"

namespace tv {

namespace {

// A match waits on a question far less often than this; more answers mean the quit never came.
constexpr int kMostQuittingAnswers = 10000;
// Notes reach the disk itself at least this often while the user is asked something.
constexpr auto kSyncEvery = std::chrono::seconds(1);

// One line of notes without its end; false when it is not a note.
bool parseNote(std::string_view line, InputNotes::Note& note) {
    if (line.empty()) return false;
    note.kind = line[0];
    const std::size_t space = line.find(' ');
    const std::string_view read =
        line.substr(1, space == std::string_view::npos ? space : space - 1);
    // Reads count from 1, but a 'p' note may say 0: a wait that is the very first read first
    // writes how far the reads had come.
    if (!numberOf(read, note.read) || note.read < (note.kind == 'p' ? 0 : 1)) return false;
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    switch (note.kind) {
        case 'b':
        case 'w':
        case 'p':
            return space == std::string_view::npos;
        case 'k':
            return bytesOfHex(rest, note.key) && !note.key.empty();
        case 't': {
            std::uint64_t bits = 0;
            if (!numberOf(rest, bits, 16)) return false;
            // The time is kept as the bits of the double in hexadecimal, so the replayed value is
            // exactly the one read, with no rounding through decimal text.
            note.seconds = std::bit_cast<double>(bits);
            return true;
        }
        case 'd': {
            int parts[3] = {};
            std::string_view left = rest;
            for (int& part : parts) {
                const std::size_t gap = left.find(' ');
                if (!numberOf(left.substr(0, gap), part)) return false;
                left = gap == std::string_view::npos ? std::string_view() : left.substr(gap + 1);
            }
            // The text runs year, month, day while Date runs month, day, year: "1996 6 15" becomes
            // Date{6, 15, 1996}.
            note.date = Date{parts[1], parts[2], parts[0]};
            return left.empty();
        }
        default:
            return false;
    }
}

}  // namespace

InputNotes InputNotes::parse(std::string_view text) {
    InputNotes parsed;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without its newline was cut short and is dropped, even if what is there
        // would parse.
        if (end == std::string_view::npos) break;
        Note note;
        // Parsing ends at the first bad line, and the notes before it stand.
        if (!parseNote(text.substr(0, end), note)) break;
        // Reads are noted in order; one out of order is not a note this program wrote.
        if (note.read < parsed.lastRead) break;
        text.remove_prefix(end + 1);
        parsed.lastRead = note.read;
        if (note.kind == 'b') parsed.lastBall = note.read;
        // A 'p' note holds no answer. It only moves lastRead on, so that reads which noted nothing
        // still count as replayed.
        if (note.kind != 'p') parsed.notes.push_back(std::move(note));
    }
    return parsed;
}

void InputJournal::record(NoteSink& sink) {
    sink_ = &sink;
    pending_.clear();
    reads_ = 0;
    // Below any read number, so that even a write through read 0 adds its 'p' note.
    lastNoted_ = -1;
    mode_ = kRecording;
    lastSync_ = std::chrono::steady_clock::now();
}

void InputJournal::replay(InputNotes notes, NoteSink& sink, std::function<void(Moment)> at) {
    notes_ = std::move(notes);
    next_ = 0;
    sink_ = &sink;
    at_ = std::move(at);
    lastBallTold_ = false;
    pending_.clear();
    reads_ = 0;
    // When recording takes over, the last read of the old notes counts as noted already and gets
    // no second 'p' line.
    lastNoted_ = notes_.lastRead;
    mode_ = kReplaying;
}

void InputJournal::quitFromHere() {
    mode_ = kQuitting;
    quitKeyGiven_ = false;
    answersGiven_ = 0;
}

void InputJournal::stop() {
    pending_.clear();
    mode_ = kOff;
    sink_ = nullptr;
}

void InputJournal::syncNotes() {
    if (mode_ != kRecording) return;
    writeNotes(reads_);
    sink_->sync();
    lastSync_ = std::chrono::steady_clock::now();
}

// Called first by each read, before it looks at mode_, because the mode may change here. With
// notes through read 40, read 41 finds the mode switched to recording and is answered by the real
// keyboard or clock.
long InputJournal::nextRead() {
    if (mode_ == kOff) return 0;
    ++reads_;
    if (mode_ == kReplaying && reads_ > notes_.lastRead) {
        // Notes still unused here mean the program asked for fewer answers than it did when they
        // were taken.
        if (next_ != notes_.notes.size()) throw NotesDisagree("notes were left unread");
        mode_ = kRecording;
        if (at_) at_(Moment::kEndOfNotes);
    }
    return reads_;
}

// Takes the next note if it belongs to this read. A note for a later read gives nullptr, meaning
// this one noted nothing, such as a poll without a key; a note for an earlier read, or of another
// kind, throws.
const InputNotes::Note* InputJournal::noteFor(long read, std::string_view kinds) {
    if (next_ == notes_.notes.size()) return nullptr;
    const InputNotes::Note& note = notes_.notes[next_];
    if (note.read > read) return nullptr;
    if (note.read < read || kinds.find(note.kind) == std::string_view::npos) {
        throw NotesDisagree("read " + std::to_string(read) + " is not the one noted");
    }
    ++next_;
    return &note;
}

const InputNotes::Note& InputJournal::requiredNote(long read, std::string_view kinds) {
    const InputNotes::Note* note = noteFor(read, kinds);
    if (note == nullptr) throw NotesDisagree("read " + std::to_string(read) + " has no note");
    return *note;
}

void InputJournal::note(char kind, long read, std::string_view rest) {
    char head[24];
    head[0] = kind;
    char* end = std::to_chars(head + 1, head + sizeof head, read).ptr;
    pending_.append(head, static_cast<std::size_t>(end - head));
    lastNoted_ = read;
    if (!rest.empty()) {
        pending_ += ' ';
        pending_ += rest;
    }
    pending_ += '\n';
}

void InputJournal::writeNotes(long through) {
    if (mode_ != kRecording || sink_ == nullptr) return;
    // Marks how far the reads came when the latest ones left no note: if read 4 was noted and
    // polls 5 to 9 found no key, "p9" is added.
    if (lastNoted_ != through) note('p', through);
    sink_->write(pending_);
    pending_.clear();
    lastWrite_ = std::chrono::steady_clock::now();
}

void InputJournal::writeNotesSoon(long through, bool now) {
    // Polls can come in quick succession, so without a key they write only once writeEvery_ has
    // passed since the last write.
    if (now || std::chrono::steady_clock::now() - lastWrite_ >= writeEvery_) writeNotes(through);
}

std::string InputJournal::quittingKey() {
    static constexpr std::string_view kAnswers[] = {"y", " ", "\r", "1", "2", "3",
                                                    "4", "5", "6",  "7", "8", "9"};
    if (++answersGiven_ > kMostQuittingAnswers) {
        throw std::runtime_error("the match asked more than it could be answered for its quit");
    }
    // The twelve answers are given in turn, the thirteenth being "y" again, so a question that
    // ignores one key soon gets another.
    return std::string(kAnswers[(answersGiven_ - 1) % std::size(kAnswers)]);
}

std::string InputJournal::pollAnswer(long read, bool ball) {
    // A ball's read may have two notes with the same number, 'b' and then 'k', taken in the order
    // pollKeyInPlay records them.
    if (ball) requiredNote(read, "b");
    const InputNotes::Note* key = noteFor(read, "k");
    return key ? key->key : std::string();
}

std::string InputJournal::waitKey() {
    const long read = nextRead();
    switch (mode_) {
        case kReplaying:
            return requiredNote(read, "k").key;
        case kQuitting:
            return quittingKey();
        case kRecording: {
            writeNotes(read - 1);
            if (std::chrono::steady_clock::now() - lastSync_ >= kSyncEvery) syncNotes();
            std::string key = keyboard_.waitKey();
            note('k', read, hexOf(key));
            writeNotes(read);
            return key;
        }
        case kOff:
            break;
    }
    return keyboard_.waitKey();
}

std::string InputJournal::pollKey() {
    const long read = nextRead();
    switch (mode_) {
        case kReplaying:
            return pollAnswer(read, false);
        case kQuitting:
            return "";
        case kRecording: {
            std::string key = keyboard_.pollKey();
            if (!key.empty()) note('k', read, hexOf(key));
            writeNotesSoon(read, !key.empty());
            return key;
        }
        case kOff:
            break;
    }
    return keyboard_.pollKey();
}

std::string InputJournal::pollKeyInPlay() {
    const long read = nextRead();
    // Told before this ball's answer is taken, while the mode is still replaying.
    if (mode_ == kReplaying && read == notes_.lastBall && !lastBallTold_) {
        lastBallTold_ = true;
        if (at_) at_(Moment::kLastBall);
    }
    switch (mode_) {
        case kReplaying:
            return pollAnswer(read, true);
        case kQuitting:
            // Escape is given to one ball only; later polls find no key, and the questions that
            // follow are answered by quittingKey.
            if (quitKeyGiven_) return "";
            quitKeyGiven_ = true;
            return keys::kEscape;
        case kRecording: {
            // Noted for each ball, key or not, since parse finds the last ball from these notes.
            note('b', read);
            std::string key = keyboard_.pollKeyInPlay();
            if (!key.empty()) note('k', read, hexOf(key));
            writeNotesSoon(read, !key.empty());
            return key;
        }
        case kOff:
            break;
    }
    return keyboard_.pollKeyInPlay();
}

bool InputJournal::waitForKey(double seconds) {
    const long read = nextRead();
    switch (mode_) {
        case kReplaying:
            // Only a wait that a key ended was noted, so no note means the time ran out. Replay
            // returns at once either way.
            return noteFor(read, "w") != nullptr;
        case kQuitting:
            return false;
        case kRecording: {
            writeNotes(read - 1);
            const bool waiting = keyboard_.waitForKey(seconds);
            if (waiting) note('w', read);
            return waiting;
        }
        case kOff:
            break;
    }
    return keyboard_.waitForKey(seconds);
}

double InputJournal::secondsSinceMidnight() {
    const long read = nextRead();
    if (mode_ == kReplaying) return requiredNote(read, "t").seconds;
    // Reached when quitting or off as well; the real clock then answers and nothing is noted.
    const double seconds = clock_.secondsSinceMidnight();
    if (mode_ == kRecording) {
        char bits[20];
        char* end =
            std::to_chars(bits, bits + sizeof bits, std::bit_cast<std::uint64_t>(seconds), 16).ptr;
        note('t', read, std::string_view(bits, static_cast<std::size_t>(end - bits)));
    }
    return seconds;
}

Date InputJournal::today() {
    const long read = nextRead();
    if (mode_ == kReplaying) return requiredNote(read, "d").date;
    const Date date = clock_.today();
    if (mode_ == kRecording) {
        char text[40];
        const int n = std::snprintf(text, sizeof text, "%d %d %d", date.year, date.month, date.day);
        note('d', read, std::string_view(text, static_cast<std::size_t>(n)));
    }
    return date;
}

void InputJournal::pause(double seconds) {
    const long read = nextRead();
    // The pause is skipped but has still been counted as a read, which keeps the later read
    // numbers in step with the notes.
    if (mode_ == kReplaying || mode_ == kQuitting) return;
    if (mode_ != kRecording) return clock_.pause(seconds);
    // Noted on both sides: a kill in a long pause loses nothing before it, and a match played
    // again takes up after it.
    writeNotes(read - 1);
    clock_.pause(seconds);
    writeNotes(read);
}

}  // namespace tv
