/*
 * Picks the content folder by asking for a regular file scenes/index.json in each candidate, in
 * order; a folder that exists without it is passed over.
 */
#include "engine/storage/content_dir.h"

#include <sys/stat.h>

namespace twinhand {

bool HoldsContent(const std::string& dir) {
    struct stat info {};
    return stat((dir + "/scenes/index.json").c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string DefaultContentDir() {
    const std::vector<std::string> candidates = ContentDirCandidates();
    for (const std::string& dir : candidates)
        if (HoldsContent(dir)) return dir;
    return candidates.empty() ? "content" : candidates.back();
}

}  // namespace twinhand
