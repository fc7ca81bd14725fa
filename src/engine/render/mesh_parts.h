#pragma once
// One object's fixed parts, drawn as one mesh: each part is a primitive mesh placed under the
// object (as a child's transform would place it) in a colour of the component's list. It stands in
// for a tree of child objects that hold nothing but a MeshRenderer and never move on their own (a
// figure's head, limbs and trim): the parts cost no scene objects, no transforms to keep up to date
// and one world matrix for all of them. Parts that move, or that the gameplay reaches, stay
// objects of their own.
//
// A part's colour is an index into `colors`, so that a template's variants recolour their parts by
// setting one list; a part whose colour is transparent (or whose index is out of range) draws
// nothing. Parts are placed once: a part's matrix is worked out at its first picture and kept in
// the part (so drawing never allocates).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/step_trail.h"

namespace twinhand {

struct MeshPart {
    std::string name;  // what the part is, for people reading content and for messages
    MeshKind mesh = MeshKind::Box;
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees
    Vec3 scale{1};
    int color = 0;  // index into MeshParts::colors

    // Translation * rotation * scale, worked out at the first call and kept.
    [[nodiscard]] const Mat4& Local() const;

private:
    mutable Mat4 local_{1};
    mutable bool placed_ = false;
};

class MeshParts : public Component {
public:
    std::vector<MeshPart> parts;
    std::vector<Color> colors;  // tweenable like a MeshRenderer's colour; alpha 0 hides the parts

    // The part's colour; nullptr when its index is outside `colors`.
    [[nodiscard]] const Color* ColorOf(const MeshPart& part) const {
        return part.color >= 0 && static_cast<size_t>(part.color) < colors.size()
                   ? &colors[static_cast<size_t>(part.color)]
                   : nullptr;
    }

    // The renderer's own record, not content (see MeshRenderer::trail).
    mutable StepTrail trail;
};

}  // namespace twinhand
