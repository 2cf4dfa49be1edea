#include "engine/prefs/PrefsWriter.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr auto kRetryDelay = std::chrono::seconds(1);
constexpr std::size_t kMaxQueuedErrors = 16;

}  // namespace

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> db, Clock::duration commitDelay)
    : db_(std::move(db)), commitDelay_(commitDelay), thread_([this] { run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsWriter::set(const std::string& key, const PrefValue& value) {
    std::unique_lock lock(mutex_);
    pending_.set(key, value);
    noteChange(lock);
}

void PrefsWriter::erase(const std::string& key) {
    std::unique_lock lock(mutex_);
    pending_.erase(key);
    noteChange(lock);
}

void PrefsWriter::eraseAll() {
    std::unique_lock lock(mutex_);
    pending_.eraseAll();
    noteChange(lock);
}

void PrefsWriter::noteChange(std::unique_lock<std::mutex>& lock) {
    bool first = queued_ == committed_;
    ++queued_;
    if (!first) return;
    // Only the first change of a batch starts the clock; later ones ride along.
    pendingSince_ = Clock::now();
    lock.unlock();
    wake_.notify_one();
}

bool PrefsWriter::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = queued_;
    if (committed_ >= target) return true;
    const std::uint64_t failuresBefore = failures_;
    if (flushWanted_ < target) flushWanted_ = target;
    wake_.notify_one();
    progress_.wait(lock, [&] { return committed_ >= target || failures_ != failuresBefore; });
    return committed_ >= target;
}

bool PrefsWriter::idle() const {
    std::lock_guard lock(mutex_);
    return committed_ == queued_;
}

std::vector<std::string> PrefsWriter::takeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void PrefsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) {
            // Last chance: one attempt, no retries, so closing never hangs on a broken disk.
            commitPending(lock);
            return;
        }
        const bool hasWork = queued_ != committed_;
        const bool flushNow = flushWanted_ > committed_;
        if (!hasWork) {
            wake_.wait(lock);
            continue;
        }
        const auto due = flushNow ? Clock::time_point{} : std::max(pendingSince_ + commitDelay_, retryAt_);
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        commitPending(lock);
    }
}

bool PrefsWriter::commitPending(std::unique_lock<std::mutex>& lock) {
    if (queued_ == committed_) return true;
    PrefsBatch batch = std::exchange(pending_, {});
    const std::uint64_t upTo = queued_;
    // The disk work runs unlocked: the main thread keeps adding changes to a fresh batch.
    lock.unlock();
    std::string error;
    const bool ok = db_->commit(batch, error);
    lock.lock();
    if (ok) {
        committed_ = upTo;
        if (queued_ != committed_) pendingSince_ = Clock::now();
    } else {
        // Changes made during the attempt are newer, so they go on top of the failed ones.
        batch.merge(std::move(pending_));
        pending_ = std::move(batch);
        ++failures_;
        // The waiting flush hears of the failure; retries go back to the slow rhythm.
        flushWanted_ = committed_;
        retryAt_ = Clock::now() + kRetryDelay;
        if (errors_.size() < kMaxQueuedErrors) errors_.push_back(std::move(error));
    }
    progress_.notify_all();
    return ok;
}

}  // namespace engine
