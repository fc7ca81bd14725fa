#pragma once
// Notices that the content folder changed on disk (--watch-content): a file of scenes/,
// templates/ or animators/ written, added or removed. It looks at the files' sizes and times a
// few times a second, and reports a change once the folder has stood still for one look, so an
// editor's save that writes in steps is read whole.
#include <chrono>
#include <cstdint>
#include <string>

namespace twinhand {

class ContentWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLookEvery{250};

    // Takes the folder as it is now as the loaded state.
    explicit ContentWatch(std::string contentDir);
    // True once after the folder changed and then stood still; looks at most every kLookEvery.
    [[nodiscard]] bool Changed(Clock::time_point now = Clock::now());
    // A fingerprint of the watched files (their names, sizes and modification times).
    [[nodiscard]] std::uint64_t Fingerprint() const;

private:
    std::string dir_;
    std::uint64_t loaded_;
    std::uint64_t lastSeen_;
    Clock::time_point lastLook_{};
};

}  // namespace twinhand
