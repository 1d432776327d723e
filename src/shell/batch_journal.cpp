/*
 * Keeps a batch resumable through two files: a log with one line per settled match, and a small
 * journal with the batch's arguments, seed, sides and how much of the log counts. start() or
 * resume() must take the journal first; matchPlayed and matchAbandoned then gather lines in
 * memory, and commit() appends them to the log before it writes the journal along with the held
 * team file changes. On resume the journal is checked against the request, and the log against the
 * journal's length, checksum and match count, after which replayPlayed hands back the old results.
 */
#include "shell/batch_journal.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "console/text_forms.h"
#include "platform/journal_text.h"

namespace tv {

namespace {

// Compared whole by readJournal, so a journal that opens with any other text is refused as torn.
constexpr std::string_view kFirstLine = "tollervane batch journal 1";
constexpr std::string_view kRunning = "running";
constexpr std::string_view kStopped = "stopped";
// The first field of a log line tells readLogLine which layout follows; a line with neither mark
// is refused.
constexpr std::string_view kPlayedMark = "m";
constexpr std::string_view kAbandonedMark = "a";

std::string programWord(Program program) {
    return program == Program::kFivedays ? "fivedays" : "fiftyover";
}

// A text as one field of a line: the bytes that end a field or a line, blanks and '%', as %XX.
std::string escaped(std::string_view text) {
    // Upper case only, because hexDigit does not accept 'a' to 'f'.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, because a byte such as 0xE9 could be negative as a plain char and so count as
        // below 0x20. Bytes from 0x80 up are written as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '%' || c == ' ') {
            out += '%';
            // A blank is 0x20, so its halves 2 and 0 give "%20"; a '%' is 0x25 and gives "%25".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes escaped(). On false, out may hold the part decoded so far, so callers have to drop it.
bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "A%2" the '%' is at 1 and 1 + 2 reaches the size 3, so it
        // is refused, while "%20" passes with 0 + 2 below 3.
        if (i + 2 >= text.size()) return false;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Reads the fields of a log line in turn; any that is missing or not what was asked for spoils
// the whole reading.
class FieldReader {
  public:
    // The fields are views into the line, so its bytes must outlive the reader.
    explicit FieldReader(std::string_view line) : fields_(splitOn(line, '\t')) {}
    std::string text() {
        std::string out;
        // A failure is remembered and nothing sets ok_ back to true, so a caller can read many
        // fields in a row and ask ok() or done() once before using them.
        if (next_ >= fields_.size() || !unescaped(fields_[next_++], out)) ok_ = false;
        return out;
    }
    template <typename Number>
    Number number() {
        Number value{};
        if (next_ >= fields_.size() || !numberOf(fields_[next_++], value)) ok_ = false;
        return value;
    }
    // Also refuses a line with fields left over, which ok() alone would let through.
    bool done() const { return ok_ && next_ == fields_.size(); }
    bool ok() const { return ok_; }

  private:
    std::vector<std::string_view> fields_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

class FieldWriter {
  public:
    void text(std::string_view value) { add(escaped(value)); }
    template <typename Number>
    void number(Number value) {
        add(std::to_string(value));
    }
    std::string line() const { return out_ + '\n'; }

  private:
    void add(const std::string& field) {
        // The tab depends on whether anything was written yet, so the first field must not be
        // empty; both kinds of line begin with a mark, which keeps this true. Later fields may be
        // empty.
        if (!out_.empty()) out_ += '\t';
        out_ += field;
    }
    std::string out_;
};

// The lines of the journal after its first: each a word, a blank, and what it says.
bool lineWord(std::string_view line, std::string_view word, std::string_view& rest) {
    // The word must be followed by a blank: with the word "side", "side AAA Name" leaves "AAA
    // Name", "side " leaves an empty rest, and "side" alone is refused.
    if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ')
        return false;
    rest = line.substr(word.size() + 1);
    return true;
}

}  // namespace

// Writes the request in one fixed form, since readJournal compares it with the journal's text
// letter for letter. Defaults are spelt out and case is levelled, so a five-day request with no
// --days and one with --days 5 give the same words. The seed is left out because readJournal
// compares it separately.
std::string batchArguments(const BatchRequest& request) {
    const bool five = request.program == Program::kFivedays;
    std::string words = "--auto " + std::to_string(request.matches);
    for (const std::string& code : request.codes)
        words += " " + upperCase(code);
    if (five) {
        words += " --days " + std::to_string(request.days.value_or(5));
    } else {
        words += " --overs " + std::to_string(request.overs.value_or(50));
    }
    std::string pitch = request.pitch;
    for (char& c : pitch)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words += " --pitch " + pitch;
    if (!request.home.empty())
        words +=
            " --home " + (equalsIgnoringCase(request.home, "neutral") ? std::string("neutral")
                                                                      : upperCase(request.home));
    if (!request.venue.empty()) words += " --venue " + asQuoted(request.venue);
    if (request.playFinal) words += " --final";
    return words;
}

// Writes the fields in the order readLogLine takes them back. The line carries no field names, so
// a change here needs the same change there.
std::string playedLine(const PlayedMatch& match) {
    FieldWriter line;
    line.text(kPlayedMark);
    line.number(match.number);
    line.number(match.seed);
    // No count goes before these texts: the reader takes as many as a new PlayedMatch has places
    // for.
    for (const auto* texts : {&match.codes, &match.names, &match.lineSides, &match.lineScores}) {
        for (const std::string& text : *texts)
            line.text(text);
    }
    line.number(match.homeKey);
    line.text(match.resultLine);
    line.text(match.manOfTheMatch);
    // The enums are stored as their numbers, so reordering their values would change what existing
    // logs say.
    line.number(static_cast<int>(match.decision));
    line.number(match.winner);
    line.number(static_cast<int>(match.margin));
    line.number(match.marginFigure);
    // Each list is preceded by its length, which is how the reader knows where the list stops and
    // the next field begins.
    line.number(match.innings.size());
    for (const SideInnings& innings : match.innings) {
        line.number(innings.side);
        line.number(innings.total);
        line.number(innings.wickets);
        line.number(innings.declared ? 1 : 0);
        line.number(innings.batsmen.size());
        for (const BatsmanInnings& batsman : innings.batsmen) {
            line.text(batsman.name);
            line.number(batsman.runs);
            line.number(batsman.notOut ? 1 : 0);
        }
        line.number(innings.bowlers.size());
        for (const BowlerInnings& bowler : innings.bowlers) {
            line.text(bowler.name);
            line.number(bowler.wickets);
            line.number(bowler.runs);
        }
    }
    return line.line();
}

// For match 7 the line is the mark, a tab and 7, with no result fields.
std::string abandonedLine(long number) {
    FieldWriter line;
    line.text(kAbandonedMark);
    line.number(number);
    return line.line();
}

namespace {

// A count of a log line: a small number, so that a spoilt one never asks for much memory.
bool countOf(FieldReader& fields, std::size_t most, std::size_t& count) {
    // Read as a signed number so that a negative count is seen and refused, not turned into a huge
    // size.
    const auto n = fields.number<long>();
    if (!fields.ok() || n < 0 || static_cast<std::size_t>(n) > most) return false;
    count = static_cast<std::size_t>(n);
    return true;
}

// Reads one innings in playedLine's order. A bad number inside the lists is noticed only by the
// ok() at the end, after loops that countOf has limited to 11 rounds each.
bool readInnings(FieldReader& fields, SideInnings& innings) {
    innings.side = fields.number<int>();
    innings.total = fields.number<int>();
    innings.wickets = fields.number<int>();
    innings.declared = fields.number<int>() == 1;
    std::size_t batsmen = 0;
    if (!countOf(fields, 11, batsmen)) return false;
    for (std::size_t i = 0; i < batsmen; ++i) {
        BatsmanInnings batsman;
        batsman.name = fields.text();
        batsman.runs = fields.number<int>();
        batsman.notOut = fields.number<int>() == 1;
        innings.batsmen.push_back(std::move(batsman));
    }
    std::size_t bowlers = 0;
    if (!countOf(fields, 11, bowlers)) return false;
    for (std::size_t i = 0; i < bowlers; ++i) {
        BowlerInnings bowler;
        bowler.name = fields.text();
        bowler.wickets = fields.number<int>();
        bowler.runs = fields.number<int>();
        innings.bowlers.push_back(std::move(bowler));
    }
    return fields.ok() && (innings.side == 1 || innings.side == 2);
}

}  // namespace

// Returns true for a well-formed line of either kind. An abandoned match leaves played empty, so
// callers tell the two apart by that, and number is set for both.
bool readLogLine(std::string_view line, std::optional<PlayedMatch>& played, long& number) {
    played.reset();
    FieldReader fields(line);
    const std::string mark = fields.text();
    number = fields.number<long>();
    if (mark == kAbandonedMark) return fields.done();
    if (mark != kPlayedMark || !fields.ok()) return false;
    PlayedMatch match;
    match.number = number;
    match.seed = fields.number<std::uint64_t>();
    for (auto* texts : {&match.codes, &match.names, &match.lineSides, &match.lineScores}) {
        for (std::string& text : *texts)
            text = fields.text();
    }
    match.homeKey = fields.number<int>();
    match.resultLine = fields.text();
    match.manOfTheMatch = fields.text();
    const int decision = fields.number<int>();
    match.winner = fields.number<int>();
    const int margin = fields.number<int>();
    match.marginFigure = fields.number<int>();
    // The casts below need numbers within the enums, and these bounds name kDrawn and kWickets as
    // the highest values; an enumerator added after either one must move its bound.
    if (decision < 0 || decision > static_cast<int>(Decision::kDrawn) || margin < 0 ||
        margin > static_cast<int>(Margin::kWickets) || match.winner < 0 || match.winner > 2)
        return false;
    match.decision = static_cast<Decision>(decision);
    match.margin = static_cast<Margin>(margin);
    // A won match has to name side 1 or 2; winner 0 is accepted only with the other decisions.
    if (match.decision == Decision::kWon && match.winner == 0) return false;
    std::size_t innings = 0;
    if (!countOf(fields, 4, innings)) return false;
    for (std::size_t i = 0; i < innings; ++i) {
        SideInnings side;
        if (!readInnings(fields, side)) return false;
        match.innings.push_back(std::move(side));
    }
    // played is filled only after the whole line has been read with nothing left over, so a spoilt
    // line never gives half a match.
    if (!fields.done()) return false;
    played = std::move(match);
    return true;
}

BatchJournal::BatchJournal(Workspace& workspace, const BatchRequest& request)
    : workspace_(workspace), request_(request) {}

std::string BatchJournal::journalName(Program program) {
    return "." + programWord(program) + "-batch";
}

std::string BatchJournal::logName(Program program) {
    return journalName(program) + "-matches";
}

// Takes the journal for a new batch and then empties the log. An OK status does not prove
// ownership: when the journal is not owned afterwards, the function returns early and leaves the
// log alone.
Status BatchJournal::start(std::uint64_t seed, bool seedDrawn, std::vector<BatchSide> sides) {
    seed_ = seed;
    seedDrawn_ = seedDrawn;
    sides_ = std::move(sides);
    logHash_ = kChecksumStart;
    if (Status status =
            workspace_.writeOwned(journalName(request_.program), journalText(), journal_);
        !status.isOk() || !journal_.owned())
        return status;
    // The log of the batch that went before goes only once the journal is this batch's.
    const std::string log = logName(request_.program);
    // Had the log been emptied first, a stop in between would leave the earlier journal counting
    // lines that are gone.
    Status status = workspace_.writeFileAtomic(log, "");
    if (status.isOk()) status = workspace_.openForAppend(log, log_);
    if (!status.isOk()) {
        // Without a log the journal would promise a resume that cannot work, so it is taken away
        // again.
        static_cast<void>(workspace_.removeOwned(journal_));
        log_.reset();
    }
    return status;
}

std::string BatchJournal::refusal(const std::string& why) const {
    return programWord(request_.program) + ": --resume: " + why;
}

// Returns an empty text when the batch can go on, otherwise the refusal to show. Ownership comes
// before reading, so that no other program playing this batch changes the files meanwhile.
std::string BatchJournal::resume() {
    const std::string name = journalName(request_.program);
    Status status = workspace_.takeOwnership(name, journal_);
    if (status.code() == Status::Code::kNotFound)
        return refusal("no unfinished batch to resume here (no " + name + ")");
    if (!status.isOk()) return refusal(status.message());
    if (!journal_.owned()) return refusal("the batch here is being played by another program");
    return readJournal();
}

std::string BatchJournal::readJournal() {
    const std::string name = journalName(request_.program);
    const std::string torn = refusal("the batch journal " + name + " is torn or not one of ours");
    std::string bytes;
    if (Status status = workspace_.readFile(name, bytes); !status.isOk())
        return refusal(status.message());
    std::vector<std::string_view> lines = splitOn(bytes, '\n');
    // The text ends with "end" and a line break, so the split must finish with "end" and an empty
    // piece. A journal cut short lacks them.
    if (lines.size() < 2 || lines.back() != "" || lines[lines.size() - 2] != "end") return torn;
    lines.resize(lines.size() - 2);
    std::size_t at = 0;
    auto next = [&](std::string_view word, std::string_view& rest) {
        // The line is used up even when the word does not match, which is fine where a mismatch
        // refuses the journal. The side lines below vary in number, so their loop looks at the
        // line first and moves on only after a match.
        return at < lines.size() && lineWord(lines[at++], word, rest);
    };
    std::string_view program, arguments, seed, side, settled, state, log;
    if (lines.empty() || lines[at++] != kFirstLine || !next("program", program) ||
        !next("arguments", arguments) || !next("seed", seed))
        return torn;
    if (program != programWord(request_.program) || arguments != batchArguments(request_))
        return refusal("the unfinished batch here is " + std::string(program) + " " +
                       std::string(arguments) + ", not this one");
    const std::vector<std::string_view> seedWords = splitOn(seed, ' ');
    if (seedWords.size() != 2 || !numberOf(seedWords[0], seed_) ||
        (seedWords[1] != "drawn" && seedWords[1] != "given"))
        return torn;
    seedDrawn_ = seedWords[1] == "drawn";
    while (at < lines.size() && lineWord(lines[at], "side", side)) {
        ++at;
        const std::vector<std::string_view> words = splitOn(side, ' ');
        BatchSide batchSide;
        // escaped() turns blanks inside a code or name into "%20", so a proper side line always
        // splits into exactly two words.
        if (words.size() != 2 || !unescaped(words[0], batchSide.code) ||
            !unescaped(words[1], batchSide.name))
            return torn;
        sides_.push_back(std::move(batchSide));
    }
    // The && chain reads the last three lines in their fixed order and demands that nothing
    // follows; if any of it fails, the empty list makes the size check below refuse the journal.
    const std::vector<std::string_view> logWords =
        next("settled", settled) && next("state", state) && next("log", log) && at == lines.size()
            ? splitOn(log, ' ')
            : std::vector<std::string_view>{};
    std::uint64_t length = 0;
    std::uint64_t hash = 0;
    if (logWords.size() != 2 || !numberOf(settled, settled_) || settled_ < 0 ||
        !numberOf(logWords[0], length) || !numberOf(logWords[1], hash) ||
        (state != kRunning && state != kStopped) || sides_.size() != request_.codes.size())
        return torn;
    // Checked before the log is opened, because a batch whose log could not be written also ends
    // in this state and its log may lack counted lines.
    if (state == kStopped)
        return refusal("the batch here stopped on a problem it reported, and cannot go on");
    // Without --seed the journal's own seed is used; a --seed that does not parse compares as
    // different and is refused.
    if (request_.seed && parseSeed(*request_.seed) != seed_)
        return refusal("the unfinished batch here plays from seed " + std::to_string(seed_) +
                       ", not " + *request_.seed);
    return readLog(length, hash);
}

std::string BatchJournal::readLog(std::uint64_t length, std::uint64_t hash) {
    const std::string name = logName(request_.program);
    const std::string torn =
        refusal("the match log " + name + " does not hold what the batch journal counts");
    std::string bytes;
    // A log longer than the journal counts is expected after a kill between the log's append and
    // the journal's write; a shorter one has lost counted lines.
    if (!workspace_.readFile(name, bytes).isOk() || bytes.size() < length) return torn;
    bytes.resize(static_cast<std::size_t>(length));
    if (checksumOf(bytes, kChecksumStart) != hash) return torn;
    long expected = 1;
    for (std::string_view line : splitOn(bytes, '\n')) {
        if (line.empty()) continue;
        std::optional<PlayedMatch> played;
        long number = 0;
        // Matches must be numbered 1, 2, 3 and so on without gaps, abandoned ones included. After
        // three good lines expected is 4, so 4 - 1 must equal the settled count of 3.
        if (!readLogLine(line, played, number) || number != expected++) return torn;
    }
    if (expected - 1 != settled_ || (!bytes.empty() && bytes.back() != '\n')) return torn;
    logLength_ = length;
    logHash_ = hash;
    // What a killed batch wrote past its last group commit is played again.
    std::uintmax_t size = 0;
    std::string start;
    // Asks for 0 bytes, as only the size of the file is wanted.
    if (!workspace_.readStart(name, 0, start, size).isOk()) return torn;
    // The uncounted tail has to go before the log is opened for appending, or new lines would land
    // behind it and break both the numbering and the checksum.
    if (size != length) {
        if (Status status = workspace_.writeFileAtomic(name, bytes); !status.isOk())
            return refusal(status.message());
    }
    if (Status status = workspace_.openForAppend(name, log_); !status.isOk())
        return refusal(status.message());
    logTaken_ = std::move(bytes);
    return "";
}

// Works on the bytes readLog kept, so it gives nothing unless resume() succeeded. Abandoned
// matches are passed over, since their lines leave played empty.
void BatchJournal::replayPlayed(const std::function<void(const PlayedMatch&)>& each) const {
    for (std::string_view line : splitOn(logTaken_, '\n')) {
        std::optional<PlayedMatch> played;
        long number = 0;
        if (readLogLine(line, played, number) && played) each(*played);
    }
}

// Writes the lines in the order readJournal expects; "end" comes last to show that the text is
// complete.
std::string BatchJournal::journalText() const {
    std::string text = std::string(kFirstLine) + '\n';
    text += "program " + programWord(request_.program) + '\n';
    text += "arguments " + batchArguments(request_) + '\n';
    text += "seed " + std::to_string(seed_) + (seedDrawn_ ? " drawn" : " given") + '\n';
    for (const BatchSide& side : sides_)
        text += "side " + escaped(side.code) + ' ' + escaped(side.name) + '\n';
    text += "settled " + std::to_string(settled_) + '\n';
    text += "state " + std::string(stopped_ ? kStopped : kRunning) + '\n';
    text += "log " + std::to_string(logLength_) + ' ' + std::to_string(logHash_) + '\n';
    return text + "end\n";
}

// Matches must be handed over in the order of their numbers, with abandoned ones in their place,
// because readLog refuses a gap or a swap. Nothing reaches the disk until commit().
void BatchJournal::matchPlayed(const PlayedMatch& match) {
    const std::string line = playedLine(reportedPart(match));
    unwritten_ += line;
    logLength_ += line.size();
    // Carrying the checksum on from line to line gives the value for the whole log without reading
    // it again; readLog computes it over all the bytes in one go.
    logHash_ = checksumOf(line, logHash_);
    ++settled_;
}

void BatchJournal::matchAbandoned(long number) {
    const std::string line = abandonedLine(number);
    unwritten_ += line;
    logLength_ += line.size();
    logHash_ = checksumOf(line, logHash_);
    ++settled_;
}

// Only sets the flag; the next commit() writes it to the journal.
void BatchJournal::stopped() {
    stopped_ = true;
}

// Without an owned journal this commits just the held changes. Otherwise the log goes first, then
// the journal and the held changes together.
Status BatchJournal::commit() {
    if (!journal_.owned()) return workspace_.commitHeld();
    // The log holds every line the journal counts before the journal says so.
    Status logged = Status::ok();
    if (!failed_ && !unwritten_.empty()) {
        logged = log_->append(unwritten_);
        // With durable commits the log is flushed too, or a power cut could keep the journal and
        // lose lines it counts.
        if (logged.isOk() && workspace_.durableCommits()) {
            const std::string names[] = {logName(request_.program)};
            logged = workspace_.flushToDisk(names);
        }
        // Cleared even after a failed append: part of the text may already be in the file, and
        // failed_ keeps later commits from appending again.
        unwritten_.clear();
    }
    // Once a step has failed, the journal only ever says that the batch cannot go on.
    if (!logged.isOk()) failed_ = true;
    if (failed_) stopped_ = true;
    // Runs even when the log failed, so the held changes are still committed and the journal
    // records the stop.
    Status status = workspace_.commitHeldWith(journal_, journalText());
    if (!status.isOk()) {
        failed_ = true;
        stopped_ = true;
    }
    return logged.isOk() ? status : logged;
}

// The journal goes first and the log only if that worked, so a journal left behind still has its
// log. A log left alone does no harm: resume() looks for the journal, and start() empties the log.
void BatchJournal::remove() {
    if (!journal_.owned()) return;
    log_.reset();
    if (workspace_.removeOwned(journal_).isOk())
        static_cast<void>(workspace_.remove(logName(request_.program)));
}

}  // namespace tv
