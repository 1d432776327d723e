#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/app.h"
#include "console/text_out.h"

namespace tv {

// One of the match transcripts (score.txt, comm.txt): text in code page 437 with CR LF line
// ends, appended block by block. A writer gathers its block and calls flush(), which hands it
// to the file before the writer returns, so a program that is killed has lost nothing it wrote
// (a headless run may have the workspace gather appends instead; close() writes them out).
// The file stays open from block to block. A failure to write shows the one-line notice (once,
// until a write succeeds again) and never stops the match.
class Transcript final : public TextOut {
  public:
    Transcript(App& app, std::string fileName);
    ~Transcript() override;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void write(std::string_view text) override { pending_.write(text); }
    void endLine() override;
    int column() const override { return pending_.column(); }

    // Writes the text and ends the line.
    void line(std::string_view text = {});
    void flush();
    // Empties the file, as a new match starts it afresh.
    void restart();
    // Lets go of the file, so it may be copied or removed; the next flush opens it again.
    void close();

    const std::string& fileName() const { return fileName_; }

  private:
    // Hands the gathered blocks to the file.
    void passOn();
    void report(const Status& status);

    App& app_;
    std::string fileName_;
    LineOut pending_;
    std::unique_ptr<AppendFile> file_;
    bool failureShown_ = false;
};

// The two transcripts of a match.
struct Transcripts {
    static constexpr std::string_view kScoreFile = "score.txt";
    static constexpr std::string_view kCommentaryFile = "comm.txt";

    explicit Transcripts(App& app)
        : score(app, std::string(kScoreFile)), comm(app, std::string(kCommentaryFile)) {}
    Transcript score;
    Transcript comm;
};

}  // namespace tv
