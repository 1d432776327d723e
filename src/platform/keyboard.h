#pragma once

#include <string>

namespace tv {

// Keys as the DOS programs saw them: a one-byte text, or NUL followed by the scan code of an
// extended key.
namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kEscape = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kUp{"\0H", 2};
inline const std::string kDown{"\0P", 2};
inline const std::string kLeft{"\0K", 2};
inline const std::string kRight{"\0M", 2};
inline std::string control(char letter) {
    return std::string(1, static_cast<char>(letter & 0x1f));
}
}  // namespace keys

class Keyboard {
  public:
    virtual ~Keyboard() = default;

    // Blocks until a key is pressed and returns it.
    virtual std::string waitKey() = 0;
    // The next waiting key, or an empty text when none is waiting. Used once per ball in play.
    virtual std::string pollKey() = 0;
    // The poll of play made once a ball: a point from which a recorded match can be taken up
    // again. Otherwise a poll like any other.
    virtual std::string pollKeyInPlay() { return pollKey(); }
    // Waits up to `seconds` for a key and reports whether one is waiting; the key stays in the
    // buffer for the next read.
    virtual bool waitForKey(double seconds) = 0;
};

}  // namespace tv
