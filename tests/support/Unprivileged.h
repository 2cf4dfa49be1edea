#pragma once
// Runs a piece of a test in a child process without root's rights, for the cases that need a file
// or folder the process may not write: root ignores permission bits, and the tests run as root in
// CI. The child becomes "nobody" when started as root and runs as it is otherwise. The body
// returns 0 for success or a number that names the check that failed; the parent gets that
// number (or 100 + the signal when the child died of one).
//
// Fork only where no other thread of the test holds a lock: close stores before calling this.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace bftest {

inline constexpr uid_t kNobody = 65534;

inline int RunUnprivileged(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
        int code = body();
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lets the unprivileged child into a folder made by the test (mkdtemp makes it 0700).
inline void OpenToEveryone(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

}  // namespace bftest
