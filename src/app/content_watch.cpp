/*
 * Polls three content folders and boils their files down to one number, so spotting a change means
 * comparing numbers. Changed compares each fresh fingerprint with the previous look's, to see that
 * writing has stopped, and with the loaded one, to see that something differs.
 */
#include "app/content_watch.h"

#include <filesystem>
#include <utility>

namespace twinhand {

namespace {
// FNV-1a over bytes, continued from hash.
std::uint64_t Mix(std::uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}
}  // namespace

// Members initialise in declaration order: dir_ must stay first, as Fingerprint reads it, and
// loaded_ before lastSeen_.
ContentWatch::ContentWatch(std::string contentDir)
    : dir_(std::move(contentDir)), loaded_(Fingerprint()), lastSeen_(loaded_) {}

std::uint64_t ContentWatch::Fingerprint() const {
    namespace fs = std::filesystem;
    std::uint64_t sum = 0;
    for (const char* folder : {"scenes", "templates", "animators"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(fs::path(dir_) / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().string();
            const auto size = static_cast<std::uint64_t>(it->file_size(ec));
            const auto time = static_cast<std::int64_t>(it->last_write_time(ec).time_since_epoch().count());
            // Summed per file: the order the folder lists its files in does not matter.
            std::uint64_t file = Mix(14695981039346656037ull, name.data(), name.size());
            file = Mix(file, &size, sizeof size);
            sum += Mix(file, &time, sizeof time);
        }
    }
    return sum;
}

bool ContentWatch::Changed(Clock::time_point now) {
    if (now - lastLook_ < kLookEvery) return false;
    lastLook_ = now;
    const std::uint64_t seen = Fingerprint();
    const bool settled = seen == lastSeen_;
    lastSeen_ = seen;
    // With A loaded, looks that see B, B report at the second B; looks that see B, A report
    // nothing.
    if (!settled || seen == loaded_) return false;
    loaded_ = seen;
    return true;
}

}  // namespace twinhand
