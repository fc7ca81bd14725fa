#pragma once
// A set of physics layers, bit i for layer i. Content: a number (the bits) or a list of layers.
#include <cstdint>

namespace twinhand {

struct LayerMask {
    std::uint32_t bits = 0;
    [[nodiscard]] bool Contains(int layer) const { return (bits >> layer) & 1u; }
};

}  // namespace twinhand
