#pragma once
// A short shake of the picture, on the camera's object: Kick starts one, and the renderer moves
// the view by ViewOffset. Only the look moves; the camera's transform, and so steering and every
// ray the game casts, stay where they are. The motion is a sum of sines of game time (no random
// draw), so it is the same in every run.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class ScreenShake : public Component {
public:
    float amplitude = 0.05f;  // world units across the view at strength 1
    float roll = 0.35f;       // degrees about the view axis at strength 1
    float duration = 0.16f;   // seconds from a kick to stillness
    float frequency = 26;     // shakes a second
    double kickedAt = -1;     // run time: game time of the last kick
    float strength = 0;       // run time: the strength of that kick, 0..1

    // A kick weaker than what is still running leaves it be; a stronger one starts over.
    void Kick(double now, float kickStrength) {
        const float s = std::clamp(kickStrength, 0.0f, 1.0f);
        if (s < Strength(now)) return;
        kickedAt = now;
        strength = s;
    }

    // 0 when still; falls from the kick's strength to 0 over duration, quadratically.
    [[nodiscard]] float Strength(double now) const {
        if (kickedAt < 0 || duration <= 0) return 0;
        const float t = static_cast<float>((now - kickedAt) / duration);
        if (t < 0 || t >= 1) return 0;
        return strength * (1 - t) * (1 - t);
    }

    // The view-space move to put in front of the camera's view matrix.
    [[nodiscard]] Mat4 ViewOffset(double now) const {
        const float s = Strength(now);
        if (s <= 0) return Mat4(1);
        const float phase = static_cast<float>((now - kickedAt) * frequency * 6.2831853);
        const Vec3 move{amplitude * s * std::sin(phase), amplitude * s * 0.7f * std::sin(phase * 1.3f + 1.1f), 0};
        const float turn = glm::radians(roll * s * std::sin(phase * 0.9f + 0.4f));
        return glm::rotate(glm::translate(Mat4(1), move), turn, Vec3(0, 0, 1));
    }
};

}  // namespace twinhand
