#pragma once
// A world with every game service in its test form (settings in memory, recorded analytics,
// vibration and sound, real tweens, physics and animators) and every type registered, for
// gameplay tests. Build the scene in code; step the clock by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_services.h"
#include "app/type_catalog.h"
#include "engine/analytics/analytics.h"
#include "engine/animation/animators.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/content_library.h"
#include "engine/haptics/vibration.h"
#include "engine/physics/physics.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tweens.h"
#include "support/recording_services.h"
#include "support/recording_settings_store.h"
#include "support/test_world.h"

namespace twinhand::testing {

inline std::string ContentDir() {
    const char* env = std::getenv("TWINHAND_CONTENT");
    return env ? env : "content";
}

class GameWorld : public TestWorld {
public:
    // contentDir: where sounds, templates and animator controllers are read from.
    explicit GameWorld(const std::string& contentDir = ContentDir()) {
        RegisterAllTypes(types);
        World& w = Get();
        OutsideServices outside{std::make_unique<RecordingSettingsStore>(), std::make_unique<RecordingAnalytics>(),
                                std::make_unique<RecordingVibration>(),
                                std::make_unique<SilentAudio>(contentDir, w.time, log)};
        settings = static_cast<RecordingSettingsStore*>(outside.settings.get());
        analytics = static_cast<RecordingAnalytics*>(outside.analytics.get());
        vibration = static_cast<RecordingVibration*>(outside.vibration.get());
        audio = static_cast<SilentAudio*>(outside.audio.get());
        AddServices(w, log, std::move(outside));  // the game's own list and order
        physics = w.Find<Physics>();
        tweens = w.Find<Tweens>();
        animators = w.Find<Animators>();
        UseContentFolder(contentDir);
    }

    // Loads a content folder of the test's own as the world's scenes and templates.
    void LoadContent(const std::string& dir) {
        std::string error;
        library = ContentLibrary::Load(dir, types, error);
        if (!library) ADD_FAILURE() << error;
        Get().SetSceneSource(library.get());
    }

    // A new object with one component of type T (and the object, through the component).
    template <class T>
    T& Spawn(std::string name = "Object", Transform* parent = nullptr) {
        return Get().CreateObject(std::move(name), parent).AddComponent<T>();
    }

    std::unique_ptr<ContentLibrary> library;
    RecordingSettingsStore* settings = nullptr;
    RecordingAnalytics* analytics = nullptr;
    RecordingVibration* vibration = nullptr;
    SilentAudio* audio = nullptr;
    Physics* physics = nullptr;
    Tweens* tweens = nullptr;
    Animators* animators = nullptr;
};

}  // namespace twinhand::testing
