#include "app/level_check.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/game_services.h"
#include "app/level_check_report.h"
#include "app/level_observer.h"
#include "app/level_usage.h"
#include "app/level_warnings.h"
#include "app/type_catalog.h"
#include "engine/core/log.h"
#include "engine/core/stop_signal.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "game/flow/game_manager.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {
constexpr double kLevelTimeLimit = 600;  // seconds of game time for one play; longer is stuck

// A fresh, empty data directory under the system's temporary folder, removed with everything in
// it when this goes.
class ScratchDir {
public:
    ScratchDir() = default;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    bool Make(std::string& error) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) {
            error = "no temporary folder (" + ec.message() + "); set TMPDIR to a writable folder";
            return false;
        }
        static std::mt19937_64 names{std::random_device{}()};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate = base / ("twinhand-check-" + std::to_string(names() % 1000000000));
            if (std::filesystem::create_directory(candidate, ec)) {
                path_ = candidate.string();
                return true;
            }
            if (ec) break;
        }
        error = base.string() + ": cannot make a temporary data directory there" +
                (ec ? " (" + ec.message() + ")" : "") + "; set TMPDIR to a writable folder";
        return false;
    }
    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Counts a run's warnings and errors and keeps the first, so the level's line can show them.
class WarningTally final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        if (level != LogLevel::Warning && level != LogLevel::Error) return;
        if (count_++ == 0) first_ = text;
    }
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] const std::string& First() const { return first_; }

private:
    int count_ = 0;
    std::string first_;
};

struct CheckSetup {
    const TypeRegistry& types;
    const TypeRegistry& engineTypes;
    const ContentLibrary& content;
    const Options& options;
    std::shared_ptr<ClipStore> clips;  // every run's sounds, loaded once
};

// The level the game scene shows, and how many levels it has.
const GameObject* ActiveLevel(int& levelCount) {
    levelCount = 0;
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm) return nullptr;
    levelCount = static_cast<int>(gm->levels.size());
    for (const Weak<GameObject>& level : gm->levels)
        if (const GameObject* o = level.Get(); o && o->ActiveSelf()) return o;
    return nullptr;
}

// What the bot's run of a level warns about (level_warnings.h): the level's own warnings, and
// (when given) those of the game scene, which every level's scene shares.
struct RunWatch {
    std::vector<std::string>* levelWarnings = nullptr;
    std::vector<std::string>* sceneWarnings = nullptr;
};

// Plays level `index` once with the given bot, from fresh progress. Fills usage (when given),
// the warnings watch asks for and levelCount from the loaded scene. False with a reason when it
// cannot be played at all.
bool PlayLevel(const CheckSetup& setup, int index, BotKind kind, LevelPlay& play, LevelUsage* usage, int& levelCount,
               std::string& error, const RunWatch& watch = {}) {
    ScratchDir dir;  // outlives the world, whose settings store and event log are files in it
    if (!dir.Make(error)) return false;
    WarningTally tally;
    Log log;
    log.Attach(&tally);
    World world(setup.types, log, setup.options.seed);
    world.SetSceneSource(&setup.content);
    ServiceOptions services{setup.options.content, dir.Path(), false};
    services.clips = setup.clips;
    services.throwawayProgress = true;  // fresh progress each run, nothing to keep
    if (!AddGameServices(world, log, services, error)) return false;
    world.Get<SettingsStore>().SetInt(stored_keys::kCurrentLevel, index);
    AutoplayBot bot(world, kind, setup.options.seed);
    world.SetPointerSource(&bot);
    if (!world.LoadSceneNow(0)) {
        error = "the game scene (build index 0) did not load: " + tally.First();
        return false;
    }
    LevelObserver observer(world);
    RunWarnings runWarnings;
    const float dt = 1.0f / static_cast<float>(setup.options.fps);
    for (long long frame = 0;; ++frame) {
        world.Frame(dt);
        if (frame == 0) {  // the game manager picks the level in the scene's first frame
            const GameObject* level = ActiveLevel(levelCount);
            if (!level) {
                error = "the game scene shows no level: GameManager.levels is empty or names no object";
                return false;
            }
            if (usage) *usage = SurveyLevel(*level, setup.engineTypes);
            if (watch.levelWarnings) *watch.levelWarnings = PlacementWarnings(*level);
            if (watch.sceneWarnings) *watch.sceneWarnings = SceneWarnings(world);
        }
        if (watch.levelWarnings) runWarnings.AfterFrame(world);
        // The report comes with the scene load after the level's end panel; the result is kept
        // up to then, since a fail after the finishing line (or the reverse) changes it.
        if (observer.AfterFrame()) {
            play.ended = true;
            break;
        }
        if (!observer.Fault().empty()) {  // ended before it started: the level cannot be played
            log.Error(observer.Fault());
            break;
        }
        if (world.time.time > kLevelTimeLimit || StopSignal()) {
            play.ended = observer.Flush();
            break;
        }
    }
    if (play.ended || observer.Flush()) play.report = observer.Report();
    // A run that never ended shows how long it was let run.
    play.seconds = play.ended ? static_cast<double>(play.report.frames) / setup.options.fps : world.time.time;
    if (watch.levelWarnings) {
        const bool rush = usage && usage->rushToFinish;
        for (std::string& w : runWarnings.Warnings(rush)) watch.levelWarnings->push_back(std::move(w));
    }
    play.warnings = tally.Count();
    play.firstWarning = tally.First();
    log.Detach(&tally);
    return true;
}
}  // namespace

int RunLevelCheck(const TypeRegistry& types, const ContentLibrary& content, const Options& options) {
    TypeRegistry engineTypes;
    RegisterEngineTypes(engineTypes);
    const CheckSetup setup{types, engineTypes, content, options, std::make_shared<ClipStore>(options.content)};
    const auto began = std::chrono::steady_clock::now();
    std::printf("level check of %s: every level played headless by the bot, the thumb bot and the idle player\n\n",
                options.content.c_str());
    std::vector<LevelResult> results;
    std::vector<std::string> sceneWarnings;
    int levelCount = 1;
    for (int index = 0; index < levelCount; ++index) {
        LevelResult r;
        r.index = index;
        std::string error;
        const RunWatch watch{&r.warnings, index == 0 ? &sceneWarnings : nullptr};
        if (!PlayLevel(setup, index, BotKind::Auto, r.bot, &r.usage, levelCount, error, watch) ||
            !PlayLevel(setup, index, BotKind::Thumb, r.thumb, nullptr, levelCount, error) ||
            !PlayLevel(setup, index, BotKind::Idle, r.idle, nullptr, levelCount, error)) {
            std::fprintf(stderr, "twinhand: --check-levels: level %d: %s\n", index, error.c_str());
            return 2;
        }
        if (StopSignal()) return StopExitCode();  // the scratch directories are gone already
        std::printf("%s\n", LevelLine(r).c_str());
        std::fflush(stdout);
        results.push_back(std::move(r));
    }
    PrintUsageTable(stdout, results);
    PrintSceneWarnings(stdout, sceneWarnings);
    PrintSummary(stdout, results, sceneWarnings.size());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("(%.1f s)\n", wall);
    for (const LevelResult& r : results)
        if (!Passes(r)) return 1;
    return 0;
}

}  // namespace twinhand
