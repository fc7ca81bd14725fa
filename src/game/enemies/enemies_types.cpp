/*
 * Tells the type registry which enemy components content may use, which of their members it may
 * set and which methods it may call by name. RegisterEnemiesTypes fills the registry in one pass,
 * the two enums first and then one chained entry per component. The quoted names are the ones
 * content uses, so they must stay as they are even when a C++ member is renamed.
 */
#include "game/enemies/enemies_types.h"

#include "engine/animation/animator.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/text_label.h"
#include "game/enemies/enable_enemy.h"
#include "game/enemies/forward_movement.h"
#include "game/enemies/multiplier.h"
#include "game/enemies/obstacles_damage.h"
#include "game/enemies/player_multplier.h"
#include "game/enemies/rotate_gameobject.h"
#include "game/enemies/rotate_trigger.h"
#include "game/enemies/spawner.h"

namespace twinhand {

namespace {
// Copies one gate entry releases, and copies one spawner makes: far above any level's needs, and
// low enough that a typing slip cannot keep a gate releasing or a spawner copying for hours.
constexpr int kMostReleases = 1000;
constexpr int kMostSpawns = 10000;

// A spawner stops when spawnCount reaches wantToSpawn, so it must start at or below it.
std::string CheckSpawnCounts(const Json& fields) {
    // A count that content leaves out is read as 0. With wantToSpawn 5 and spawnCount 7 the
    // message gives the range 0..5; equal counts pass, and the spawner then has nothing to make.
    // Spawner::Update stops on equality, which a count starting above the target would not meet
    // while rising.
    const long long want = fields.value("wantToSpawn", 0LL);
    if (fields.value("spawnCount", 0LL) <= want) return "";
    return "spawnCount: expected an integer 0.." + std::to_string(want) + " (at most wantToSpawn)";
}
}  // namespace

// Fields found or written at run time (_collider, objectPooler, the gates' size flags,
// defaultSpeed, stopSpawner) are not content. FormationBase is abstract and has no entry.
void RegisterEnemiesTypes(TypeRegistry& registry) {
    // The names stand in the order of the enumerator values (Big 0, Medium 1, Small 2); keep the
    // two in step.
    registry.Enum<SelectEnemy>({"Big", "Medium", "Small"});
    registry.Enum<SelectManager>({"Forward", "Backward"});

    // health goes through AuthoredHealth, which marks it as authored while handing out the
    // reference. With a plain Field the mark would stay unset and Awake would overwrite the value
    // with the local x scale.
    registry.Component<ObstaclesDamage>("ObstaclesDamage")
        .Field("anim", &ObstaclesDamage::anim)
        .Field("moveSpeed", &ObstaclesDamage::moveSpeed)
        .Field("decreaseMoveSpeed", &ObstaclesDamage::decreaseMoveSpeed)
        .FieldRef("health", &ObstaclesDamage::AuthoredHealth)
        .Field("sizeDecreaseMultiplier", &ObstaclesDamage::sizeDecreaseMultiplier)
        .Field("decreaseSpeed", &ObstaclesDamage::decreaseSpeed)
        .Field("wantToMove", &ObstaclesDamage::wantToMove)
        .Field("selectType", &ObstaclesDamage::selectType)
        .Field("deadFx", &ObstaclesDamage::deadFx)
        .Field("deadFx2", &ObstaclesDamage::deadFx2)
        .Field("wantDeadAnim", &ObstaclesDamage::wantDeadAnim)
        .Operation("TakeDamage", &ObstaclesDamage::TakeDamage)
        .Operation("RandomEffect", &ObstaclesDamage::RandomEffect);

    registry.Component<Multiplier>("Multiplier")
        .Field("text", &Multiplier::text)
        .Field("DisplayCount", &Multiplier::DisplayCount)
        .Field("multiplier", &Multiplier::multiplier, IntegerIn(0, kMostReleases));

    // The limit holds for each entering player: at one clone every 0.5 s, 1000 releases last 500
    // s. DisplayCount is a separate number, so the label does not follow multiplier.
    registry.Component<PlayerMultplier>("PlayerMultplier")
        .Field("text", &PlayerMultplier::text)
        .Field("DisplayCount", &PlayerMultplier::DisplayCount)
        .Field("multiplier", &PlayerMultplier::multiplier, IntegerIn(0, kMostReleases))
        .Field("isRotated", &PlayerMultplier::isRotated);

    // Each IntegerIn looks at one count alone; the Check at the end compares the two with each
    // other.
    registry.Component<Spawner>("Spawner")
        .Field("prefab", &Spawner::prefab)
        .Field("startingCountDown", &Spawner::startingCountDown)
        .Field("delayinSpawn", &Spawner::delayinSpawn)
        .Field("wantToSpawn", &Spawner::wantToSpawn, IntegerIn(0, kMostSpawns))
        .Field("spawnCount", &Spawner::spawnCount, IntegerIn(0, kMostSpawns))
        .Field("SpawnedParent", &Spawner::SpawnedParent)
        .Field("crowdRunner", &Spawner::crowdRunner)
        .Field("isRotated", &Spawner::isRotated)
        .Check(CheckSpawnCounts);

    registry.Component<EnableEnemy>("EnableEnemy")
        .Operation("StartMove", &EnableEnemy::StartMove)
        .Operation("AddToList", &EnableEnemy::AddToList);

    // RotateGameobject asks for these references through Require only when it meets a marker, so
    // an unset one goes unnoticed until the first turn.
    registry.Component<RotateGameobject>("RotateGameobject")
        .Field("enableEnemy", &RotateGameobject::enableEnemy)
        .Field("enableEnemyBackward", &RotateGameobject::enableEnemyBackward)
        .Field("spawner", &RotateGameobject::spawner)
        .Field("handCollider", &RotateGameobject::handCollider);

    registry.Component<RotateTrigger>("RotateTrigger")
        .Field("scaleZ", &RotateTrigger::scaleZ)
        .Field("scaleX", &RotateTrigger::scaleX);

    registry.Component<ForwardMovement>("ForwardMovement")
        .Field("moveSpeed", &ForwardMovement::moveSpeed)
        .Field("wantToMove", &ForwardMovement::wantToMove)
        .Field("MoveType", &ForwardMovement::MoveType);
}

}  // namespace twinhand
