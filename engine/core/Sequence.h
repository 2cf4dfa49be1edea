#pragma once
// Step sequences: the engine's coroutines. A function returning Sequence may co_await
//   wait::Seconds{s}      s seconds of game time (0 or less: one frame)
//   wait::RealSeconds{s}  s seconds of real time
//   wait::NextFrame{}     one frame
//   wait::Until{fn}       until fn() is true (checked once per frame)
//   wait::While{fn}       while fn() is true
//   std::shared_ptr<AsyncOperation>   until the operation is done
//   another Sequence      runs it to its end (at once up to its first wait)
// Started with Component::startSequence, a sequence runs at once up to its first wait, then is
// resumed once per frame after Update, never twice in one frame and never in the frame its wait
// began. It ends when its host is destroyed or leaves the active hierarchy. An exception ends it
// and goes to the exception channel of the log.
// Lambdas written inside a co_await expression are destroyed twice by GCC 12: build any
// callable that a wait holds as a named std::function first (see wait::Until).
// Coroutine lambdas must not capture: the lambda object dies before the sequence resumes. Write
// a function that takes its inputs by value instead.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class AsyncOperation;

namespace wait {
struct Seconds {
    double seconds = 0;
};
struct RealSeconds {
    double seconds = 0;
};
struct NextFrame {};
// The condition must already be a std::function: GCC 12 destroys a lambda written inside a
// co_await expression twice, so `co_await wait::Until{[p] {...}}` would free its captures twice.
// Name the function first:  std::function<bool()> ready = [p] {...}; co_await wait::Until{ready};
struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>>) Until(F&&)
    = delete;
    std::function<bool()> condition;
};
struct While {
    explicit While(std::function<bool()> c) : condition(std::move(c)) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>>) While(F&&)
    = delete;
    std::function<bool()> condition;
};
}  // namespace wait

class Sequence {
  public:
    struct promise_type {
        // Declared so the promise is not an aggregate: otherwise a coroutine taking one
        // std::function parameter would have it copied into `waiter` by parenthesised
        // aggregate initialisation.
        promise_type() {}

        std::function<bool()> waiter;               // polled once per frame; null when not waiting
        std::int64_t waitFrame = -1;                // the frame in which the current wait began
        std::coroutine_handle<promise_type> child;  // a nested sequence being run
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(wait::Seconds w);
        std::suspend_always await_transform(wait::RealSeconds w);
        std::suspend_always await_transform(wait::NextFrame);
        std::suspend_always await_transform(wait::Until w);
        std::suspend_always await_transform(wait::While w);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op);
        std::suspend_always await_transform(Sequence nested);

        void waitFor(std::function<bool()> ready);
        ~promise_type();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Runs as far as the current frame allows; true once finished (or failed).
    // The engine calls this; tests of sequences without a host may too.
    static bool advance(Handle h);

  private:
    Handle handle_;
};

}  // namespace engine
