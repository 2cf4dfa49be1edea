#pragma once
// The lock of the plain pools. What it guards are a few steps on a queue and a set, thousands of
// times in a blast frame: a std::mutex costs two library calls around each, this lock one atomic
// exchange and one store. A waiter spins a little, then gives up its time slice, so a holder that
// was preempted (or that logs a warning under the lock) gets to run and finish.

#include <atomic>
#include <thread>

namespace BaseFramework {

class SpinLock {
  public:
    void lock() noexcept {
        while (_held.exchange(true, std::memory_order_acquire)) {
            // Wait reading only, so the cache line is not fought over, until the lock looks free.
            for (int spins = 0; _held.load(std::memory_order_relaxed); ++spins)
                if (spins >= kSpinsBeforeYield) std::this_thread::yield();
        }
    }
    bool try_lock() noexcept {
        return !_held.load(std::memory_order_relaxed) && !_held.exchange(true, std::memory_order_acquire);
    }
    void unlock() noexcept { _held.store(false, std::memory_order_release); }

  private:
    static constexpr int kSpinsBeforeYield = 64;
    std::atomic<bool> _held{false};
};

}  // namespace BaseFramework
