/*
 * Starts a child process with posix_spawn, gathers what it writes to both outputs and turns its
 * end into a result. ExecuteCommand and ExecuteProgram differ only in the argument list and the
 * PATH search; both go through spawnAndWait, which must drain the pipes before it waits, since a
 * child stuck on a full pipe would never exit. On Android both return nullopt.
 */
#include "framework/util/CommandUtil.h"

#if !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

extern char** environ;
#endif

namespace BaseFramework {

std::string CommandUtil::shellPath = "/bin/bash";

#if defined(__ANDROID__)

std::optional<CommandUtil::CommandResult> CommandUtil::ExecuteCommand(const std::string&) {
    return std::nullopt;
}

std::optional<CommandUtil::CommandResult> CommandUtil::ExecuteProgram(const std::vector<std::string>&) {
    return std::nullopt;
}

#else

namespace {

// Also the answer to an empty argument list, to pipes that cannot be made and to a failed waitpid,
// so -1 alone does not prove that nothing ran.
CommandUtil::CommandResult notStarted() {
    return {-1, "execute error", "process is null"};
}

// Reads both pipes together until both close, so a chatty command cannot block on a full pipe.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&out, &err};
    int openCount = 2;
    char buf[4096];
    while (openCount > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Any event leads to a read, a hang-up included: bytes still in the pipe come out
            // first, and only the 0 after them ends that side.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            fds[i].fd = -1;  // end of file or a broken pipe: poll() ignores negative fds
            --openCount;
        }
    }
}

int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A command ended by SIGKILL (9) gives 137, the number shells report too.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Starts argv[0] (looked up on PATH when asked) with empty standard input, collects both outputs
// and waits for it to end.
std::optional<CommandUtil::CommandResult> spawnAndWait(const std::vector<std::string>& args,
                                                       bool searchPath) {
    if (args.empty()) return notStarted();
    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC keeps these pipe ends out of the started program; the copies that dup2 makes on
    // descriptors 1 and 2 lose the flag and stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return notStarted();
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return notStarted();
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::vector<char*> argv;
    // posix_spawn wants an array of char* that ends in a null pointer; the pointers borrow from
    // args, which outlives the call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawnError = searchPath ? ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                                : ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's own write ends must be closed before draining, or the pipes would never report
    // end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    if (spawnError != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return notStarted();
    }

    CommandUtil::CommandResult result;
    drain(outPipe[0], errPipe[0], result.output, result.error);
    ::close(outPipe[0]);
    ::close(errPipe[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return notStarted();
    }
    result.resultCode = exitCodeOf(status);
    return result;
}

}  // namespace

std::optional<CommandUtil::CommandResult> CommandUtil::ExecuteCommand(const std::string& command) {
    return spawnAndWait({shellPath, "-c", command}, false);
}

std::optional<CommandUtil::CommandResult> CommandUtil::ExecuteProgram(const std::vector<std::string>& argv) {
    return spawnAndWait(argv, true);
}

#endif

}  // namespace BaseFramework
