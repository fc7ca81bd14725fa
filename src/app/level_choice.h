#pragma once
// --level N: start at a chosen level of GameManager.levels without touching the stored level.
// The store the game plays on shows the chosen level as "CurrentLevel" until the game writes that
// key, which it does when the level is completed (the next level then follows the chosen one); a
// level failed, retried or left keeps the stored level as it was.
#include <memory>
#include <optional>
#include <string>

#include "engine/content/content_library.h"
#include "engine/storage/settings_store.h"

namespace twinhand {

// The index in the game scene's GameManager.levels of text: an index, or a level object's name
// (exactly, or letter case aside, the part after "Level N: "). nullopt with a reason naming the
// levels there are when it is none of them.
[[nodiscard]] std::optional<int> ResolveLevel(const ContentLibrary& content, const std::string& text,
                                              std::string& error);

class ChosenLevelStore final : public SettingsStore {
public:
    ChosenLevelStore(std::unique_ptr<SettingsStore> stored, int level);

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    void BeginChanges() override { stored_->BeginChanges(); }
    void EndChanges() override { stored_->EndChanges(); }

private:
    std::unique_ptr<SettingsStore> stored_;
    std::optional<int> chosen_;  // until the game writes the level
};

}  // namespace twinhand
