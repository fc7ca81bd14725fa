#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/storage/content_dir.h"

namespace twinhand {

namespace {
// The folder of the running program (links resolved), as SDL finds it on each desktop system
// (on Linux from /proc/self/exe); "" when unknown. Needs no SDL_Init.
std::string ProgramDir() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string dir(base);
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();  // SDL ends it with a separator
    return dir;
}
}  // namespace

std::vector<std::string> ContentDirCandidates() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("TWINHAND_CONTENT"); env && *env) out.emplace_back(env);
    const std::string dir = ProgramDir();
    if (!dir.empty()) {
        out.push_back(dir + "/content");
        out.push_back(dir + "/../share/twinhand/content");
    }
    out.emplace_back("content");  // the working folder, as a last resort
    return out;
}

}  // namespace twinhand
