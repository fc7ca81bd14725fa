#pragma once
// A settings store in memory that records each save: the keys of every write saved alone, and of
// every group (SettingsChanges) saved at its end. Tests check which writes a player action saves
// together.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/settings_store.h"

namespace twinhand::testing {

class RecordingSettingsStore final : public SettingsStore {
public:
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) override {
        return values_.GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        values_.SetInt(key, value);
        Written(key);
    }
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) override {
        return values_.GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override {
        values_.SetFloat(key, value);
        Written(key);
    }
    void BeginChanges() override { ++open_; }
    void EndChanges() override {
        if (--open_ == 0) Save();
    }

    [[nodiscard]] bool Has(std::string_view key) const { return values_.Has(key); }
    // The keys of each save, in order ("Coins CurrentLevel" for a group of two).
    std::vector<std::string> saves;

private:
    void Written(std::string_view key) {
        pending_ += (pending_.empty() ? "" : " ") + std::string(key);
        if (open_ == 0) Save();
    }
    void Save() {
        if (!pending_.empty()) saves.push_back(pending_);
        pending_.clear();
    }
    MemorySettingsStore values_;
    int open_ = 0;
    std::string pending_;
};

}  // namespace twinhand::testing
