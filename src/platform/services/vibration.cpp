/*
 * Plays a rumble on the first SDL haptic device that supports it, chosen once in the constructor,
 * and otherwise logs the request. The destructor closes the device before it shuts down the
 * subsystem.
 */
#include "platform/services/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace twinhand {

SdlVibration::SdlVibration(Log& log) : log_(&log) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!subsystem_) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        // A device is kept only after SDL_HapticRumbleInit succeeds, which SDL requires before a
        // rumble can play. Others are closed at once.
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
}

SdlVibration::~SdlVibration() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibration::Vibrate(long long milliseconds) {
    if (haptic_) {
        // SDL takes an unsigned 32-bit length, so -5 becomes 0 and 5000000000 becomes 4294967295
        // instead of wrapping.
        const auto length = static_cast<Uint32>(std::clamp<long long>(milliseconds, 0, 0xffffffffLL));
        if (SDL_HapticRumblePlay(haptic_, 0.75f, length) == 0) return;
    }
    log_->Info("vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace twinhand
