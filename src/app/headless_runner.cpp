#include "app/headless_runner.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/autoplay_bot.h"
#include "app/level_observer.h"
#include "app/pointer_record.h"
#include "engine/core/stop_signal.h"
#include "engine/loop/game_loop.h"
#include "engine/storage/settings_store.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {
// Seconds of game time from one level line to the next, across scene reloads; longer is stuck.
constexpr double kLevelTimeLimit = 600;

// What a headless run does after each frame: a line per level until options.levels have ended,
// and the end of the run when it cannot go on.
class LevelLines final : public LoopHost {
public:
    LevelLines(World& world, const Options& options, const PointerReplay& replay, const PointerRecorder* recorder,
               const GameLoop& loop, Log& log)
        : world_(world),
          options_(options),
          replay_(replay),
          recorder_(recorder),
          loop_(loop),
          log_(log),
          observer_(world),
          reportedAt_(world.time.time) {}

    bool AfterStep() override {
        if (recorder_ && recorder_->Failed()) {
            std::fprintf(stderr, "twinhand: %s\n", recorder_->Error().c_str());
            return End(1);
        }
        if (observer_.AfterFrame()) {
            std::printf("%s\n", observer_.Line().c_str());
            std::fflush(stdout);
            if (++reported_ >= options_.levels) return End(0);
            reportedAt_ = world_.time.time;
        }
        if (!observer_.Fault().empty()) {
            log_.Error(observer_.Fault());
            return End(1);
        }
        if (world_.time.time - reportedAt_ > kLevelTimeLimit) {
            log_.Error("no level ended in " + std::to_string(static_cast<int>(kLevelTimeLimit)) +
                       " s of game time (is a menu waiting for a button the bot cannot see?)");
            return End(1);
        }
        // A replay that has run out of input ends the run a while (600 frames) after its last.
        const long long frame = loop_.Steps() - 1;
        return options_.replay.empty() || !replay_.Finished() ||
               frame <= static_cast<long long>(replay_.FrameCount()) + 600;
    }

    // The exit code once the run has ended; a run cut short by --frames or the end of a replay
    // first prints the line of the level in play.
    int Finish() {
        if (code_) return *code_;
        if (observer_.Flush()) std::printf("%s\n", observer_.Line().c_str());
        return 0;
    }

private:
    bool End(int code) {
        code_ = code;
        return false;
    }

    World& world_;
    const Options& options_;
    const PointerReplay& replay_;
    const PointerRecorder* recorder_;
    const GameLoop& loop_;
    Log& log_;
    LevelObserver observer_;
    int reported_ = 0;
    double reportedAt_;
    std::optional<int> code_;
};

// The frame loop: prints a line per level until options.levels have ended. Returns the exit code.
int PlayLevels(World& world, const Options& options, const PointerReplay& replay, const PointerRecorder* recorder,
               Log& log) {
    GameLoop loop(world, LoopPacing{LoopPacing::Kind::Fixed, options.fps, options.frames});
    LevelLines lines(world, options, replay, recorder, loop, log);
    loop.Run(lines);
    if (StopSignal()) return StopExitCode();
    return lines.Finish();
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
