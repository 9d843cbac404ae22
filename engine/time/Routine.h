#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

class RoutineScheduler;
class TweenHandle;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Until, Done };
    Kind kind = Kind::None;
    double since = 0;             // clock time when the wait began
    double seconds = 0;           // Seconds
    std::uint64_t frame = 0;      // Frame: the frame the wait began in
    std::function<bool()> until;  // Until (also used for tweens and child routines)
    bool child = false;           // Until a child routine ends: the child's own wait says when
};

// A C++20 coroutine that waits across frames. Started through Component::StartRoutine; it runs at
// once up to its first wait and then resumes once per frame, after the Update pass.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child (same owner and name) and resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace wait_detail {
template <class Fill>
struct Awaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { fill(h.promise()); }
    void await_resume() const noexcept {}
};
void BeginWait(Routine::promise_type& promise, RoutineWait wait);
}  // namespace wait_detail

// co_await WaitSeconds(0.5f): resumes on the first frame at least that much later.
inline auto WaitSeconds(double seconds) {
    auto fill = [seconds](Routine::promise_type& p) {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Seconds;
        w.seconds = seconds;
        wait_detail::BeginWait(p, std::move(w));
    };
    return wait_detail::Awaiter<decltype(fill)>{fill};
}

// co_await NextFrame(): resumes on the next frame.
inline auto NextFrame() {
    auto fill = [](Routine::promise_type& p) {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Frame;
        wait_detail::BeginWait(p, std::move(w));
    };
    return wait_detail::Awaiter<decltype(fill)>{fill};
}

// co_await WaitUntil(pred): checks pred once per frame, from the next frame on.
// GCC 12 destroys a lambda temporary written inside a co_await expression twice. A predicate that
// owns something (captures a shared_ptr, a string...) must therefore be named first:
//     auto ready = [state] { return state->done; };
//     co_await WaitUntil(ready);
// Predicates that capture only `this`, pointers or references may be written in place.
template <class Pred>
auto WaitUntil(Pred&& pred) {
    static_assert(
        std::is_lvalue_reference_v<Pred> || std::is_trivially_destructible_v<std::remove_cvref_t<Pred>>,
        "name a predicate that owns its captures before co_await WaitUntil(...) (GCC 12 bug)");
    std::function<bool()> check(std::forward<Pred>(pred));
    auto fill = [check = std::move(check)](Routine::promise_type& p) mutable {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Until;
        w.until = std::move(check);
        wait_detail::BeginWait(p, std::move(w));
    };
    return wait_detail::Awaiter<decltype(fill)>{std::move(fill)};
}

}  // namespace eng
