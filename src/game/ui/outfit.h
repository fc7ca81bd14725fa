#pragma once
// Dresses one of the player's figures (a clone, a sleeve) in the character chosen on the start
// screen (Wardrobe): each time the figure wakes, and when the choice changes. With the starter
// look the meshes keep the colours they were authored with. Only colours change.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

class MeshRenderer;

class Outfit : public Component {
public:
    std::vector<Weak<MeshRenderer>> body;
    std::vector<Weak<MeshRenderer>> trim;
    std::vector<Weak<MeshRenderer>> head;

    void Awake() override;
    void OnEnable() override { Dress(); }

    void Dress();

private:
    // The authored colours, in the order of body, trim and head.
    std::vector<Color> authored_;
};

}  // namespace twinhand
