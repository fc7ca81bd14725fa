#pragma once
// Steps shared by the two level end triggers.
namespace twinhand {

class World;

// Lowers the gun's "Fire" animation parameter when the gun has an animation controller.
void StopGunFiring();
// Kills the hands' shaking tweens ("right", then "left") without completing them.
void StopHandShake(World& world);

}  // namespace twinhand
