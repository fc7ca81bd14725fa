/*
 * Derives the level's progress from the rig's movement each frame and writes it to a fill image.
 * Road length is summed from frame to frame, so it depends on the position kept from the previous
 * frame.
 */
#include "game/ui/distance_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/flow/finishing_line.h"
#include "game/flow/level_manager.h"

namespace twinhand {
namespace {

// Height is ignored, so slopes and jumps add nothing.
float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void DistanceBar::LateUpdate() {
    Image* image = fill.Get();
    const LevelManager* level = LevelManager::Instance.Get();
    Camera* camera = Camera::Main(GetWorld());
    const Transform* rig = camera ? camera->GetTransform().Parent() : nullptr;
    if (!image || !level || !rig) return;
    if (level->levelCompleted) shown = 1;
    const FinishingLine* finish = nullptr;
    GetWorld().EachOfType<FinishingLine>([&](const FinishingLine& line) {
        if (!finish && line.IsLive()) finish = &line;
    });
    if (level->levelStarted && finish) {
        const Vec3 at = rig->Position();
        // The first tracked frame only records the position; otherwise the distance from last_'s
        // initial zero would count as road.
        if (tracking_) travelled += FlatDistance(at, last_);
        tracking_ = true;
        last_ = at;
        const float remaining = FlatDistance(at, finish->GetTransform().Position());
        const float total = travelled + remaining;
        // 30 travelled with 70 remaining gives 0.3.
        if (total > 0) shown = std::max(shown, travelled / total);
    }
    image->SetFillAmount(shown);
}

}  // namespace twinhand
