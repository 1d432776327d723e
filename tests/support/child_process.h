#pragma once

// A step of a test run in a child process of its own: for a step that might wait for ever (the
// child is ended by an alarm, and the test says so instead of hanging), or one that must run as
// a user whom permission bits stop, which root is not.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tv::testing {

// The user (and group) a child of root becomes: nobody.
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs `step` in a child process and gives back what it wrote, or how the child ended when it
// did not end by itself: an open that waits for ever is cut short by the alarm. As root, the
// child first becomes a user whom permission bits stop, when `unprivileged` asks for it.
inline std::string inChildProcess(const std::function<std::string()>& step,
                                  bool unprivileged = false) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(30);
        if (unprivileged && ::geteuid() == 0 &&
            (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
            ::_exit(3);
        const std::string said = step();
        const bool written =
            ::write(channel[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "the step never ended (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) != 0)
        return "the child failed with " + std::to_string(WEXITSTATUS(status));
    return said;
}

}  // namespace tv::testing
