/*
 * Wraps a callable without arguments in a fixed buffer, plus two function pointers that remember
 * its type: one calls it, the other moves or destroys it. The pointers are set and cleared
 * together, so a null invoke_ marks an empty callback, and calling that does nothing.
 */
#pragma once
// A callable stored inline, so tweens keep their callbacks without touching the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace twinhand {

inline constexpr std::size_t kCallbackBytes = 48;

class TweenCallback {
public:
    TweenCallback() = default;
    // Without the constraint, copying a non-const TweenCallback would prefer this template to the
    // deleted copy constructor.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenCallback>>>
    TweenCallback(F&& f) {  // NOLINT: implicit from any lambda
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= kCallbackBytes,
                      "tween callback captures too much: capture a handle or pointer instead");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "tween callback over-aligned");
        // The move runs inside noexcept members, where a throw would end the program.
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "tween callback must be nothrow-movable");
        new (storage_) Fn(std::forward<F>(f));
        invoke_ = [](void* p) { (*static_cast<Fn*>(p))(); };
        // A null dst means destroy only. The source is destroyed either way, so a move leaves
        // nothing behind to clean up.
        manage_ = [](void* dst, void* src) {
            if (dst) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
            static_cast<Fn*>(src)->~Fn();
        };
    }
    TweenCallback(TweenCallback&& other) noexcept { MoveFrom(other); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    void operator()() {
        if (invoke_) invoke_(storage_);
    }
    void Reset() {
        if (manage_) manage_(nullptr, storage_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    // Expects storage_ to hold no callable, since it builds over it; assignment therefore calls
    // Reset first.
    void MoveFrom(TweenCallback& other) {
        if (other.manage_) other.manage_(storage_, other.storage_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }
    alignas(std::max_align_t) unsigned char storage_[kCallbackBytes]{};
    void (*invoke_)(void*) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;
};

}  // namespace twinhand
