#pragma once
// Pointer input from a script: tests, the autoplay bot and replays. Each queued entry is one
// frame; when the queue runs dry the pointer stays where it is (held or not) with no edges.
#include <deque>

#include "engine/core/pointer.h"

namespace twinhand {

class ScriptedPointer final : public PointerSource {
public:
    // Goes down at position (pressed and held that frame).
    void Press(Vec2 position) { commands_.push_back({Kind::Press, position}); }
    // Moves (held or not) to position.
    void Move(Vec2 position) { commands_.push_back({Kind::Move, position}); }
    // Goes up where it is (released that frame).
    void Release() { commands_.push_back({Kind::Release, {}}); }
    // frames frames with no change.
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) commands_.push_back({Kind::Wait, {}});
    }
    // One frame given exactly (a recorded frame of a replay).
    void Frame(const PointerState& state) { commands_.push_back({Kind::Exact, state.position, state}); }

    [[nodiscard]] bool Empty() const { return commands_.empty(); }
    void Clear() { commands_.clear(); }

    void Poll(const PointerState& previous, PointerState& next) override;

private:
    enum class Kind { Press, Move, Release, Wait, Exact };
    struct Command {
        Kind kind;
        Vec2 position;
        PointerState exact{};
    };
    std::deque<Command> commands_;
};

}  // namespace twinhand
