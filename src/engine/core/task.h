// Multi-frame sequences as C++20 coroutines.
//
//   engine::Task Blink(Object& o) {
//       o.SetActive(false);
//       co_await engine::Wait(0.5);          // scaled time: frozen at time scale 0
//       o.SetActive(true);
//       co_await engine::NextFrame();
//       co_await Other();                    // runs Other's first step at once, resumes when it ends
//   }
//   component.StartCoroutine(Blink(obj));   // first step runs inside this call
//
// A started task belongs to its component and ends (its frame is destroyed) when the
// component is destroyed. Suspended tasks are checked once per frame, after Update, in
// start order. An exception that leaves a task ends it and is logged. A task value that
// is never started or awaited does nothing.
//
// g++ 12 mishandles some awaitable temporaries that own captures (seen: a WaitUntil whose
// lambda holds a shared_ptr, freed twice at teardown). With that compiler, name such an
// awaiter in a local variable and co_await the variable.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/coroutine_shim.h"

namespace engine {

class World;

// What the innermost suspended coroutine of a started task waits for.
struct WaitState {
    enum class Kind { None, Scaled, Realtime, NextFrame, Until };
    Kind kind = Kind::None;
    std::int64_t untilMicros = 0;
    std::int64_t afterFrame = 0;
    std::function<bool()> predicate;
    co::coroutine_handle<> resume;
};

namespace detail {
// The wait state of the task being resumed on this thread (set by the scheduler).
WaitState*& CurrentWait();
void ArmScaled(double seconds, co::coroutine_handle<> h);
void ArmRealtime(double seconds, co::coroutine_handle<> h);
void ArmNextFrame(co::coroutine_handle<> h);
void ArmUntil(std::function<bool()> pred, co::coroutine_handle<> h);
}  // namespace detail

class [[nodiscard]] Task {
  public:
    struct promise_type {
        co::coroutine_handle<> continuation;
        std::exception_ptr error;
        bool runningInline = false;

        Task get_return_object() { return Task(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        // Resumes the awaiting coroutine, unless the task finished inside the awaiter's
        // own await_suspend (then the awaiter simply does not suspend). Plain resumption
        // instead of symmetric transfer: wasm without tail calls cannot do the latter.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (!p.runningInline && p.continuation) p.continuation.resume();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs its first step at once and resumes the awaiter when it
    // finishes; its exception is rethrown into the awaiter.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(co::coroutine_handle<> awaiter) {
        promise_type& p = handle_.promise();
        p.continuation = awaiter;
        p.runningInline = true;
        handle_.resume();
        p.runningInline = false;
        return !handle_.done();
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) const { detail::ArmScaled(seconds, h); }
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) const { detail::ArmRealtime(seconds, h); }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) const { detail::ArmNextFrame(h); }
    void await_resume() const noexcept {}
};

// Checks the predicate at once; if false, once per frame until it holds.
struct WaitUntilTrue {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(co::coroutine_handle<> h) const { detail::ArmUntil(predicate, h); }
    void await_resume() const noexcept {}
};

// Scaled wait; always lasts at least until the next frame (Wait(0) is "next frame").
inline WaitSeconds Wait(double seconds) {
    return {seconds};
}
inline WaitSecondsRealtime WaitRealtime(double seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitUntilTrue WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// Identifies a started task, for StopCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
