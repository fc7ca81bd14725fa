#pragma once
// Seeded uniform random numbers. Range(int, int) excludes the maximum; Range(float, float)
// includes both ends.
#include <cstdint>

namespace twinhand {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // min <= r < max; returns min when max <= min.
    [[nodiscard]] int Range(int min, int max);
    // min <= r <= max (either order).
    [[nodiscard]] float Range(float min, float max);
    // 0 <= r <= 1.
    [[nodiscard]] float Value();

private:
    std::uint64_t Next();
    std::uint64_t state_[2]{};
};

}  // namespace twinhand
