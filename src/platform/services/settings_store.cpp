/*
 * Keeps settings in a map from key to a tagged value, where isInt tells which of the two number
 * members counts. A getter gives the default when the key is absent or was last set as the other
 * type.
 */
#include "platform/services/settings_store.h"

namespace twinhand {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->second.isInt ? it->second.i : defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = {true, value, 0}; }

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) {
    auto it = values_.find(std::string(key));
    return it != values_.end() && !it->second.isInt ? it->second.f : defaultValue;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = {false, 0, value}; }

}  // namespace twinhand
