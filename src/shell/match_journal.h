#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "console/app.h"
#include "match/match_setup.h"
#include "platform/input_journal.h"
#include "platform/journal_file.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/workspace.h"

namespace tv {

class MatchJournal;

// The workspace of a program whose matches can be taken up again: every change of files made
// from what they hold (the team files, at the match's start, at each innings and at its end)
// passes through the journal of the match in play, which knows which of them landed.
class JournalledWorkspace : public Workspace {
  public:
    using Workspace::Workspace;

    Status updateFiles(std::span<const std::string> names, FilesUpdate update,
                       std::size_t most = kWholeFile) override;
    // The change as the directory makes it, past the journal.
    Status updateDirectly(std::span<const std::string> names, FilesUpdate update,
                          std::size_t most) {
        return Workspace::updateFiles(names, std::move(update), most);
    }
    void watchWith(MatchJournal* journal) { journal_ = journal; }

  private:
    MatchJournal* journal_ = nullptr;
};

// The journal of the match on the screen, beside the team files, so that a match cut short by
// anything but the user's own quit (the terminal closed, a signal, a kill, a crash, a power cut)
// can be taken up at the next start of the program in the same directory.
//
// It holds what the match was settled as, the generator and the screen as they stood then, and
// the team files the match read; then, as the match goes on, every key with the read it came
// at and every reading of the clock. Played again from there, the match makes the same draws
// and writes the same files. Each change of the team files carries, in the same step, the
// count of changes landed in a small file of its own, so that one already on the disk is never
// made twice. The journal is locked while a program writes it or plays it again, and removed
// once the match has ended.
class MatchJournal {
  public:
    MatchJournal(App& app, InputJournal& inputs, JournalledWorkspace& workspace);
    ~MatchJournal();
    MatchJournal(const MatchJournal&) = delete;
    MatchJournal& operator=(const MatchJournal&) = delete;

    // At the program's start: the interrupted match of this program in this directory, if one
    // stands, is offered. Taken up, it plays on to the end of the program (EndOfProgram);
    // declined, it is ended as a quit at its last ball would end it. Returns when there is none,
    // when it was declined, or when it cannot be played again (the user is told).
    void offerInterruptedMatch();

    // JournalledWorkspace's changes of files.
    Status changeFiles(std::span<const std::string> names, FilesUpdate update, std::size_t most);

    // The names of the journal and its count of landed changes, for a program, a process and
    // the moment the match began.
    static std::string journalName(Program program, long process, std::uint64_t stamp);
    static std::string landedName(const std::string& journalName);
    static constexpr std::string_view kJournalSuffix = ".match";

  private:
    struct Head;
    struct Stashed {
        std::vector<std::string> names;
        FilesUpdate update;
        std::size_t most = 0;
        long ordinal = 0;
    };

    void startJournal(std::string_view settled, std::function<std::string()> position);
    void endJournal();
    void abandonJournal();
    Status changeWithLanded(std::span<const std::string> names, FilesUpdate update,
                            std::size_t most, long ordinal);
    bool takeUp(std::unique_ptr<JournalFile> file, const std::string& contents);
    void replayMatch(const Head& head, InputNotes notes);
    void atMoment(InputJournal::Moment moment);
    bool askToGoOn();
    void goLive();

    App& app_;
    InputJournal& inputs_;
    JournalledWorkspace& workspace_;

    std::unique_ptr<JournalFile> file_;
    std::string landedName_;
    std::function<std::string()> position_;
    // Changes of files made since the match was settled, and how many of them had landed when
    // the match was cut short.
    long changes_ = 0;
    long landed_ = 0;
    std::vector<Stashed> stashed_;
    bool asked_ = false;
    bool quitting_ = false;
    bool declinedAsLeft_ = false;
    std::function<void(App&, std::string_view)> keptOffer_;
};

}  // namespace tv
