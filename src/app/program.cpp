#include "app/program.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/build_info.h"
#include "app/content_reload.h"
#include "app/game_services.h"
#include "app/level_choice.h"
#include "app/options.h"
#include "app/pointer_record.h"
#include "app/type_catalog.h"
#include "app/window_runner.h"
#include "engine/content/component_table.h"
#include "engine/content/content_library.h"
#include "engine/content/content_schema.h"
#include "engine/core/log.h"
#include "engine/core/stop_signal.h"
#include "engine/loop/main_loop.h"
#include "engine/storage/content_dir.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings_store.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {
// A replay plays the run it was recorded from: it brings that run's seed and frame rate (checked
// here, before anything is opened). A flag given against them is an error, not a silent divergence.
bool AdoptRecording(Options& options, std::string& error) {
    PointerReplay recording;
    if (!recording.Load(options.replay, error)) return false;
    const RecordingHeader& header = recording.Header();
    if (options.seedGiven && options.seed != header.seed) {
        error = options.replay + ": recorded with --seed " + std::to_string(header.seed) + ", not " +
                std::to_string(options.seed) + "; leave --seed out to use the recorded one";
        return false;
    }
    const bool fixedRate = !options.headless;  // the window and screenshots step at 60 Hz
    if ((options.fpsGiven || fixedRate) && options.fps != header.fps) {
        error = options.replay + ": recorded at --fps " + std::to_string(header.fps) + ", not " +
                std::to_string(options.fps) +
                (fixedRate ? "; only --headless replays a rate other than 60"
                           : "; leave --fps out to use the recorded one");
        return false;
    }
    options.seed = header.seed;
    options.fps = header.fps;
    options.replayLevel = header.level;
    return true;
}

// A failed content load's faults, one line each, naming the file under the content folder.
void PrintLoadFaults(const std::string& contentDir, const std::string& faults) {
    size_t start = 0;
    while (start <= faults.size()) {
        size_t end = faults.find('\n', start);
        if (end == std::string::npos) end = faults.size();
        const std::string line = faults.substr(start, end - start);
        const bool tally = line.rfind("... ", 0) == 0;  // "... and N more faults"
        std::fprintf(stderr, "twinhand: %s%s\n", tally ? "" : (contentDir + "/").c_str(), line.c_str());
        start = end + 1;
    }
}

// Everything a run uses, in the order it is made (and unmade in reverse). It lives on the heap:
// in the browser the page keeps calling the frames after RunProgram has left, so nothing the
// frames use may live in RunProgram's stack frame.
struct Session {
    Options options;
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
    Log log;
    std::optional<StderrSink> stderrSink;
    std::unique_ptr<Window> window;               // before the world: the renderer needs its context
    std::unique_ptr<TemporaryDirectory> scratch;  // a screenshot's progress; removed after the world
    std::optional<World> world;
    std::optional<FileSink> logFile;
    std::unique_ptr<ContentReload> reload;  // the window's reload key and --watch-content

    ~Session() {
        world.reset();  // first, while the log still reaches its sinks: the store names what it could not save
        if (logFile) log.Detach(&*logFile);
        if (stderrSink) log.Detach(&*stderrSink);
    }
};

// A mode this build left out (ProgramModes): said, exit code 2.
int LeftOut(const char* what) {
    std::fprintf(stderr, "twinhand: this build cannot %s; use the desktop or command-line game\n", what);
    return 2;
}
}  // namespace

int PrintContentTypes(const TypeRegistry& types, const Options& options) {
    if (options.contentSchema)
        std::printf("%s\n", ContentSchema(types, BuildVersion()).dump(1).c_str());
    else
        std::fputs(ComponentTable(types).c_str(), stdout);
    return 0;
}

