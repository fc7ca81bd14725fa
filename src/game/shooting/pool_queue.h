#pragma once
// The copies of one pool in the order they are handed out. Every copy stays in the ring for the
// life of the pool: handing the front copy out moves it to the back, which is one step of the
// front index, so a rotation never touches the heap.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace twinhand {

class PoolQueue {
public:
    // While the pool is built: the copy goes to the back.
    void Append(GameObject& copy) { copies_.emplace_back(&copy); }

    [[nodiscard]] bool Empty() const { return copies_.empty(); }
    [[nodiscard]] std::size_t Size() const { return copies_.size(); }
    // The copy handed out next (empty once that copy was destroyed). Only on a non-empty queue.
    [[nodiscard]] GameObject* Front() const { return copies_[front_].Get(); }
    // Moves the front copy to the back. Only on a non-empty queue.
    void Rotate() { front_ = front_ + 1 == copies_.size() ? 0 : front_ + 1; }
    // Puts copy in the front copy's place (a fresh copy for one destroyed by someone else).
    void ReplaceFront(GameObject& copy) { copies_[front_] = &copy; }
    // Copies handed out while still in use: the pool was smaller than what was in use at once.
    void NoteTakenOver() { ++takenOver_; }
    [[nodiscard]] long long TakenOver() const { return takenOver_; }

private:
    std::vector<Weak<GameObject>> copies_;
    std::size_t front_ = 0;
    long long takenOver_ = 0;
};

}  // namespace twinhand
