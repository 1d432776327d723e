#include "console/text_out.h"

#include <algorithm>

#include "platform/screen.h"

namespace tv {

void ScreenOut::write(std::string_view text) {
    screen_.write(text);
}
void ScreenOut::endLine() {
    screen_.newLine();
}
int ScreenOut::column() const {
    return screen_.column();
}

void LineOut::endLine() {
    write("\r\n");
    column_ = 1;
}

void LineOut::makeRoom(std::size_t more) {
    const std::size_t size = std::max(2 * roomSize_, size_ + more + 4096);
    // Taken as it comes, not cleared: only what is written is ever read.
    std::unique_ptr<char[]> room(new char[size]);
    if (size_ > 0) std::memcpy(room.get(), room_.get(), size_);
    room_ = std::move(room);
    roomSize_ = size;
}

void writeAtColumn(TextOut& out, int n, std::string_view text) {
    tabToColumn(out, n);
    out.write(text);
}

void nextPrintZone(TextOut& out) {
    constexpr int kZoneWidth = 14;
    constexpr int kLastZone = 71;
    // From the start of a zone too the next zone is the one after it.
    int next = ((out.column() - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (next > kLastZone) {
        out.endLine();
        return;
    }
    tabToColumn(out, next);
}

}  // namespace tv
