/*
 * Makes the player components reachable by name through the type registry. RegisterPlayerTypes
 * runs one chained registration per component, pairing strings with member pointers, so values and
 * object references can be set without knowing the class. GunSwapping also registers operations,
 * which are methods callable by name.
 */
#include "game/player/player_types.h"

#include "engine/animation/animator.h"
#include "engine/content/type_registry.h"
#include "game/player/change_hand.h"
#include "game/player/gun_movement.h"
#include "game/player/gun_swapping.h"
#include "game/player/movement.h"
#include "game/player/sleeve_reach.h"

namespace twinhand {

void RegisterPlayerTypes(TypeRegistry& registry) {
    // The strings are separate from the members: renaming a member in code leaves its registered
    // name as it was, and changing a string breaks whatever refers to it. rightHandMesh and
    // rightHandMeshh are two different objects, the arm that is turned and the inner mesh that is
    // shaken. prevMousePosition is left out because a press sets it before a drag uses it.
    registry.Component<Movement>("Movement")
        .Field("speedFactor", &Movement::speedFactor)
        .Field("LeftHand_XClampValues", &Movement::LeftHand_XClampValues)
        .Field("RightHand_XClampValues", &Movement::RightHand_XClampValues)
        .Field("rightHand", &Movement::rightHand)
        .Field("leftHand", &Movement::leftHand)
        .Field("rightHandMesh", &Movement::rightHandMesh)
        .Field("leftHandMesh", &Movement::leftHandMesh)
        .Field("rightHandMeshh", &Movement::rightHandMeshh)
        .Field("leftHandMeshh", &Movement::leftHandMeshh)
        .Field("ChangeHandToRight", &Movement::ChangeHandToRight)
        .Field("changeHandToLeft", &Movement::changeHandToLeft)
        .Field("anim", &Movement::anim)
        .Field("startPosLeft", &Movement::startPosLeft)
        .Field("startPosRight", &Movement::startPosRight)
        .Field("shootingPoint", &Movement::shootingPoint)
        .Field("startShakeRight", &Movement::startShakeRight)
        .Field("startShakeLeft", &Movement::startShakeLeft)
        .Field("wantToShakeHand", &Movement::wantToShakeHand);

    // The grabbed object is private running state and is not registered.
    registry.Component<GunMovement>("GunMovement")
        .Field("turnSmoothTime", &GunMovement::turnSmoothTime)
        .Field("XClampValues", &GunMovement::XClampValues)
        .Field("handRight", &GunMovement::handRight)
        .Field("Gun", &GunMovement::Gun);

    registry.Component<ChangeHand>("ChangeHand")
        .Field("RightHand", &ChangeHand::RightHand)
        .Field("LeftHand", &ChangeHand::LeftHand)
        .Field("RightHandPos", &ChangeHand::RightHandPos)
        .Field("LeftHandPos", &ChangeHand::LeftHandPos);

    // Instance is not a field here, since Awake sets it. The four operations take no arguments and
    // return nothing, so a name is all that is needed to run one.
    registry.Component<GunSwapping>("GunSwapping")
        .Field("rightHandPos", &GunSwapping::rightHandPos)
        .Field("leftHandPos", &GunSwapping::leftHandPos)
        .Field("gun", &GunSwapping::gun)
        .Field("toss", &GunSwapping::toss)
        .Operation("AnimateLeftGun", &GunSwapping::AnimateLeftGun)
        .Operation("AnimateRightGun", &GunSwapping::AnimateRightGun)
        .Operation("RotateToLeft", &GunSwapping::RotateToLeft)
        .Operation("RotateToRight", &GunSwapping::RotateToRight);

    // The sleeve is placed only when both hand and sleeve are set; cuff may stay empty.
    registry.Component<SleeveReach>("SleeveReach")
        .Field("hand", &SleeveReach::hand)
        .Field("sleeve", &SleeveReach::sleeve)
        .Field("cuff", &SleeveReach::cuff)
        .Field("shortOf", &SleeveReach::shortOf)
        .Field("follow", &SleeveReach::follow);
}

}  // namespace twinhand
