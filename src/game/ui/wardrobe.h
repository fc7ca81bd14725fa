#pragma once
// The characters the player can wear in play, and the chooser of the start screen. Entry 0 of
// looks is the starter look (the figures keep their authored colours); entry i is the i-th
// character the level complete panel's fill unlocks, worn once stored "LastSkinUnlock" is at
// least i. The choice is stored as "SelectedCharacter"; a stored choice that is not (or no longer)
// unlocked reads as the starter.
//
// Start shows the chosen look's picture and name on the chooser, which is hidden while only the
// starter is unlocked. NextLook (the chooser's button) moves to the next unlocked look, wrapping
// round, stores it and dresses every live Outfit at once. Outfits find the live wardrobe
// themselves when they wake (Current).
#include <string>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

class Image;
class Text;
class World;

// One character's colours for the player's figures (clones and sleeves).
struct Look {
    std::string name;
    Sprite picture;
    Color body;  // clothes: a clone's body and arms, the sleeves
    Color trim;  // a clone's cap, the cuffs
    Color head;
};

class Wardrobe : public Component {
public:
    std::vector<Look> looks;
    Weak<GameObject> chooser;  // shown once a character is unlocked
    Weak<Image> picture;
    Weak<Text> nameText;

    void Start() override;

    void NextLook();
    // The index of the look worn now.
    [[nodiscard]] int Chosen();
    // The look of the live wardrobe, or nullptr for the starter (or without a wardrobe).
    [[nodiscard]] static const Look* Current(World& world);

private:
    [[nodiscard]] int Unlocked();  // looks 0 .. Unlocked() may be worn
    void Show();
};

}  // namespace twinhand
