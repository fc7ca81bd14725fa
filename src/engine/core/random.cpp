/*
 * Each draw advances the two state words that Seed fills, so equal seeds repeat the same sequence.
 */
#include "engine/core/random.h"

namespace twinhand {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so the two words differ and cannot both be
    // zero, a state Next would never leave.
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

// xorshift128+
std::uint64_t Random::Next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow int: INT_MIN to INT_MAX gives a span of
    // 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace twinhand
