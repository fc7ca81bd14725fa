/*
 * Turns the waking of an effect into up to three independent reactions: shake, flash and kill
 * count. A camera without a ScreenShake, or no camera, skips the shake alone.
 */
#include "game/ui/impact.h"

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen_shake.h"
#include "game/ui/kill_counter.h"
#include "game/ui/screen_flash.h"

namespace twinhand {

void Impact::OnEnable() {
    World& world = GetWorld();
    if (shake > 0)
        if (Camera* camera = Camera::Main(world))
            if (ScreenShake* screen = camera->Object().GetComponent<ScreenShake>())
                screen->Kick(world.time.time, shake);
    // Zero or less switches this reaction off, as it does for shake.
    if (flash > 0)
        world.EachOfType<ScreenFlash>([&](ScreenFlash& f) {
            if (f.IsLive()) f.Kick(flash);
        });
    if (countsKill)
        world.EachOfType<KillCounter>([](KillCounter& counter) {
            if (counter.IsLive()) counter.Add();
        });
}

}  // namespace twinhand
