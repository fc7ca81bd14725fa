#pragma once
// A world with every game service in its test form (settings in memory, recorded analytics,
// vibration and sound, real tweens, physics and animators) and every type registered, for
// gameplay tests. Build the scene in code; step the clock by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/type_catalog.h"
#include "platform/content/content_library.h"
#include "platform/physics/physics.h"
#include "platform/services/analytics.h"
#include "platform/services/animators.h"
#include "platform/services/audio_backend.h"
#include "platform/services/settings_store.h"
#include "platform/services/vibration.h"
#include "platform/tween/tweens.h"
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
        settings = &w.Add<SettingsStore>(std::make_unique<MemorySettingsStore>());
        analytics = static_cast<RecordingAnalytics*>(&w.Add<Analytics>(std::make_unique<RecordingAnalytics>()));
        vibration = static_cast<RecordingVibration*>(&w.Add<Vibration>(std::make_unique<RecordingVibration>()));
        audio = static_cast<SilentAudio*>(
            &w.Add<AudioBackend>(std::make_unique<SilentAudio>(contentDir, w.time, log)));
        physics = &w.Add<Physics>(std::make_unique<Physics>(w));
        tweens = &w.Add<Tweens>(std::make_unique<Tweens>(log));
        animators = &w.Add<Animators>(std::make_unique<Animators>(log));
        UseContentFolder(contentDir);
    }

    // Loads a content folder of the test's own as the world's scenes and templates.
    void LoadContent(const std::string& dir) {
        std::string error;
        library = ContentLibrary::Load(dir, types, error);
        if (!library) ADD_FAILURE() << error;
        Get().SetContent(library.get());
    }

    // A new object with one component of type T (and the object, through the component).
    template <class T>
    T& Spawn(std::string name = "Object", Transform* parent = nullptr) {
        return Get().CreateObject(std::move(name), parent).AddComponent<T>();
    }

    std::unique_ptr<ContentLibrary> library;
    SettingsStore* settings = nullptr;
    RecordingAnalytics* analytics = nullptr;
    RecordingVibration* vibration = nullptr;
    SilentAudio* audio = nullptr;
    Physics* physics = nullptr;
    Tweens* tweens = nullptr;
    Animators* animators = nullptr;
};

}  // namespace twinhand::testing
