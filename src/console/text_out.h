#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class Screen;

// Where lines of text go: the screen or a transcript. The number forms, "column n" and the print
// zones are written once over this.
class TextOut {
  public:
    virtual ~TextOut() = default;
    virtual void write(std::string_view text) = 0;
    virtual void endLine() = 0;
    // The column the next character goes to (1 at the start of a line; past 80 on the screen
    // when a full row waits for its next character).
    virtual int column() const = 0;
};

// Text written at the screen's cursor.
class ScreenOut : public TextOut {
  public:
    explicit ScreenOut(Screen& screen) : screen_(screen) {}
    void write(std::string_view text) override;
    void endLine() override;
    int column() const override;

  private:
    Screen& screen_;
};

// Text gathered line by line with CR LF line ends, for the transcripts. Written in small
// pieces on every ball, so the writing is inline, into room kept from block to block.
class LineOut : public TextOut {
  public:
    void write(std::string_view text) override {
        // An empty text may point nowhere, and there is nothing to copy.
        if (text.empty()) return;
        if (text.size() > roomSize_ - size_) makeRoom(text.size());
        std::memcpy(room_.get() + size_, text.data(), text.size());
        size_ += text.size();
        column_ += static_cast<int>(text.size());
    }
    void endLine() override;
    int column() const override { return column_; }

    std::string_view text() const { return {room_.get(), size_}; }
    // Room for `size` characters taken at once, as a writer that gathers large blocks needs.
    void reserve(std::size_t size) {
        if (size > roomSize_) makeRoom(size - size_);
    }
    void clear() {
        size_ = 0;
        column_ = 1;
    }

  private:
    void makeRoom(std::size_t more);

    std::unique_ptr<char[]> room_;
    std::size_t roomSize_ = 0;
    std::size_t size_ = 0;
    int column_ = 1;
};

// Blanks written from one kept run of them, in one piece up to its length, rather than from a
// string made for each tab.
template <class Out>
void writeBlanks(Out& out, std::size_t count) {
    static constexpr std::string_view kBlanks =
        "                                                                "
        "                                                                ";
    while (count > 0) {
        const std::size_t now = std::min(count, kBlanks.size());
        out.write(kBlanks.substr(0, now));
        count -= now;
    }
}

// Writes blanks up to column n; a line already past column n continues at column n of a new line.
// With a transcript the writes go straight into its line.
template <class Out>
void tabToColumn(Out& out, int n) {
    if (out.column() > n) out.endLine();
    if (out.column() < n) writeBlanks(out, static_cast<std::size_t>(n - out.column()));
}
// The text at column n, as tabToColumn places it.
void writeAtColumn(TextOut& out, int n, std::string_view text);
// Moves to the start of the next print zone (columns 1, 15, 29, 43, 57 and 71).
void nextPrintZone(TextOut& out);

}  // namespace tv
