#include <unistd.h>

#include <cstdlib>

#include "engine/storage/content_dir.h"

namespace twinhand {

namespace {
// The folder of the running program, from /proc/self/exe (links resolved); "" when unknown.
std::string ProgramDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash == 0 ? 1 : slash);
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
