#include <emscripten/emscripten.h>

#include "engine/storage/data_dir.h"

namespace twinhand {
namespace {
bool InPage() {
    // JavaScript: clang-format would break its "!==" into "!= =".
    // clang-format off
    return EM_ASM_INT({ return typeof window !== 'undefined' ? 1 : 0; }) != 0;
    // clang-format on
}
}  // namespace

// In a page: /data, which the page mounts from IndexedDB before the game starts. Under node (the
// command-line build, on the host's files) the desktop's rule, from node's environment.
std::string DefaultDataDir() { return InPage() ? "/data" : XdgDataDir(); }

// 8 KB each: with settings.db (12 KB) a save then copies well under 64 KB, whatever was played.
long GrowingFileLimit() { return InPage() ? 8 * 1024 : 0; }

const char* RunPlatform() { return InPage() ? "web" : "node"; }

// The page copies /data to IndexedDB (site/boot.js); under node the files are already on disk.
void PersistDataDir() {
    EM_ASM({
        if (Module.persistDataDir) Module.persistDataDir();
    });
}

}  // namespace twinhand
