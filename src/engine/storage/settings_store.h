#pragma once
// The settings store: a persistent key/value store of 32-bit integers and floats, read with a
// default. A written value is visible to the next read at once and, for a persistent store, after
// a restart. Reads and writes never report errors to the game. A value of the other type is read
// when it converts exactly (an int as a float, a float holding a whole number as an int).
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/service.h"

namespace twinhand {

// Exact readings of a value of the other type; false when it has none.
[[nodiscard]] bool ExactInt(double value, int& out);
[[nodiscard]] bool ExactFloat(long long value, float& out);

class SettingsStore : public Service {
public:
    // The stored value, or defaultValue when the key is absent or its value cannot be read
    // exactly as this type.
    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    // The writes between BeginChanges and the matching EndChanges are saved together or not at
    // all: the writes of one player action (a level's reward with the level, a purchase's price
    // with the upgrade), so a crash never keeps half of it. Pairs nest; reads see every write at
    // once, as always. Use SettingsChanges rather than calling these directly.
    virtual void BeginChanges() {}
    virtual void EndChanges() {}
};

// Groups the store's writes while it lives (see BeginChanges).
class SettingsChanges {
public:
    explicit SettingsChanges(SettingsStore& store) : store_(store) { store_.BeginChanges(); }
    ~SettingsChanges() { store_.EndChanges(); }
    SettingsChanges(const SettingsChanges&) = delete;
    SettingsChanges& operator=(const SettingsChanges&) = delete;

private:
    SettingsStore& store_;
};

// Keeps values for the life of the object: tests, and the fallback when no file can be used.
class MemorySettingsStore final : public SettingsStore {
public:
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;

    [[nodiscard]] bool Has(std::string_view key) const { return values_.count(std::string(key)) > 0; }

private:
    struct Value {
        bool isInt;
        int i;
        float f;
    };
    std::unordered_map<std::string, Value> values_;
};

}  // namespace twinhand
