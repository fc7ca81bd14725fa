#pragma once
// Vector and rotation math in the game's world frame: y up, z forward, x right. Euler angles are
// degrees applied z first, then x, then y (q = qy * qx * qz), so a positive y angle turns clockwise
// seen from above and rotating the forward axis (0, 0, 1) by +90 about y gives (1, 0, 0).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace twinhand {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

[[nodiscard]] Quat QuatFromEuler(Vec3 degrees);
// Euler degrees of q, each in [0, 360).
[[nodiscard]] Vec3 EulerFromQuat(const Quat& q);
// The rotation whose forward axis points along direction with world up as up. A zero direction
// has no answer; the caller's fallback is returned for it.
[[nodiscard]] Quat LookRotation(Vec3 direction, const Quat& fallback = Quat(1, 0, 0, 0));
// Spherical interpolation with t clamped to 0..1, along the shorter arc.
[[nodiscard]] Quat SlerpClamped(const Quat& from, const Quat& to, float t);
[[nodiscard]] float Clamp(float value, float low, float high);
[[nodiscard]] float Clamp01(float value);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Mirror of direction on the plane with the given (unit) normal.
[[nodiscard]] Vec3 Reflect(Vec3 direction, Vec3 normal);
// Unit vector along v, or zero for a zero vector.
[[nodiscard]] Vec3 Normalized(Vec3 v);
[[nodiscard]] float Lerp(float a, float b, float t);
// 2D Perlin noise in 0..1.
[[nodiscard]] float PerlinNoise(float x, float y);
[[nodiscard]] float DeltaAngle(float from, float to);

}  // namespace twinhand
