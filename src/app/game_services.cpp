/*
 * Builds the services a run needs and hands them to the world. AddGameServices checks the data
 * directory and takes its lock, then picks settings, analytics, vibration and audio by the options
 * and passes them to AddServices, which adds the game's own services after them. An unusable
 * directory, lock or events file ends the setup with false, while a missing sound device is only
 * logged and replaced by silence.
 */
#include "app/game_services.h"

#include <cstdio>
#include <memory>

#include "app/build_info.h"
#include "app/event_context.h"
#include "app/level_choice.h"
#include "engine/analytics/analytics.h"
#include "engine/animation/animators.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/haptics/vibration.h"
#include "engine/physics/physics.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/data_dir_lock.h"
#include "engine/storage/sqlite_settings_store.h"
#include "engine/tween/tweens.h"
#include "game/scenery/level_theme.h"

namespace twinhand {

namespace {
// A directory we can create files in (an unwritable one would lose the player's progress).
bool CheckWritable(const std::string& dir, std::string& error) {
    if (!EnsureDirectory(dir, error)) {
        error += "; choose a writable data directory with --data-dir DIR";
        return false;
    }
    // An existing directory may still refuse new files, so creating one is the test; the probe is
    // removed again on success.
    const std::string probe = dir + "/.twinhand-write-check";
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) {
        error = dir + ": the data directory is not writable; fix its permissions or pass --data-dir DIR";
        return false;
    }
    std::fclose(f);
    std::remove(probe.c_str());
    return true;
}
}  // namespace

bool AddGameServices(World& world, Log& log, const ServiceOptions& options, std::string& error) {
    if (!CheckWritable(options.dataDir, error)) return false;
    // First in, last out: the lock is held until every other service has let go of the files.
    auto lock = DataDirLock::Acquire(options.dataDir, error);
    if (!lock) return false;
    world.Add<DataDirLock>(std::move(lock));
    OutsideServices outside;
    if (options.throwawayProgress)
        outside.settings = std::make_unique<MemorySettingsStore>();
    else
        outside.settings = OpenSettingsStore(options.dataDir, log);
    // Wraps whichever store was picked above, so a chosen level works with stored and throwaway
    // progress alike.
    if (options.startLevel)
        outside.settings = std::make_unique<ChosenLevelStore>(std::move(outside.settings), *options.startLevel);
    auto analytics = std::make_unique<JsonLinesAnalytics>(options.dataDir + "/events.jsonl", log, GrowingFileLimit());
    if (!analytics->IsOpen()) {
        error = options.dataDir + "/events.jsonl: cannot be opened for writing (" + analytics->OpenError() +
                "); fix its permissions or pass --data-dir DIR";
        return false;
    }
    // The callback keeps a reference to the world, so it must not be called after the world is
    // gone. The settings store is not in the world yet; LevelEventContext checks for that and
    // leaves coins and level at their defaults.
    analytics->StartSession(BuildVersion(), BuildPlatform(), [&world] { return LevelEventContext(world); });
    outside.analytics = std::move(analytics);
    outside.vibration = OpenDeviceVibration(log);
    if (options.realDevices) {
        std::string audioError;
        if (auto mixer = SdlMixerAudio::Open(options.contentDir, log, audioError)) {
            outside.audio = std::move(mixer);
        } else {
            log.Info("no sound device (" + audioError + "); playing silently");
        }
    }
    // Reached without realDevices and also when the mixer did not open, so audio is set either
    // way. Clips passed in are shared; a null pointer gets a store of its own.
    if (!outside.audio)
        outside.audio = std::make_unique<SilentAudio>(
            options.clips ? options.clips : std::make_shared<ClipStore>(options.contentDir), world.time, log);
    AddServices(world, log, std::move(outside));
    return true;
}

void AddServices(World& world, Log& log, OutsideServices outside) {
    world.Add<SettingsStore>(std::move(outside.settings));
    world.Add<Analytics>(std::move(outside.analytics));
    world.Add<Vibration>(std::move(outside.vibration));
    world.Add<AudioBackend>(std::move(outside.audio));
    world.Add<Physics>(std::make_unique<Physics>(world));
    world.Add<Tweens>(std::make_unique<Tweens>(log));
    world.Add<Animators>(std::make_unique<Animators>(log));
    world.Add<SceneLookSource>(std::make_unique<LevelLooks>(world));  // what the renderer asks for the sky
}

}  // namespace twinhand
