#include "app/headless_runner.h"

#include <cstdio>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/level_observer.h"
#include "app/pointer_record.h"
#include "engine/core/stop_signal.h"
#include "engine/storage/settings_store.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {
// Seconds of game time from one level line to the next, across scene reloads; longer is stuck.
constexpr double kLevelTimeLimit = 600;

// The frame loop: prints a line per level until options.levels have ended. Returns the exit code.
int PlayLevels(World& world, const Options& options, const PointerReplay& replay, const PointerRecorder* recorder,
               Log& log) {
    LevelObserver observer(world);
    const float dt = 1.0f / static_cast<float>(options.fps);
    int reported = 0;
    double reportedAt = world.time.time;
    for (long long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (StopSignal()) return StopExitCode();
        world.Frame(dt);
        if (recorder && recorder->Failed()) {
            std::fprintf(stderr, "twinhand: %s\n", recorder->Error().c_str());
            return 1;
        }
        if (observer.AfterFrame()) {
            std::printf("%s\n", observer.Line().c_str());
            std::fflush(stdout);
            if (++reported >= options.levels) return 0;
            reportedAt = world.time.time;
        }
        if (!observer.Fault().empty()) {
            log.Error(observer.Fault());
            return 1;
        }
        if (world.time.time - reportedAt > kLevelTimeLimit) {
            log.Error("no level ended in " + std::to_string(static_cast<int>(kLevelTimeLimit)) +
                      " s of game time (is a menu waiting for a button the bot cannot see?)");
            return 1;
        }
        if (!options.replay.empty() && replay.Finished() && frame > static_cast<long long>(replay.FrameCount()) + 600)
            break;
    }
    if (observer.Flush()) std::printf("%s\n", observer.Line().c_str());
    return 0;
}
}  // namespace

int RunHeadless(World& world, const Options& options, Log& log) {
    AutoplayBot bot(world, options.bot, options.seed);
    PointerReplay replay;
    std::string error;
    if (!options.replay.empty() && !replay.Load(options.replay, error)) {
        std::fprintf(stderr, "twinhand: %s\n", error.c_str());
        return 2;
    }
    PointerSource* source = options.replay.empty() ? static_cast<PointerSource*>(&bot) : &replay;
    std::unique_ptr<PointerRecorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<PointerRecorder>(
            *source, options.record,
            RecordingHeader{options.seed, options.fps,
                            world.Get<SettingsStore>().GetInt(stored_keys::kCurrentLevel, 0)});
        if (!recorder->IsOpen()) {
            std::fprintf(
                stderr,
                "twinhand: %s: cannot be written (missing folder or no permission); choose another --record FILE\n",
                options.record.c_str());
            return 2;
        }
        source = recorder.get();
    }
    world.SetPointerSource(source);
    if (!world.LoadSceneNow(0)) return 2;
    const int code = PlayLevels(world, options, replay, recorder.get(), log);
    // However the run ended, what was played is a complete recording once its end line is written.
    if (recorder && !recorder->Finish() && code == 0) {
        std::fprintf(stderr, "twinhand: %s\n", recorder->Error().c_str());
        return 1;
    }
    return code;
}

}  // namespace twinhand
