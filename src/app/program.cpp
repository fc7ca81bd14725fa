#include "app/program.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "app/type_catalog.h"
#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace twinhand {

namespace {

struct Options {
    bool headless = false;
    long long frames = 0;
    std::string content;
    std::string dataDir;
    unsigned long long seed = 1;
};

std::string DefaultContentDir() {
    if (const char* env = std::getenv("TWINHAND_CONTENT")) return env;
    return std::string(TWINHAND_SOURCE_DIR) + "/content";
}

}  // namespace

int RunProgram(int argc, char** argv) {
    CLI::App app{"Twinhand: a one-finger 3D arcade shooter"};
    Options o;
    o.content = DefaultContentDir();
    app.add_flag("--headless", o.headless, "run without a window, at a fixed frame step, as fast as possible");
    app.add_option("--frames", o.frames, "stop after this many frames (0: no limit)")->check(CLI::NonNegativeNumber);
    app.add_option("--content", o.content, "the content folder (scenes, templates, sounds, sprites)");
    app.add_option("--data-dir", o.dataDir, "where progress, events and the log are stored");
    app.add_option("--seed", o.seed, "seed of the random numbers");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    Log log;
    StderrSink stderrSink;
    log.Attach(&stderrSink);
    TypeRegistry types;
    RegisterAllTypes(types);
    std::string error;
    auto content = ContentLibrary::Load(o.content, types, error);
    if (!content) {
        std::fprintf(stderr, "twinhand: %s\n", error.c_str());
        return 2;
    }
    World world(types, log, o.seed);
    world.SetContent(content.get());
    if (!world.LoadSceneNow(0)) return 2;
    for (long long f = 0; o.frames == 0 || f < o.frames; ++f) world.Frame(1.0f / 60.0f);
    return 0;
}

}  // namespace twinhand
