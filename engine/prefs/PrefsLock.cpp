#include "engine/prefs/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

PrefsLock::~PrefsLock() {
    release();
}

PrefsLock::PrefsLock(PrefsLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PrefsLock& PrefsLock::operator=(PrefsLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::filesystem::path PrefsLock::lockFileOf(const std::filesystem::path& storeFile) {
    std::filesystem::path lock = storeFile;
    lock += ".lock";
    return lock;
}

PrefsLock::Result PrefsLock::acquire(const std::filesystem::path& storeFile, std::string& error) {
    release();
    std::filesystem::path path = lockFileOf(storeFile);
    // O_NOFOLLOW: a planted symlink must not make us create or lock some other file.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    // flock, not fcntl: SQLite's own fcntl locks on the store are per process and would not see us.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "another game is using " + storeFile.string();
            return Result::HeldElsewhere;
        }
        error = "cannot lock " + path.string() + ": " + std::strerror(why);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Locked;
}

void PrefsLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace engine
