#pragma once
// Timed routines: C++20 coroutines run by the world's scheduler on behalf of a component.
//
//   Routine Blink(Weak<GameObject> target) {
//       co_await Seconds(3);          // game time
//       if (target) target->SetActive(false);
//   }
//   StartRoutine(Blink(bullet));      // first step runs now, inside this call
//
// Waits resume in the routine step of the frame loop (after Update, before tweens). A routine
// ends when it returns, or when its owner's object is deactivated or destroyed.
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/frame_pool.h"

namespace twinhand {

struct NextFrame {};
struct Seconds {
    // A constructor, not an aggregate: clang before 16 has no parenthesised aggregate init.
    constexpr explicit Seconds(float s) : seconds(s) {}
    float seconds;
};

class Routine {
public:
    struct promise_type {
        // Wake condition set by the last co_await.
        bool waitFrame = false;
        float waitSeconds = 0;
        std::exception_ptr fault;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }

        co::suspend_always await_transform(NextFrame) {
            waitFrame = true;
            waitSeconds = 0;
            return {};
        }
        co::suspend_always await_transform(Seconds s) {
            waitFrame = false;
            waitSeconds = s.seconds;
            return {};
        }

        static void* operator new(std::size_t size) { return frame_pool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { frame_pool::Free(block, size); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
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

    // Hands the coroutine over to the scheduler.
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace twinhand
