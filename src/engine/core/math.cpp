/*
 * Rotation, interpolation and scalar helpers on top of glm. Euler angles are in degrees and turn
 * about z first, then x, then y; QuatFromEuler and EulerFromQuat both depend on that order, so
 * change them together. LookRotation, Normalized and the vector MoveTowards handle zero lengths
 * before dividing.
 */
#include "engine/core/math.h"

#include <cmath>
#include <glm/gtc/noise.hpp>

namespace twinhand {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, and this brings it
    // back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quat QuatFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // For q = qy * qx * qz the rotation matrix entry m[2][1] (row 1, column 2) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold z into y.
        x = std::copysign(glm::half_pi<float>(), sinX);
        // With z taken as 0, the first column is (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(glm::clamp(sinX, -1.0f, 1.0f));
        // The third column is (sin y cos x, -sin x, cos y cos x); cos x is positive here, so it
        // cancels out.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 direction, const Quat& fallback) {
    const float len = glm::length(direction);
    // Written negated so that a NaN length also returns the fallback.
    if (!(len > 1e-6f)) return fallback;
    const Vec3 f = direction / len;
    Vec3 right = glm::cross(kUp, f);
    if (glm::length(right) < 1e-6f) {
        // Straight up or down: keep the forward axis, pick any right.
        right = kRight;
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(f, right);
    glm::mat3 m(right, up, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat SlerpClamped(const Quat& from, const Quat& to, float t) { return glm::slerp(from, to, Clamp01(t)); }

float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters for a negative maxDelta, which would otherwise lead to a division by
    // zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

// The normal must have unit length.
Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction - 2.0f * glm::dot(direction, normal) * normal; }

Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : Vec3(0);
}

// Unlike SlerpClamped, t outside 0..1 extrapolates.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Shifts noise centred on 0 to centre on 0.5, and clamps any overshoot.
float PerlinNoise(float x, float y) { return Clamp01(glm::perlin(glm::vec2(x, y)) * 0.5f + 0.5f); }

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20, the short way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace twinhand
