#pragma once
// Weak handles. Anything that can be destroyed while others still point at it (scene objects,
// components) derives from Trackable; a Weak<T> to it reads as empty once it is gone, so "does it
// still exist" is a real test and no pointer ever dangles.
#include <memory>
#include <type_traits>

namespace twinhand {

class Trackable {
public:
    Trackable() : block_(std::make_shared<Block>(Block{this})) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { block_->target = nullptr; }

    struct Block {
        Trackable* target;
    };
    [[nodiscard]] const std::shared_ptr<Block>& TrackBlock() const { return block_; }

private:
    std::shared_ptr<Block> block_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) {  // NOLINT: implicit on purpose, a handle is made from what it points at
        if (target) block_ = static_cast<const Trackable*>(target)->TrackBlock();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : Weak(other.Get()) {}

    [[nodiscard]] T* Get() const {
        if (!block_ || !block_->target) return nullptr;
        return static_cast<T*>(block_->target);
    }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { block_.reset(); }

    // Two handles are equal when they point at the same live target (or are both empty).
    friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<Trackable::Block> block_;
};

}  // namespace twinhand
