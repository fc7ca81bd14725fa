/*
 * Maps a progress t to an eased value, one closed formula per Ease. EaseInside picks the formula
 * in a switch, built on the small helpers above it; Evaluate, the way in from outside
 * tween_detail, passes its arguments to EaseAt. Nothing here keeps state.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/tween/ease_curves.h"

namespace twinhand {
namespace tween_detail {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of the back eases
// The in-out form halves the curve's height, so the larger constant keeps the overshoot near 0.1,
// as with kBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;  // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f;

inline float Pow2(float x) { return std::exp2(x); }

// Four parabolas of equal curvature, each moved to its own centre and lifted so that neighbours
// meet at 1: at t = 1/d the first gives n/(d*d) = 1, the second 0.25 + 0.75.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first turned about (0.5, 0.5): InQuad at t = 0.75 gives 1 - 0.25 / 2 =
// 0.875.
inline float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

inline float InQuad(float t) { return t * t; }
inline float InCubic(float t) { return t * t * t; }
inline float InQuart(float t) { return t * t * t * t; }

}  // namespace

// Neither clamps t nor pins the ends: InExpo at 0 gives 2^-10, not 0.
float EaseInside(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return 1 - InQuad(1 - t);
        case Ease::InOutQuad: return InOut(t, InQuad);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return 1 - InCubic(1 - t);
        case Ease::InOutCubic: return InOut(t, InCubic);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return 1 - InQuart(1 - t);
        case Ease::InOutQuart: return InOut(t, InQuart);
        case Ease::InExpo: return Pow2(10 * t - 10);
        case Ease::OutExpo: return 1 - Pow2(-10 * t);
        case Ease::InOutExpo: return t < 0.5f ? Pow2(20 * t - 10) / 2 : (2 - Pow2(10 - 20 * t)) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2 * t;
            return t < 0.5f ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                            : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
        }
        // The 10.75 phase makes the sine -1 at t = 1, so the curve ends at 1.
        case Ease::InElastic: return -Pow2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
        case Ease::OutElastic: return Pow2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(Pow2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : Pow2(10 - 20 * t) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no case, which then eases linearly.
    return t;
}

}  // namespace tween_detail

float Evaluate(Ease ease, float t) { return tween_detail::EaseAt(ease, t); }

}  // namespace twinhand
