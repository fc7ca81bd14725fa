#pragma once
// Loaded clips by name and pitch, failures kept with their reason. An audio backend makes its own;
// a run that plays many worlds one after another (the level check) gives theirs one store, so
// each clip is read and converted once.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace twinhand {

class ClipStore {
public:
    explicit ClipStore(std::string contentDir) : contentDir_(std::move(contentDir)) {}

    // The clip content/sounds/<name> at pitch, loaded at the first ask (a score when the name ends
    // in ".json", else a WAV file); nullptr with the reason in error when it cannot be loaded.
    [[nodiscard]] const AudioClip* Get(const std::string& name, float pitch, std::string& error);
    [[nodiscard]] static bool IsScore(const std::string& name);

private:
    struct Entry {
        std::string name;
        float pitch;
        std::unique_ptr<AudioClip> clip;
        std::string error;  // why clip is null
    };
    std::string contentDir_;
    std::vector<Entry> entries_;
};

}  // namespace twinhand
