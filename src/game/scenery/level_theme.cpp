/*
 * Turns the live theme into the look the renderer asks for. CurrentLook searches the world on each
 * call and lets Look copy the theme's colours and fog afresh, so a changed theme shows at the next
 * call.
 */
#include "game/scenery/level_theme.h"

#include "engine/core/world.h"

namespace twinhand {

SceneLook LevelTheme::Look() const {
    SceneLook look;
    look.skyTop = skyTop;
    look.skyHorizon = skyHorizon;
    look.ground = ground;
    look.fogStart = fogStart;
    look.fogEnd = fogEnd;
    const auto set = [&look](PaletteSlot slot, const Color& c) { look.palette[static_cast<size_t>(slot)] = c; };
    set(paint::Road, road);
    set(paint::Lane, lane);
    set(paint::Kerb, kerb);
    set(paint::KerbStripe, kerbStripe);
    set(paint::Ground, ground);
    set(paint::PropA, propA);
    set(paint::PropB, propB);
    set(paint::PropC, propC);
    return look;
}

const SceneLook* LevelLooks::CurrentLook() const {
    const LevelTheme* theme = nullptr;
    world_.EachOfType<LevelTheme>([&theme](const LevelTheme& t) {
        if (!theme && t.IsLive()) theme = &t;
    });
    if (!theme) return nullptr;
    // The caller gets a pointer into this object, whose contents the next call overwrites.
    look_ = theme->Look();
    return &look_;
}

}  // namespace twinhand
