#pragma once
// Timed routines: C++20 coroutines run by the world's scheduler on behalf of a component.
//
//   Routine Blink(Weak<GameObject> target) {
//       co_await Seconds(3);          // game time
//       if (target) target->SetActive(false);
//   }
//   StartRoutine(Blink(bullet));      // first step runs now, inside this call
//
// A routine awaits the next frame, a time, a condition or another routine:
//   co_await NextFrame();
//   co_await Seconds(0.5f);
//   co_await Until([&] { return door.open; });  // checked now, then in each frame's routine step
//   co_await Blink(bullet);                     // runs it now, goes on once it has ended
//
// Waits resume in the routine step of the frame loop (after Update, before tweens). A routine
// ends when it returns, or when its owner's object is deactivated or destroyed; the routines it
// awaits end with it, and a fault in one is a fault of the routine that awaits it.
#include <exception>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/frame_pool.h"

namespace twinhand {

struct NextFrame {};
struct Seconds {
    // A constructor, not an aggregate: clang before 16 has no parenthesised aggregate init.
    constexpr explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
// A wait until test() holds. The test stays in the routine's frame while it waits (no
// allocation), so it may capture the routine's locals by reference.
template <class Test>
struct Until {
    explicit Until(Test t) : test(std::move(t)) {}
    Test test;
};

class Routine {
public:
    // The condition of an Until being waited on, as the scheduler sees it.
    struct UntilWait {
        bool (*holds)(UntilWait&);
    };

    struct promise_type {
        // Declared, so the promise is no aggregate: C++20 would otherwise build it from the
        // routine's own arguments (a routine taking (int, bool) would set waitFrame and nested).
        promise_type() noexcept {}

        // Wake condition set by the last co_await: the next frame, a time, or (with waitFrame)
        // from the next frame on once until holds.
        bool waitFrame = false;
        bool nested = false;  // awaited by another routine, not held by the scheduler
        float waitSeconds = 0;
        UntilWait* until = nullptr;
        std::exception_ptr fault;
        // Held by the scheduler: the innermost routine running in its nest (itself when it awaits
        // none). Nested: the routine awaiting it.
        promise_type* link = this;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }

        co::suspend_always await_transform(NextFrame) {
            Wait(true, 0, nullptr);
            return {};
        }
        co::suspend_always await_transform(Seconds s) {
            Wait(false, s.seconds, nullptr);
            return {};
        }
        template <class Test>
        auto await_transform(Until<Test> condition) {
            return UntilAwaiter<Test>(*this, std::move(condition.test));
        }
        auto await_transform(Routine child) { return ChildAwaiter(child.Release()); }

        static void* operator new(std::size_t size) { return frame_pool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { frame_pool::Free(block, size); }

    private:
        void Wait(bool frame, float seconds, UntilWait* test) {
            waitFrame = frame;
            waitSeconds = seconds;
            until = test;
        }
        promise_type& Root() {
            promise_type* p = this;
            while (p->nested) p = p->link;
            return *p;
        }
        template <class Test>
        struct UntilAwaiter : UntilWait {
            UntilAwaiter(promise_type& p, Test t)
                : UntilWait{[](UntilWait& w) { return bool(static_cast<UntilAwaiter&>(w).test()); }},
                  waiting(p),
                  test(std::move(t)) {}
            promise_type& waiting;
            Test test;
            // The wait is set up here, leaving await_suspend empty: LLVM 14 takes a call to a
            // one-argument await_suspend just before the suspend for a resume and makes it a tail
            // call, which WebAssembly builds without.
            bool await_ready() {
                if (test()) return true;
                waiting.Wait(true, 0, this);
                return false;
            }
            void await_suspend(co::coroutine_handle<promise_type>) noexcept {}
            void await_resume() { waiting.until = nullptr; }
        };
        struct ChildAwaiter {
            // The awaited routine, ended with the awaiting routine's frame, done or not.
            co::coroutine_handle<promise_type> child;
            explicit ChildAwaiter(co::coroutine_handle<promise_type> awaited) : child(awaited) {}
            ChildAwaiter(const ChildAwaiter&) = delete;
            ChildAwaiter& operator=(const ChildAwaiter&) = delete;
            ~ChildAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() noexcept { return !child; }
            // Its first step runs now; one that ends in it does not hold up the awaiting routine.
            // (A plain resume, not a handle returned for a tail call: WebAssembly builds without
            // tail calls.)
            bool await_suspend(co::coroutine_handle<promise_type> awaiting) {
                promise_type& p = awaiting.promise();
                promise_type& c = child.promise();
                c.nested = true;
                c.link = &p;
                promise_type& root = p.Root();
                root.link = &c;
                child.resume();
                if (!child.done()) return true;
                root.link = &p;
                return false;
            }
            void await_resume() {
                if (child && child.promise().fault) std::rethrow_exception(child.promise().fault);
            }
        };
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

    // One step of a routine the scheduler holds: the innermost routine of its nest runs, and each
    // awaited routine that ends there lets the one awaiting it go on within the same step.
    static void Step(Handle root) {
        promise_type& top = root.promise();
        if (top.link == &top) {  // awaits no routine
            root.resume();
            return;
        }
        for (;;) {
            promise_type* leaf = top.link;
            Handle h = Handle::from_promise(*leaf);
            h.resume();
            if (leaf == &top || !h.done()) return;
            top.link = leaf->link;  // its await_resume passes on a fault of the one that ended
        }
    }
    // What the routine held by the scheduler waits on: the innermost routine of its nest.
    static const promise_type& Waiting(Handle root) { return *root.promise().link; }

private:
    Handle handle_;
};

}  // namespace twinhand