int RunProgram(int argc, char** argv, const ProgramModes& modes) {
    CatchStopSignals();
    auto session = std::make_unique<Session>();
    Session& s = *session;
    Options& options = s.options;
    if (const int code = modes.parse(argc, argv, options); code >= 0) return code;
    std::string error;
    if (!options.replay.empty() && !AdoptRecording(options, error)) {
        std::fprintf(stderr, "twinhand: %s\n", error.c_str());
        return 2;
    }

    RegisterAllTypes(s.types);
    if (options.contentSchema || options.listComponents)
        return modes.printTypes ? modes.printTypes(s.types, options) : LeftOut("describe the content's types");
    if (!options.contentGiven && !HoldsContent(options.content)) {
        std::string looked;
        for (const std::string& dir : ContentDirCandidates()) looked += (looked.empty() ? "" : ", ") + dir;
        std::fprintf(stderr, "twinhand: no content found (looked in %s); pass --content DIR\n", looked.c_str());
        return 2;
    }
    s.content = ContentLibrary::Load(options.content, s.types, error);
    if (!s.content) {
        PrintLoadFaults(options.content, error);
        return 2;
    }

    if (options.checkLevels)
        return modes.checkLevels ? modes.checkLevels(s.types, *s.content, options) : LeftOut("check the levels");
    if (!options.screenshot.empty() && !modes.screenshot) return LeftOut("take screenshots");
    if (options.headless && !modes.headless) return LeftOut("play headless");

    s.stderrSink.emplace(options.headless ? LogLevel::Warning : LogLevel::Info);
    s.log.Attach(&*s.stderrSink);
    if (!options.headless) {
        // With no display SDL falls back to its offscreen driver: the game would run unseen and
        // never end. A run bounded by --frames may go on (it ends by itself).
        const bool unbounded = options.screenshot.empty() && options.frames == 0;
        const auto noDisplay = [] {
            std::fprintf(stderr,
                         "twinhand: no display to show the game on; play without one with --headless, or take a "
                         "picture with --screenshot FILE --at SECONDS\n");
            return 2;
        };
        if (unbounded && !Window::DisplayAvailable()) return noDisplay();
        s.window = OpenGameWindow(options);
        if (!s.window) return 2;
        if (unbounded && !s.window->OnDisplay()) return noDisplay();
    }
    if (options.temporaryDataDir) {
        s.scratch = std::make_unique<TemporaryDirectory>();
        if (s.scratch->Path().empty()) {
            std::fprintf(
                stderr,
                "twinhand: cannot make a temporary folder for the screenshot's progress; pass --data-dir DIR\n");
            return 2;
        }
        options.dataDir = s.scratch->Path();
        s.log.Info("screenshot: progress is kept in " + options.dataDir +
                   " for this run only; your own save is not touched");
    }
    World& world = s.world.emplace(s.types, s.log, options.seed);
    world.SetSceneSource(s.content.get());
    ServiceOptions services{options.content, options.dataDir, !options.headless && options.screenshot.empty()};
    if (!options.level.empty()) {
        services.startLevel = ResolveLevel(*s.content, options.level, error);
        if (!services.startLevel) {
            std::fprintf(stderr, "twinhand: %s\n", error.c_str());
            return 2;
        }
    }
    if (!AddGameServices(world, s.log, services, error)) {
        std::fprintf(stderr, "twinhand: %s\n", error.c_str());
        return 2;
    }
    // A replay plays the same game only from the progress it was recorded on.
    if (const int stored = world.Get<SettingsStore>().GetInt(stored_keys::kCurrentLevel, 0);
        options.replayLevel >= 0 && stored != options.replayLevel) {
        std::fprintf(stderr,
                     "twinhand: %s: recorded from stored level %lld, but %s is at level %d; replay it with a fresh "
                     "--data-dir\n",
                     options.replay.c_str(), options.replayLevel, options.dataDir.c_str(), stored);
        return 2;
    }
    // Years of play must not grow the log without end: 1 MiB (and the one before as .1), or the
    // platform's own limit where it has a tighter one.
    constexpr long kLogFileBytes = 1L << 20;
    const long platformLimit = GrowingFileLimit();
    s.logFile.emplace(options.dataDir + "/twinhand.log", platformLimit > 0 ? platformLimit : kLogFileBytes);
    if (s.logFile->IsOpen()) s.log.Attach(&*s.logFile);

    int code = 0;
    if (!options.screenshot.empty())
        code = modes.screenshot(world, *s.window, options, s.log);
    else if (options.headless)
        code = modes.headless(world, options, s.log);
    else {
        s.reload = std::make_unique<ContentReload>(world, s.types, s.content);
        // In the browser the window's loop unwinds this call and the frames go on using the
        // session: the page keeps it.
        if (!MainLoopMayBlock()) static_cast<void>(session.release());
        code = RunWindow(world, *s.window, options, s.reload.get());
    }
    if (StopSignal()) {
        s.log.Info("stopped by signal " + std::to_string(StopSignal()));
        code = StopExitCode();
    }
    return code;
}

}  // namespace twinhand
