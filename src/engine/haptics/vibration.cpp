/*
 * Rumbles a game controller through SDL, looked up afresh on each Vibrate call. Controller() keeps
 * an attached one open, replaces a detached one, or returns null; with null or a failed rumble,
 * Vibrate writes a debug line instead.
 */
#include "engine/haptics/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace twinhand {

namespace {
constexpr Uint16 kStrength = 0xC000;  // of 0xFFFF, on both motors
}  // namespace

// A failed start is no error here: subsystem_ stays false, and Controller() then returns null.
SdlVibration::SdlVibration(Log& log) : log_(&log) { subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

SdlVibration::~SdlVibration() {
    // The controller must be closed while its subsystem is still up.
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlVibration::Controller() {
    if (!subsystem_) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_) != SDL_TRUE) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (!controller_) {
        SDL_GameControllerUpdate();  // picks up controllers plugged in since the last look
        // Goes on to the next device when one fails to open.
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
            if (SDL_IsGameController(i) == SDL_TRUE) controller_ = SDL_GameControllerOpen(i);
        if (controller_) {
            const char* name = SDL_GameControllerName(controller_);
            log_->Info(std::string("vibration: rumbling game controller ") + (name ? name : "(no name)"));
        }
    }
    return controller_;
}

void SdlVibration::Vibrate(long long milliseconds) {
    if (SDL_GameController* controller = Controller()) {
        // SDL takes 32 bits: without the clamp, -1 would wrap to the longest duration.
        const auto length = static_cast<Uint32>(std::clamp<long long>(milliseconds, 0, 0xffffffffLL));
        if (SDL_GameControllerRumble(controller, kStrength, kStrength, length) == 0) return;
    }
    log_->Debug("vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace twinhand
