#pragma once
// Keeps a second game off a store file that one game already uses: an exclusive advisory lock on
// "<store>.lock" next to it, held while the store is open. Two writers on one file would each
// keep their own picture in memory and the last to commit would silently win. The lock goes
// with the process, so a killed game never leaves its store locked.

#include <filesystem>
#include <string>

namespace engine {

class PrefsLock {
  public:
    enum class Result { Locked, HeldElsewhere, Unavailable };

    PrefsLock() = default;
    ~PrefsLock();
    PrefsLock(PrefsLock&& other) noexcept;
    PrefsLock& operator=(PrefsLock&& other) noexcept;
    PrefsLock(const PrefsLock&) = delete;
    PrefsLock& operator=(const PrefsLock&) = delete;

    // Unavailable when the lock file cannot be made (a read-only folder, say); `error` says why.
    Result acquire(const std::filesystem::path& storeFile, std::string& error);
    bool held() const { return fd_ >= 0; }
    void release();

    static std::filesystem::path lockFileOf(const std::filesystem::path& storeFile);

  private:
    int fd_ = -1;
};

}  // namespace engine
