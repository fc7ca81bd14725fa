/*
 * Converts between int and float only where the value stays exact, and keeps a store in memory by
 * that rule. An entry has the type of its last write; a getter of the other type converts it or
 * returns the default.
 */
#include "engine/storage/settings_store.h"

#include <cmath>
#include <cstdint>

namespace twinhand {

bool ExactInt(double value, int& out) {
    // The negated range test also refuses NaN, which fails both comparisons, and it guards the
    // cast below. 3.0 gives 3; 3.5 is refused.
    if (!(value >= INT32_MIN && value <= INT32_MAX) || std::trunc(value) != value) return false;
    out = static_cast<int>(value);
    return true;
}

bool ExactFloat(long long value, float& out) {
    // Every integer up to 2^24 has a float of its own; the game stores none larger as a float.
    constexpr long long kExactUpTo = 1LL << 24;
    // 16777216 passes; 16777217 is refused, as a float would round it to 16777216.
    if (value < -kExactUpTo || value > kExactUpTo) return false;
    out = static_cast<float>(value);
    return true;
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return defaultValue;
    int exact = defaultValue;
    return it->second.isInt ? it->second.i : ExactInt(it->second.f, exact) ? exact : defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = {true, value, 0}; }

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return defaultValue;
    float exact = defaultValue;
    return !it->second.isInt ? it->second.f : ExactFloat(it->second.i, exact) ? exact : defaultValue;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = {false, 0, value}; }

}  // namespace twinhand
