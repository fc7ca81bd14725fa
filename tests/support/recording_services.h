#pragma once
// Test doubles of the outside services that keep what the game told them: vibration lengths and
// analytics events.
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/haptics/vibration.h"

namespace twinhand::testing {

class RecordingVibration final : public Vibration {
public:
    void Vibrate(long long milliseconds) override { vibrations.push_back(milliseconds); }
    std::vector<long long> vibrations;
};

class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string event;  // "level_started" or "level_finished"
        std::string level;
        bool success = false;
        float score = 0;
    };
    void LevelStarted(std::string_view levelText) override {
        events.push_back({"level_started", std::string(levelText)});
    }
    void LevelFinished(bool success, float score, std::string_view levelText) override {
        events.push_back({"level_finished", std::string(levelText), success, score});
    }
    std::vector<Event> events;
};

}  // namespace twinhand::testing
