#pragma once
// Draws a primitive mesh at its object's transform in one flat colour, lit by the scene's
// directional light. Renderers of the same mesh (and level of detail, for round meshes) are drawn
// together in one instanced call, so the number of draw calls grows with the number of distinct
// meshes, not of objects.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/scene_look.h"
#include "engine/render/step_trail.h"

namespace twinhand {

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Color color;  // material colour (tweenable); an alpha below 1 is drawn blended after the opaque meshes
    // The slot of the scene's look to take the colour from (its alpha stays color's); Own, or no
    // look, draws color.
    PaletteSlot paint = PaletteSlot::Own;
    // Fades out as it comes close to the camera, like sprites and world labels: for a part the
    // camera passes through or just over (a gate's beam), which would otherwise cross the whole
    // screen for a moment.
    bool fadeNearCamera = false;

    // The renderer's own record, not content: where the object stood at the last two game steps,
    // for pictures of the moments between them (see Renderer::SetLead).
    mutable StepTrail trail;
};

}  // namespace twinhand
