#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/haptics/vibration.h"

namespace twinhand {
namespace {

// navigator.vibrate where the browser has it (Android browsers); elsewhere, and under node,
// nothing happens.
class BrowserVibration final : public Vibration {
public:
    void Vibrate(long long milliseconds) override {
        const int length = static_cast<int>(std::clamp<long long>(milliseconds, 0, 10000));
        // JavaScript: clang-format would break its "!==" into "!= =".
        // clang-format off
        EM_ASM({
            if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
                try {
                    navigator.vibrate($0);
                } catch (e) {
                }
            }
        }, length);
        // clang-format on
    }
};

}  // namespace

std::unique_ptr<Vibration> OpenDeviceVibration(Log&) { return std::make_unique<BrowserVibration>(); }

}  // namespace twinhand
