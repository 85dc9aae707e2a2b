// Routines: C++20 coroutines that wait in game time and resume in the
// engine's frame. A routine is a function returning Routine that can
//   co_await WaitForSeconds{t};   // t seconds of game time
//   co_await NextFrame{};         // the next frame
//   co_await EndOfFrame{};        // after this frame has been drawn
//   co_await WaitUntil{pred};     // the first frame in which pred() holds
//   co_await otherRoutine();      // another routine, to its end
// Components start them (Component::startRoutine) and they end with it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/coroutine.hpp"
#include "platform/engine/routine_frames.hpp"

namespace engine {

using RoutineId = std::uint64_t;

// What the innermost running routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double due = 0.0;          // game time, for Seconds
    std::int64_t frame = 0;    // frame in which the wait began
    std::uint64_t serial = 0;  // order in which waits began
    std::function<bool()> until;
};

namespace detail {
// Stamps a wait with the current frame, time and a fresh serial.
void beginWait(RoutineWait& wait, RoutineWait::Kind kind);
double gameTimeNow();
}  // namespace detail

class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
#if ENGINE_SYMMETRIC_TRANSFER
        coro::coroutine_handle<> await_suspend(Handle h) noexcept {
            Handle parent = h.promise().continuation;
            if (parent) {
                parent.promise().child = nullptr;
                return parent;
            }
            return coro::noop_coroutine();
        }
#else
        // The awaiting routine goes on inside this call; it may free this
        // routine's frame, so nothing here is touched after it returns.
        void await_suspend(Handle h) noexcept {
            Handle parent = h.promise().continuation;
            if (parent) {
                parent.promise().child = nullptr;
                parent.resume();
            }
        }
#endif
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;         // the routine this one is awaiting
        Handle continuation;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from a pool that gets them back, so starting routines
        // in play allocates nothing once warm.
        static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::give(frame, size);
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() {
        destroy();
    }

    bool valid() const {
        return static_cast<bool>(handle_);
    }
    bool done() const {
        return !handle_ || handle_.done();
    }
    Handle handle() const {
        return handle_;
    }

    // The routine that is actually waiting: this one, or the one it awaits, and so on down.
    Handle leaf() const {
        Handle h = handle_;
        while (h && h.promise().child) {
            h = h.promise().child;
        }
        return h;
    }

    // Awaiting a routine from another routine runs it at once and resumes
    // the awaiting routine when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
#if ENGINE_SYMMETRIC_TRANSFER
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            parent.promise().child = child;
            return child;
        }
#else
        // Runs the child up to its first wait by a plain call. A child that
        // ends at once lets the parent go on without suspending; one that
        // waits resumes the parent when it ends (its final awaiter), so it
        // learns of the parent only then.
        bool await_suspend(Handle parent) noexcept {
            parent.promise().child = child;
            child.resume();
            if (child.done()) {
                parent.promise().child = nullptr;
                return false;
            }
            child.promise().continuation = parent;
            return true;
        }
#endif
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };
    Awaiter operator co_await() const& noexcept {
        return Awaiter{handle_};
    }

  private:
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds : detail::WaitAwaiterBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        RoutineWait& w = h.promise().wait;
        detail::beginWait(w, RoutineWait::Kind::Seconds);
        w.due = detail::gameTimeNow() + static_cast<double>(seconds);
    }
};

struct NextFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise().wait, RoutineWait::Kind::NextFrame);
    }
};

struct EndOfFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise().wait, RoutineWait::Kind::EndOfFrame);
    }
};

struct WaitUntil : detail::WaitAwaiterBase {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        RoutineWait& w = h.promise().wait;
        detail::beginWait(w, RoutineWait::Kind::Until);
        w.until = predicate;
    }
};

}  // namespace engine
