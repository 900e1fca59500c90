#pragma once
// Sequence: a resumable routine (C++20 coroutine) stepped by the frame loop.
//
//   Sequence Coroutine_Countdown(int from) {
//       for (int i = from; i > 0; --i) {
//           Show(i);
//           co_await WaitSeconds(1);
//       }
//       co_await WaitUntil([this] { return _ready; });
//       co_await Coroutine_Other();   // runs it and waits for its end
//   }
//   StartSequence(Coroutine_Countdown(5));
//
// Its first step runs inside StartSequence. Each co_await yields one of:
// WaitSeconds (game time), WaitUntil / WaitWhile (tested once per frame, from
// the next frame on), NextFrame, or another Sequence (which starts at once and
// is waited for). A wait is checked no earlier than the frame after it began.
// A Sequence belongs to the component that started it: the component can stop
// it, and it stops when the component's object becomes inactive or is
// destroyed. Stopping destroys the coroutine frame (its locals run their
// destructors), so coroutines take their inputs by value and refer to other
// objects through Ref<T>.
//
// Limitations: a Sequence can be started once; awaiting one from outside a
// running Sequence is not possible; exceptions thrown inside end the process.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace arena {

class Component;
class SequenceScheduler;

enum class WaitKind : std::uint8_t { None, Seconds, Until, While, NextFrame, Child };

struct SequenceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace detail {
void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;
} // namespace detail

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;          // Seconds: game time to resume at
        std::uint64_t waitFrame = 0;  // frame in which the wait began
        bool (*predicate)(void*) = nullptr;
        void* predicateContext = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::uint32_t recordSlot = 0; // scheduler record this routine runs in
        SequenceScheduler* scheduler = nullptr;
        bool startingInline = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* p, std::size_t size) noexcept { detail::FreeFrame(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a Sequence inside another runs it as a child and waits for its end.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// ---- Waits ------------------------------------------------------------------

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

namespace detail {
void SuspendOnPredicate(Sequence::Handle h, WaitKind kind, bool (*fn)(void*), void* ctx);
}

template <typename F>
struct WaitUntil {
    F condition;
    explicit WaitUntil(F f) : condition(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        detail::SuspendOnPredicate(h, WaitKind::Until, [](void* c) { return static_cast<bool>((*static_cast<F*>(c))()); }, &condition);
    }
    void await_resume() const noexcept {}
};

template <typename F>
struct WaitWhile {
    F condition;
    explicit WaitWhile(F f) : condition(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        detail::SuspendOnPredicate(h, WaitKind::While, [](void* c) { return static_cast<bool>((*static_cast<F*>(c))()); }, &condition);
    }
    void await_resume() const noexcept {}
};

} // namespace arena
