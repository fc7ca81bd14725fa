/*
 * Turns the text given for a level into an index and lets the game start there while the stored
 * level stays as it is. ResolveLevel reads the level names straight from the first scene's
 * blueprint, so it needs no running world. ChosenLevelStore then wraps the real store and answers
 * for one integer key itself until the game writes that key.
 */
#include "app/level_choice.h"

#include <cctype>

#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {
std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The names of the level objects GameManager.levels lists in the first scene, in play order.
std::vector<std::string> LevelNames(const ContentLibrary& content) {
    std::vector<std::string> names;
    const Blueprint* scene = content.Scene(0);
    if (!scene) return names;
    for (const BlueprintNode& root : scene->roots)
        for (const BlueprintComponent& c : root.components) {
            if (c.type->name != "GameManager" || !c.fields.contains("levels") || !c.fields["levels"].is_array())
                continue;
            for (const Json& ref : c.fields["levels"]) {
                const BlueprintNode* level =
                    ref.is_string() ? scene->FindNode(c.ScopeOf("levels", root.scope), ref.get<std::string>(), nullptr)
                                    : nullptr;
                // A reference that does not resolve still takes its place as an empty name;
                // skipping it would shift the index of the levels after it.
                names.push_back(level ? level->name : "");
            }
            return names;
        }
    return names;
}
}  // namespace

std::optional<int> ResolveLevel(const ContentLibrary& content, const std::string& text, std::string& error) {
    const std::vector<std::string> names = LevelNames(content);
    const int count = static_cast<int>(names.size());
    // At most nine digits get through, so stoi cannot overflow a 32-bit int. Such text is taken as
    // an index and is not tried as a name.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10) {
        const int index = std::stoi(text);
        if (index < count) return index;
        error = "--level " + text + ": the game has levels 0 to " + std::to_string(count - 1);
        return std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        // In "Level 1: Warm-up" the colon is at 7, so the short name starts at 9: "Warm-up". The
        // first match in play order wins.
        const size_t colon = name.find(": ");
        const std::string shortName = colon == std::string::npos ? name : name.substr(colon + 2);
        if (name == text || Lower(name) == Lower(text) || Lower(shortName) == Lower(text)) return i;
    }
    error = "--level '" + text + "': no level of that name; give an index 0 to " + std::to_string(count - 1) +
            " or a name such as '" + (names.empty() ? std::string("Level 1: Warm-up") : names.front()) + "'";
    return std::nullopt;
}

ChosenLevelStore::ChosenLevelStore(std::unique_ptr<SettingsStore> stored, int level)
    : stored_(std::move(stored)), chosen_(level) {}

int ChosenLevelStore::GetInt(std::string_view key, int defaultValue) {
    if (chosen_ && key == stored_keys::kCurrentLevel) return *chosen_;
    return stored_->GetInt(key, defaultValue);
}

// With 7 stored and 3 chosen, GetInt gives 3; once the game has written 4, it gives 4. Without the
// reset the game would go on seeing 3.
void ChosenLevelStore::SetInt(std::string_view key, int value) {
    if (key == stored_keys::kCurrentLevel) chosen_.reset();
    stored_->SetInt(key, value);
}

float ChosenLevelStore::GetFloat(std::string_view key, float defaultValue) {
    return stored_->GetFloat(key, defaultValue);
}

void ChosenLevelStore::SetFloat(std::string_view key, float value) { stored_->SetFloat(key, value); }

}  // namespace twinhand
