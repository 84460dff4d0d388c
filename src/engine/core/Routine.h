#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// A routine is a C++20 coroutine run on the main thread. It may wait for game time
// (co_await Wait(seconds)) or for an asynchronous result (co_await someAsync).
class Routine {
  public:
    struct promise_type {
        // Frame at which the routine may resume; -1 while it waits on an asynchronous result.
        long long resumeFrame = 0;
        // The game time a Wait asked for, turned into resumeFrame by the scheduler that runs it.
        std::optional<double> waitSeconds;
        std::shared_ptr<bool> readyFlag;  // set when the awaited result arrived

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// First frame at or after `frame`/60 + seconds, in whole frames (robust to float rounding).
long long DueFrame(long long frame, double seconds);

struct Wait {
    // Written out so that Wait(seconds) also compiles where aggregates take no parentheses (clang 14).
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

// A result that arrives later (a download, an SDK callback). The producer keeps the Async
// and calls Complete on the main thread; a routine that co_awaits it resumes on a later frame.
template <class T>
class Async {
  public:
    Async() : state_(std::make_shared<State>()) {}
    void Complete(T value) {
        state_->value = std::move(value);
        *state_->ready = true;
    }
    bool Ready() const { return *state_->ready; }
    const T& Value() const { return *state_->value; }
    // Only the producer holds it: whoever asked for it is gone (a routine that ended with its screen),
    // so the work may stop.
    bool Abandoned() const { return state_.use_count() == 1; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeFrame = -1;
        h.promise().readyFlag = state_->ready;
    }
    T await_resume() const { return *state_->value; }

  private:
    struct State {
        std::optional<T> value;
        std::shared_ptr<bool> ready = std::make_shared<bool>(false);
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
