#pragma once
// Device vibration for a number of milliseconds.
#include <memory>

#include "engine/core/service.h"

struct _SDL_GameController;

namespace twinhand {

class Log;

class Vibration : public Service {
public:
    virtual void Vibrate(long long milliseconds) = 0;
};

// On the desktop: rumbles the first game controller plugged in (looked for again whenever none
// is open, so one plugged in later is found, and one pulled out is let go); without one, logs a
// debug line per vibration ("vibrate 40 ms").
class SdlVibration final : public Vibration {
public:
    explicit SdlVibration(Log& log);
    ~SdlVibration() override;
    SdlVibration(const SdlVibration&) = delete;
    SdlVibration& operator=(const SdlVibration&) = delete;

    void Vibrate(long long milliseconds) override;

private:
    // The open controller, after letting go of a detached one and looking for a new one.
    _SDL_GameController* Controller();

    Log* log_;
    bool subsystem_ = false;
    _SDL_GameController* controller_ = nullptr;
};

// The platform's vibration: SDL's haptic rumble on the desktop, the browser's vibration call in a
// page (silently absent where the browser has none).
[[nodiscard]] std::unique_ptr<Vibration> OpenDeviceVibration(Log& log);

}  // namespace twinhand
