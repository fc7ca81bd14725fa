/*
 * Gives the benchmarks a scratch directory and a loaded content library from which worlds and
 * templates are handed out. The constructor registers the types before it loads the content,
 * because the loader is given that registry. Each world gets a plain pointer to the library, so a
 * GameSetup must outlive the worlds it makes. A setup step that fails ends the program with exit
 * code 2.
 */
#include "game_setup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/game_services.h"
#include "app/type_catalog.h"

namespace twinhand::bench {

namespace {
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "twinhand_bench: %s\n", what.c_str());
    std::exit(2);
}
}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twinhand-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so after success the pattern itself is the path of
    // the new directory.
    if (!mkdtemp(pattern.data())) Fail(pattern + ": cannot create a temporary directory; check TMPDIR");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

GameSetup::GameSetup() {
    const char* env = std::getenv("TWINHAND_CONTENT");
    contentDir_ = env ? env : TWINHAND_SOURCE_DIR "/content";
    RegisterAllTypes(types);
    log.Attach(&stderr_);
    std::string error;
    content_ = ContentLibrary::Load(contentDir_, types, error);
    if (!content_) Fail(contentDir_ + "/" + error + " (set TWINHAND_CONTENT to the content folder)");
}

std::unique_ptr<World> GameSetup::NewWorld(const std::string& dataDir, std::uint64_t seed) {
    auto world = std::make_unique<World>(types, log, seed);
    world->SetSceneSource(content_.get());
    std::string error;
    if (!AddGameServices(*world, log, ServiceOptions{contentDir_, dataDir, false}, error)) Fail(error);
    return world;
}

TemplateRef GameSetup::Template(const std::string& name) const {
    std::string error;
    const Blueprint* blueprint = content_->Template(name, &error);
    if (!blueprint) Fail(contentDir_ + "/templates/" + name + ": " + error);
    return TemplateRef{blueprint};
}

}  // namespace twinhand::bench
