#pragma once
// A camera-facing quad at its object's position: a sprite image (or plain colour) tinted by
// color, whose alpha is the sprite's opacity (what opacity tweens change). The quad is size
// world units, times the object's scale.
#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color;  // alpha = opacity
    Vec2 size{1, 1};
};

}  // namespace twinhand
