#pragma once
// The registry of named sounds. One registry serves the whole run: the first one created keeps
// its object across scene loads, and every later copy destroys its own object when it is created.
//
// Awake (first registry only) adds one AudioSource per Sound to the registry's object, set from
// the Sound, not started. Sounds are found by a linear search for the first exact name.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class AudioSource;

// One named sound, authored in the scene. `source` is created at run time.
struct Sound {
    std::string name;  // compared exactly, case-sensitive
    std::string clip;  // path under content/sounds/
    float volume = 0;  // 0..1
    float pitch = 0;   // 0.1..3
    bool loop = false;
    Weak<AudioSource> source;
    bool isSFX = false;        // a sound effect; otherwise music, which follows the music toggle
    float pitchVariation = 0;  // fraction the pitch may vary from play to play (AudioSource)
};

class AudioManager : public Component {
public:
    std::vector<Sound> sounds;
    static inline Weak<AudioManager> instance;

    void Awake() override;

    // Plays the first sound of that name from the beginning. An unknown name does nothing; a
    // registry without sounds warns. Music (isSFX false) is skipped while "MusicStorer" is 1;
    // sound effects are gated by GameManager::PlaySound.
    void Play(const std::string& name);
    // Unknown names do nothing.
    void Stop(const std::string& name);
    void StopAll();
    // False for an unknown name.
    [[nodiscard]] bool IsPlaying(const std::string& name);

private:
    // sourceName names a missing source as the asker reaches it (see require.h).
    void Stop(const std::string& name, const char* sourceName);
    [[nodiscard]] Sound* Find(const std::string& name);
};

}  // namespace twinhand
