#pragma once
// Device vibration for a number of milliseconds.
#include <vector>

#include "platform/core/service.h"

struct _SDL_Haptic;

namespace twinhand {

class Log;

class Vibration : public Service {
public:
    virtual void Vibrate(long long milliseconds) = 0;
};

// Rumbles the first haptic device SDL finds; without one, logs one information line per
// vibration ("vibrate 40 ms").
class SdlVibration final : public Vibration {
public:
    explicit SdlVibration(Log& log);
    ~SdlVibration() override;
    SdlVibration(const SdlVibration&) = delete;
    SdlVibration& operator=(const SdlVibration&) = delete;

    void Vibrate(long long milliseconds) override;
    [[nodiscard]] bool HasDevice() const { return haptic_ != nullptr; }

private:
    Log* log_;
    bool subsystem_ = false;
    _SDL_Haptic* haptic_ = nullptr;
};

// Keeps the requested lengths, for tests.
class RecordingVibration final : public Vibration {
public:
    void Vibrate(long long milliseconds) override { vibrations.push_back(milliseconds); }
    std::vector<long long> vibrations;
};

}  // namespace twinhand
