#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <map>

#include "platform/services/data_dir.h"

namespace twinhand {

namespace {
std::string DefaultContentDir() {
    if (const char* env = std::getenv("TWINHAND_CONTENT")) return env;
    return std::string(TWINHAND_SOURCE_DIR) + "/content";
}
}  // namespace

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Twinhand: a one-finger 3D arcade shooter. Slide to steer the gun hand; the gun fires by itself."};
    o.content = DefaultContentDir();
    o.dataDir = DefaultDataDir();
    app.add_flag("--headless", o.headless, "play without a window at a fixed frame step, as fast as the CPU allows");
    app.add_option("--frames", o.frames, "stop after this many frames (0: no limit)")->check(CLI::NonNegativeNumber);
    app.add_option("--levels", o.levels, "headless: levels to play before exiting")->check(CLI::PositiveNumber);
    app.add_option("--fps", o.fps, "headless: frames per second of game time")->check(CLI::Range(10, 1000));
    const std::map<std::string, BotKind> bots{{"auto", BotKind::Auto}, {"idle", BotKind::Idle}};
    app.add_option("--bot", o.bot, "headless: auto (plays to win) or idle (never steers)")
        ->transform(CLI::CheckedTransformer(bots, CLI::ignore_case));
    app.add_option("--content", o.content, "the content folder (scenes, templates, sounds, sprites, fonts)");
    app.add_option("--data-dir", o.dataDir, "where settings.db, events.jsonl and twinhand.log are kept");
    app.add_option("--seed", o.seed, "seed of the game's random numbers");
    app.add_option("--record", o.record, "write the pointer of every frame to this file");
    app.add_option("--replay", o.replay, "play back a recorded pointer file instead of the bot")->check(CLI::ExistingFile);
    auto* shot = app.add_option("--screenshot", o.screenshot, "render offscreen and write the frame at --at as PNG");
    app.add_option("--at", o.at, "game time in seconds of the --screenshot frame")->check(CLI::NonNegativeNumber)->needs(shot);
    app.add_flag("--stats", o.stats, "print frame-time percentiles at exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "twinhand: %s (see --help)\n", e.what());
        return 2;
    }
    return -1;
}

}  // namespace twinhand
