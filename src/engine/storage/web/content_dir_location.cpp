#include <cstdlib>

#include "engine/storage/content_dir.h"

namespace twinhand {

// The page packs the content at /content; the node build reads the host's files and takes
// --content or $TWINHAND_CONTENT.
std::vector<std::string> ContentDirCandidates() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("TWINHAND_CONTENT"); env && *env) out.emplace_back(env);
    out.emplace_back("/content");
    return out;
}

}  // namespace twinhand
