#pragma once
// Commits a store's changes on a thread of its own, so that a frame that writes never waits for
// the disk. Changes are gathered for a short delay and written as one transaction; `flush` asks
// for an immediate commit and waits for it. A failed commit keeps its changes and is tried again
// a second later; the failure is queued as a message for the main thread to log (log listeners
// are not expected to be thread-safe).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

class PrefsWriter {
  public:
    using Clock = std::chrono::steady_clock;

    PrefsWriter(std::unique_ptr<PrefsDatabase> db, Clock::duration commitDelay);
    // Commits whatever is still pending, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Each call takes the lock only long enough to fold the change into the pending batch.
    void set(const std::string& key, const PrefValue& value);
    void erase(const std::string& key);
    void eraseAll();

    // Commits everything handed in so far; false if that commit failed.
    bool flush();
    // True once everything handed in so far is on disk.
    bool idle() const;
    std::vector<std::string> takeErrors();

  private:
    void run();
    void noteChange(std::unique_lock<std::mutex>& lock);
    bool commitPending(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<PrefsDatabase> db_;
    const Clock::duration commitDelay_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the thread: work arrived or stop
    std::condition_variable progress_;  // flush callers: a commit finished
    PrefsBatch pending_;
    Clock::time_point pendingSince_{};
    Clock::time_point retryAt_{};
    std::uint64_t queued_ = 0;       // changes handed in
    std::uint64_t committed_ = 0;    // changes known to be on disk
    std::uint64_t failures_ = 0;     // failed commits so far
    std::uint64_t flushWanted_ = 0;  // highest change a flush waits for
    bool stopping_ = false;
    std::vector<std::string> errors_;

    std::thread thread_;  // last, so it starts after everything it uses
};

}  // namespace engine
