#pragma once
// Puts the game's services into a world, in the order their frame phases must run: physics,
// tweens, animators, the levels' looks, then (with a window or a screenshot) the renderer, added
// by the caller.
#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/analytics.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "engine/haptics/vibration.h"
#include "engine/storage/settings_store.h"

namespace twinhand {

struct ServiceOptions {
    std::string contentDir;
    std::string dataDir;               // settings.db and events.jsonl live here
    bool realDevices = false;          // SDL audio and haptics (a window run); silent and logged otherwise
    std::optional<int> startLevel;     // --level: the level shown until one is completed (level_choice.h)
    std::shared_ptr<ClipStore> clips;  // silent audio: clips shared with other worlds (null: its own)
    bool throwawayProgress = false;    // settings in memory only (the level check's runs keep nothing)
};

// Fails (false, with a reason naming the file) only when the data directory cannot be used.
bool AddGameServices(World& world, Log& log, const ServiceOptions& options, std::string& error);

// The services that reach outside the game (files and devices): the real ones in the program,
// in-memory and recording ones in tests.
struct OutsideServices {
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<AudioBackend> audio;
};

// The one list of the game's services, in the order their frame phases run: the outside ones,
// then physics, tweens, animators and the levels' looks. Used by the program and by the test world alike.
void AddServices(World& world, Log& log, OutsideServices outside);

}  // namespace twinhand
