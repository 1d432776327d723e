#include "shell/match_journal.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "commentary/transcript.h"
#include "console/screen_routines.h"
#include "console/text_out.h"
#include "engine_oneday/one_day_match.h"
#include "engine_test/test_match.h"
#include "match/resume_point.h"
#include "platform/journal_text.h"

namespace tv {

namespace {

constexpr std::string_view kFormat = "match journal 1 ";

// Thrown to leave a match taken up again whose offer was declined where no quit could be made:
// its files stay as the interruption left them.
struct OfferDeclined {};

std::string hexNumber(std::uint64_t value) {
    char text[20];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, 16);
    return std::string(text, end);
}

std::string screenText(const Screen::Saved& saved) {
    std::string cells;
    cells.reserve(saved.cells.size() * 3);
    for (const Screen::Cell& cell : saved.cells) {
        cells += static_cast<char>(cell.ch);
        cells += static_cast<char>(cell.fg);
        cells += static_cast<char>(cell.bg);
    }
    return hexOf(cells) + ' ' + std::to_string(saved.row) + ' ' + std::to_string(saved.column) +
           ' ' + (saved.waiting ? '1' : '0') + ' ' + (saved.cursorVisible ? '1' : '0') + ' ' +
           std::to_string(saved.fg) + ' ' + std::to_string(saved.bg);
}

bool parseScreen(const std::vector<std::string_view>& words, Screen::Saved& saved) {
    std::string cells;
    if (words.size() != 8 || !bytesOfHex(words[1], cells) ||
        cells.size() != saved.cells.size() * 3) {
        return false;
    }
    for (std::size_t i = 0; i < saved.cells.size(); ++i) {
        saved.cells[i].ch = static_cast<std::uint8_t>(cells[3 * i]);
        saved.cells[i].fg = static_cast<std::uint8_t>(cells[3 * i + 1]);
        saved.cells[i].bg = static_cast<std::uint8_t>(cells[3 * i + 2]);
    }
    int fg = 0;
    int bg = 0;
    if (!numberOf(words[2], saved.row) || !numberOf(words[3], saved.column) ||
        !numberOf(words[6], fg) || !numberOf(words[7], bg)) {
        return false;
    }
    saved.waiting = words[4] == "1";
    saved.cursorVisible = words[5] == "1";
    saved.fg = static_cast<std::uint8_t>(fg & 15);
    saved.bg = static_cast<std::uint8_t>(bg & 15);
    return saved.row >= 1 && saved.row <= Screen::kRows && saved.column >= 1 &&
           saved.column <= Screen::kColumns;
}

// The transcripts as an interruption left them.
class TranscriptsAsLeft {
  public:
    explicit TranscriptsAsLeft(const Workspace& workspace) {
        for (std::string_view name : {Transcripts::kScoreFile, Transcripts::kCommentaryFile}) {
            std::string bytes;
            if (workspace.readFile(name, bytes).isOk()) files_.emplace_back(name, std::move(bytes));
        }
    }
    void putBack(Workspace& workspace) const {
        for (const auto& [name, bytes] : files_)
            static_cast<void>(workspace.writeFileAtomic(name, bytes));
    }

  private:
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace

// What a match was settled as, and everything it stood on then.
struct MatchJournal::Head {
    std::string program;
    MatchSetup setup;
    Random::State random;
    Screen::Saved screen{};
    std::string landedName;
    std::vector<std::pair<std::string, std::string>> files;

    std::string text(std::string_view settled) const {
        std::string head = std::string(kFormat) + program + '\n';
        head += "setup " + std::string(settled) + '\n';
        head += "random " + hexNumber(random.state) + ' ' + hexNumber(random.increment) + ' ' +
                std::to_string(random.reseeds) + ' ' + (random.reseedsFromCount ? '1' : '0') + '\n';
        head += "screen " + screenText(screen) + '\n';
        head += "landed " + hexOf(landedName) + '\n';
        for (const auto& [name, bytes] : files)
            head += "file " + hexOf(name) + ' ' + hexOf(bytes) + '\n';
        return head + "head " + hexNumber(checksumOf(head)) + '\n';
    }

