#pragma once
// A world with the tween service and objects to animate, stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/tweens.h"
#include "support/test_world.h"

namespace twinhand {

class TweenTest : public ::testing::Test {
protected:
    testing::TestWorld w;
    Tweens& tw = w->Add<Tweens>(std::make_unique<Tweens>(w.log));

    GameObject& Make(const char* name = "o", Transform* parent = nullptr) { return w->CreateObject(name, parent); }
    static float X(const GameObject& o) { return o.transform.LocalPosition().x; }
};

// A target that is not a transform: the kind of thing the UI tweens through accessors.
struct Panel : Trackable {
    float alpha = 1;
    Color tint{1, 1, 1, 1};
};

inline constexpr FloatAccess kPanelAlpha{
    [](Trackable& t) { return static_cast<Panel&>(t).alpha; },
    [](Trackable& t, float v) { static_cast<Panel&>(t).alpha = v; },
};
inline constexpr ColorAccess kPanelTint{
    [](Trackable& t) { return static_cast<Panel&>(t).tint; },
    [](Trackable& t, const Color& c) { static_cast<Panel&>(t).tint = c; },
};

}  // namespace twinhand
