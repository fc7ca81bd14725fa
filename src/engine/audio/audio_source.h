#pragma once
// A component that plays one clip (a score or WAV file under content/sounds/) through the world's
// AudioBackend. Playing a source that is already playing starts it over.
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace twinhand {

class AudioSource : public Component {
public:
    std::string clip;  // path under content/sounds/, e.g. "shoot.json"
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;  // play whenever the source becomes enabled
    float pitchVariation = 0;  // fraction of pitch each play may go up or down

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

private:
    Voice voice_;
    unsigned plays_ = 0;
};

}  // namespace twinhand
