/*
 * Folds the case of names, builds the error for a refused name, and writes a run of bytes through
 * to a descriptor.
 */
#include "platform/file_steps.h"

#include <unistd.h>

#include <cerrno>

namespace tv {

std::string foldedName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

Status notPlainName(std::string_view name) {
    return Status::invalidName("Not a plain file name: " + std::string(name));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked, so only those are dropped and the loop sends
        // the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tv
