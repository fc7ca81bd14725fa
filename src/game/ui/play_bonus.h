#pragma once
// Coins for how the level was played, on top of the level complete panel's reward: one per
// killsPerCoin kills (the KillCounter's count) and coinsPerClone per clone still running when
// the panel opens. Start (as the panel first shows) works the bonus out and writes it on text,
// with what earned it; Pay (bound to the Next button after the panel's own NextButton) adds it
// to the coin total through GameManager, once per scene.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Text;

class PlayBonus : public Component {
public:
    Weak<Text> text;
    int killsPerCoin = 2;
    int coinsPerClone = 1;
    int kills = 0;   // run time: counted when the panel opened
    int clones = 0;  // run time: as above
    int bonus = 0;   // run time: the coins Pay adds

    void Start() override;

    void Pay();

private:
    bool paid_ = false;
};

}  // namespace twinhand
