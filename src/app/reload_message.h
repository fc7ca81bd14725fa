#pragma once
// The message a failed content reload leaves on screen: a dark panel over the top of the window
// with the faults, one per line (long ones wrapped), on a canvas of its own above the game's. It
// is kept across scene loads, so it stays while the game goes on, until it is hidden.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace twinhand {

class ReloadMessage {
public:
    // Shows text (lines separated by '\n'), making the panel on first use.
    void Show(World& world, const std::string& text);
    void Hide(World& world);
    // The text on screen, "" when none is.
    [[nodiscard]] std::string Shown() const;

    // Breaks text into lines of at most width characters, at spaces where it can.
    [[nodiscard]] static std::string Wrap(const std::string& text, size_t width);

private:
    Weak<GameObject> root_;
};

}  // namespace twinhand