    // The head at the start of `contents`, and in `notes` what follows it; false for a head
    // that is torn or not this program's.
    bool parse(std::string_view contents, std::string_view wanted, std::string_view& notes) {
        const std::size_t mark = contents.find("\nhead ");
        if (mark == std::string_view::npos) return false;
        const std::string_view body = contents.substr(0, mark + 1);
        const std::size_t end = contents.find('\n', mark + 1);
        if (end == std::string_view::npos) return false;
        std::uint64_t checksum = 0;
        if (!numberOf(contents.substr(mark + 6, end - mark - 6), checksum, 16) ||
            checksum != checksumOf(body)) {
            return false;
        }
        notes = contents.substr(end + 1);
        bool hasSetup = false;
        bool hasRandom = false;
        bool hasScreen = false;
        std::string_view left = body;
        while (!left.empty()) {
            const std::size_t lineEnd = left.find('\n');
            const std::string_view line = left.substr(0, lineEnd);
            left.remove_prefix(lineEnd + 1);
            if (line.starts_with(kFormat)) {
                program = std::string(line.substr(kFormat.size()));
                continue;
            }
            const std::vector<std::string_view> words = splitOn(line, ' ');
            if (words.empty()) return false;
            if (words[0] == "setup") {
                std::optional<MatchSetup> parsed = parseSettledSetup(line.substr(6));
                if (!parsed) return false;
                setup = *parsed;
                hasSetup = true;
            } else if (words[0] == "random" && words.size() == 5) {
                hasRandom = numberOf(words[1], random.state, 16) &&
                            numberOf(words[2], random.increment, 16) &&
                            numberOf(words[3], random.reseeds);
                random.reseedsFromCount = words[4] == "1";
            } else if (words[0] == "screen") {
                hasScreen = parseScreen(words, screen);
            } else if (words[0] == "landed" && words.size() == 2) {
                if (!bytesOfHex(words[1], landedName)) return false;
            } else if (words[0] == "file" && words.size() == 3) {
                std::string name;
                std::string bytes;
                if (!bytesOfHex(words[1], name) || !bytesOfHex(words[2], bytes)) return false;
                files.emplace_back(std::move(name), std::move(bytes));
            } else {
                return false;
            }
        }
        return program == wanted && hasSetup && hasRandom && hasScreen &&
               Workspace::isPlainName(landedName) && !files.empty();
    }
};

Status JournalledWorkspace::updateFiles(std::span<const std::string> names, FilesUpdate update,
                                        std::size_t most) {
    if (journal_ != nullptr) return journal_->changeFiles(names, std::move(update), most);
    return Workspace::updateFiles(names, std::move(update), most);
}

MatchJournal::MatchJournal(App& app, InputJournal& inputs, JournalledWorkspace& workspace)
    : app_(app), inputs_(inputs), workspace_(workspace) {
    workspace_.watchWith(this);
    app_.hooks.matchSettled = [this](App&, std::string_view settled,
                                     std::function<std::string()> position) {
        startJournal(settled, std::move(position));
    };
    app_.hooks.matchEnded = [this](App&) { endJournal(); };
}

MatchJournal::~MatchJournal() {
    workspace_.watchWith(nullptr);
    inputs_.stop();
}

std::string MatchJournal::journalName(Program program, long process, std::uint64_t stamp) {
    return std::string(".") + (program == Program::kFivedays ? "fivedays" : "fiftyover") + '-' +
           std::to_string(process) + '-' + hexNumber(stamp) + std::string(kJournalSuffix);
}

std::string MatchJournal::landedName(const std::string& journalName) {
    return journalName.substr(0, journalName.size() - kJournalSuffix.size()) + ".landed";
}

void MatchJournal::startJournal(std::string_view settled, std::function<std::string()> position) {
    position_ = std::move(position);
    // The match taken up again announces itself as it did the first time: its journal stands.
    if (file_) return;
    Head head;
    head.program = app_.isFivedays() ? "fivedays" : "fiftyover";
    const std::optional<MatchSetup> setup = parseSettledSetup(settled);
    if (!setup) return;
    head.setup = *setup;
    head.random = app_.random.state();
    head.screen = app_.screen.save();
    // A process number comes round again, while a journal taken up keeps its first name.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string name =
        journalName(app_.program, static_cast<long>(::getpid()), static_cast<std::uint64_t>(stamp));
    head.landedName = landedName(name);
    for (const std::string& team : {setup->teamFile1, setup->teamFile2}) {
        std::string bytes;
        // A match whose files cannot be read now cannot be played again: it goes unjournalled.
        if (!workspace_.readFile(team, bytes).isOk()) return;
        head.files.emplace_back(team, std::move(bytes));
    }
    // The count of landed changes stands before the journal that names it.
    if (!workspace_.writeFileAtomic(head.landedName, "0").isOk()) return;
    if (!JournalFile::create(workspace_, name, head.text(settled), file_).isOk()) {
        static_cast<void>(workspace_.remove(head.landedName));
        return;
    }
    landedName_ = head.landedName;
    changes_ = 0;
    landed_ = 0;
    inputs_.record(*file_);
}

void MatchJournal::endJournal() {
    if (inputs_.replaying()) goLive();
    inputs_.stop();
    position_ = nullptr;
    if (!file_) return;
    static_cast<void>(file_->remove());
    file_.reset();
    static_cast<void>(workspace_.remove(landedName_));
}

void MatchJournal::abandonJournal() {
    inputs_.stop();
    workspace_.dropHeld();
    stashed_.clear();
    position_ = nullptr;
    if (file_) static_cast<void>(file_->remove());
    file_.reset();
    if (!landedName_.empty()) static_cast<void>(workspace_.remove(landedName_));
}

Status MatchJournal::changeFiles(std::span<const std::string> names, FilesUpdate update,
                                 std::size_t most) {
    if (!file_) return workspace_.updateDirectly(names, std::move(update), most);
    const long ordinal = ++changes_;
    if (inputs_.replaying()) {
        // Made on the files as the match read them; the disk has it already when it landed.
        if (ordinal > landed_) {
            stashed_.push_back(Stashed{std::vector<std::string>(names.begin(), names.end()), update,
                                       most, ordinal});
        }
        return workspace_.updateDirectly(names, std::move(update), most);
    }
    return changeWithLanded(names, std::move(update), most, ordinal);
}

// The change and the count of changes landed, as one step: after a kill, either both stand or
// neither does.
Status MatchJournal::changeWithLanded(std::span<const std::string> names, FilesUpdate update,
                                      std::size_t most, long ordinal) {
    // The journal holds everything the match read before this change, so that a match played
    // again reaches it.
    inputs_.syncNotes();
    if (!workspace_.exists(landedName_)) {
        abandonJournal();
        return workspace_.updateDirectly(names, std::move(update), most);
    }
    std::vector<std::string> withLanded(names.begin(), names.end());
    withLanded.push_back(landedName_);
    const std::size_t count = names.size();
    auto counted = [update = std::move(update), count, ordinal](std::span<std::string> contents) {
        if (Status status = update(contents.first(count)); !status.isOk()) return status;
        contents[count] = std::to_string(ordinal);
        return Status::ok();
    };
    return workspace_.updateDirectly(withLanded, std::move(counted), most);
}

void MatchJournal::offerInterruptedMatch() {
    const std::string prefix =
        std::string(".") + (app_.isFivedays() ? "fivedays" : "fiftyover") + '-';
    // Heads a program was killed writing, before they had their names.
    for (const std::string& name : JournalFile::namesLike(workspace_, prefix, ".match.new")) {
        std::unique_ptr<JournalFile> file;
        std::string contents;
        if (JournalFile::take(workspace_, name, file, contents).isOk() && file)
            static_cast<void>(file->remove());
    }
    for (const std::string& name : JournalFile::namesLike(workspace_, prefix, kJournalSuffix)) {
        std::unique_ptr<JournalFile> file;
        std::string contents;
        // A journal another program holds is its match in play.
        if (!JournalFile::take(workspace_, name, file, contents).isOk() || !file) continue;
        if (takeUp(std::move(file), contents)) return;
    }
}

// False when the journal was not one to offer (it is removed); returns only once the match
// offered has been declined or could not be played again.
bool MatchJournal::takeUp(std::unique_ptr<JournalFile> file, const std::string& contents) {
    Head head;
    std::string_view notes;
    std::string landed;
    long landedCount = -1;
    const std::string wanted = app_.isFivedays() ? "fivedays" : "fiftyover";
    const bool whole = head.parse(contents, wanted, notes) &&
                       workspace_.readFile(head.landedName, landed).isOk() &&
                       numberOf(std::string_view(landed), landedCount) && landedCount >= 0;
    file_ = std::move(file);
    landedName_ = whole ? head.landedName : landedName(file_->name());
    if (!whole) {
        abandonJournal();
        return false;
    }
    changes_ = 0;
    landed_ = landedCount;
    replayMatch(head, InputNotes::parse(notes));
    return true;
}

void MatchJournal::replayMatch(const Head& head, InputNotes notes) {
    std::vector<FileContent> files;
    for (const auto& [name, bytes] : head.files)
        files.push_back(FileContent{name, bytes});
    asked_ = false;
    quitting_ = false;
    declinedAsLeft_ = false;
    stashed_.clear();
    workspace_.dropHeld();
    static_cast<void>(workspace_.holdFiles(files));
    app_.random = Random::resumed(head.random);
    app_.screen.restore(head.screen);
    app_.scoreboardShown = DrawnParts{};
    // The match played again writes its transcripts afresh; one that goes no further than the
    // interruption gives back those it left.
    TranscriptsAsLeft left(workspace_);
    inputs_.replay(std::move(notes), *file_,
                   [this](InputJournal::Moment moment) { atMoment(moment); });
    try {
        if (app_.isFivedays()) {
            resumeTestMatch(app_, head.setup);
        } else {
            resumeOneDayMatch(app_, head.setup);
        }
    } catch (const EndOfProgram&) {
        // A declined match has been quit: the program goes on to its menu.
        if (!quitting_) throw;
        app_.hooks.offerToKeepScore = std::move(keptOffer_);
        app_.screen.setColours(app_.isFivedays() ? 2 : 7, 0);
        app_.screen.clear();
    } catch (const OfferDeclined&) {
        abandonJournal();
        left.putBack(workspace_);
    } catch (const std::exception& error) {
        if (!inputs_.replaying() && !quitting_) throw;
        abandonJournal();
        left.putBack(workspace_);
        reportFailure(app_, Status::ioError(std::string("The interrupted match could not be "
                                                        "taken up: ") +
                                            error.what()));
    }
}

void MatchJournal::atMoment(InputJournal::Moment moment) {
    if (moment == InputJournal::Moment::kLastBall) {
        // A quit at the last ball would undo changes the disk has from after it.
        const bool canQuit = changes_ >= landed_;
        if (askToGoOn()) return;
        if (!canQuit) {
            declinedAsLeft_ = true;
            return;
        }
        goLive();
        quitting_ = true;
        // A match that ends before the quit takes effect keeps no copy of its score.
        keptOffer_ = std::move(app_.hooks.offerToKeepScore);
        app_.hooks.offerToKeepScore = nullptr;
        inputs_.quitFromHere();
        return;
    }
    if (declinedAsLeft_) throw OfferDeclined{};
    if (!asked_ && !askToGoOn()) throw OfferDeclined{};
    goLive();
}

bool MatchJournal::askToGoOn() {
    asked_ = true;
    InputJournal::Aside aside(inputs_);
    const Screen::Saved match = app_.screen.save();
    app_.screen.clear();
    drawTitleBox(app_);
    printCentred(app_, "A MATCH WAS INTERRUPTED", 10);
    printCentred(app_, position_ ? position_() : std::string(), 12);
    writeAt(app_, 14, 22, "Do you want to go on with this match");
    const bool goOn = askYesNo(app_) == 1;
    app_.screen.restore(match);
    return goOn;
}

// The files are the directory's again: what landed stands there, and the changes the match
// made that did not land are made now.
void MatchJournal::goLive() {
    workspace_.dropHeld();

    std::vector<Stashed> stashed = std::move(stashed_);
    stashed_.clear();
    for (Stashed& change : stashed)
        static_cast<void>(
            changeWithLanded(change.names, std::move(change.update), change.most, change.ordinal));
}

}  // namespace tv
