#pragma once
// Keeps a looping sound of the registry (the music) playing while the music toggle is on, and
// silent while it is off: a switch of the toggle is heard at once. Put it on the sound registry's
// object, which survives scene loads, so the music runs on through levels without starting over.
//
// Start and every Update: toggle off ("MusicStorer" 1) and playing: stop it; toggle on and not
// playing: play it.
#include <string>

#include "engine/core/component.h"

namespace twinhand {

class MusicLoop : public Component {
public:
    std::string sound = "music";  // a looping, non-SFX name of the registry

    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};

}  // namespace twinhand
