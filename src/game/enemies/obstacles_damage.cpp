#include "game/enemies/obstacles_damage.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/content/blueprint.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/hit_flash.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"

namespace twinhand {
namespace {

constexpr float kDeathHealth = 1.0f;  // dies at this health or below
constexpr float kShrinkSeconds = 0.3f;
constexpr size_t kDecalChoices = 3;  // only the first three deadFx entries are drawn from
constexpr Vec3 kEffectOffset{0, 0.6f, 0};
constexpr float kDecalGrowSeconds = 0.2f;
constexpr float kDecalFadeDelay = 5.0f;
constexpr float kDecalFadeSeconds = 0.5f;
constexpr float kBurstLifetime = 2.0f;  // deadFx2
constexpr Color kDeadTint{0.5f, 0.5f, 0.5f, 1};
constexpr float kDeadTintSeconds = 0.5f;
constexpr int kDeadAnimations = 4;  // "DeadIndex" 0..3
constexpr float kTurnSeconds = 1.0f;
constexpr float kSlowSpeed = 10.0f;
constexpr float kSlowSeconds = 3.0f;

constexpr FloatAccess kSpriteOpacity{[](Trackable& t) { return static_cast<SpriteRenderer&>(t).color.a; },
                                     [](Trackable& t, float v) { static_cast<SpriteRenderer&>(t).color.a = v; }};
constexpr FloatAccess kMeshOpacity{[](Trackable& t) { return static_cast<MeshRenderer&>(t).color.a; },
                                   [](Trackable& t, float v) { static_cast<MeshRenderer&>(t).color.a = v; }};
constexpr ColorAccess kMeshColor{[](Trackable& t) { return static_cast<MeshRenderer&>(t).color; },
                                 [](Trackable& t, const Color& c) { static_cast<MeshRenderer&>(t).color = c; }};

// The world rotation a template's root is authored with.
Quat TemplateRotation(const TemplateRef& source) {
    if (!source || source.blueprint->roots.empty()) return Quat(1, 0, 0, 0);
    return QuatFromEuler(source.blueprint->roots.front().rotation);
}

// Fades every mesh of a decal out with its sprite, so that a splat made of meshes goes gradually
// instead of vanishing when it is destroyed. It walks the tree itself rather than filling a list
// with GetComponentsInChildren: it runs at every kill, inside the frame.
void FadeMeshes(Tweens& tweens, GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get()))
            tweens.Float(*mesh, kMeshOpacity, 0, kDecalFadeSeconds).SetEase(Ease::OutQuad).SetDelay(kDecalFadeDelay);
    for (Transform* child : object.transform.Children()) FadeMeshes(tweens, child->Object());
}

// Pops the decal up from nothing, fades its sprite (when it has one) and its meshes out after a
// while, and destroys it when the fade ends.
void ShowDecal(World& world, GameObject& decal) {
    Tweens& tweens = world.Get<Tweens>();
    tweens.Sequence()
        .Append(tweens.Scale(decal, 0, 0))
        .Append(tweens.Scale(decal, 1, kDecalGrowSeconds).SetEase(Ease::OutQuad));
    if (SpriteRenderer* sprite = decal.GetComponentInChildren<SpriteRenderer>())
        tweens.Float(*sprite, kSpriteOpacity, 0, kDecalFadeSeconds).SetEase(Ease::OutQuad).SetDelay(kDecalFadeDelay);
    FadeMeshes(tweens, decal);
    world.Destroy(decal, kDecalFadeDelay + kDecalFadeSeconds);
}

}  // namespace

float& ObstaclesDamage::AuthoredHealth(ObstaclesDamage& enemy) {
    enemy.healthAuthored_ = true;
    return enemy.health;
}

void ObstaclesDamage::Awake() {
    if (!healthAuthored_) health = GetTransform().LocalScale().x;
}

void ObstaclesDamage::Start() { defaultSpeed = moveSpeed; }

void ObstaclesDamage::Update() {
    const LevelManager& level = Require(LevelManager::Instance, "LevelManager.Instance");
    if (level.levelStarted && wantToMove) {
        Require(anim, "anim").SetBool("Running", true);
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + t.Forward() * moveSpeed * GetWorld().time.deltaTime);
    }
    if (level.levelCompleted) Require(anim, "anim").SetBool("Defeat", true);
    if (level.levelFailed) Require(anim, "anim").SetBool("Dance", true);
}

void ObstaclesDamage::OnTriggerEnter(Collider& other) {
    const GameObject& marker = other.Object();
    Tweens& tweens = GetWorld().Get<Tweens>();
    if (marker.CompareTag("RotateEnemy")) tweens.Rotate(Object(), {0, 90, 0}, kTurnSeconds).SetEase(Ease::OutQuad);
    if (marker.CompareTag("RotateEnemyBack")) tweens.Rotate(Object(), {0, 0, 0}, kTurnSeconds).SetEase(Ease::OutQuad);
    if (marker.CompareTag("SlowDown")) {
        moveSpeed = kSlowSpeed;
        StartRoutine(BackToNormalSpeed());
    }
}

void ObstaclesDamage::TakeDamage(float damage) {
    if (decreaseSpeed) moveSpeed -= decreaseMoveSpeed;
    health -= damage;
    // Each shrink aims from the scale of this moment; earlier shrinks keep running.
    const Vec3 target = GetTransform().LocalScale() - Vec3(sizeDecreaseMultiplier);
    GetWorld().Get<Tweens>().Scale(Object(), target, kShrinkSeconds).SetEase(Ease::OutQuad);
    if (HitFlash* flash = Object().GetComponent<HitFlash>()) flash->Trigger(GetWorld().time.time);
    if (health <= kDeathHealth) {
        wantToMove = false;
        // Bullets still flying after the finish change no reward.
        if (LevelManager* level = LevelManager::Instance.Get(); level && level->levelStarted) ++level->kills;
        // The effects are looks only: a fault of their content must not keep the enemy alive.
        GetWorld().Guard(this, "RandomEffect", [this] { RandomEffect(); });
        Die();
    }
}

void ObstaclesDamage::RandomEffect() {
    World& world = GetWorld();
    Transform& parent = Require(GameManager::Instance, "GameManager.Instance").GetTransform();
    const Vec3 at = GetTransform().Position() + kEffectOffset;

    // With fewer than three entries the draw is among those present; with none, no decal.
    const int choices = static_cast<int>(std::min(deadFx.size(), kDecalChoices));
    GameObject* decal = nullptr;
    if (choices > 0) {
        const TemplateRef& source = deadFx[static_cast<size_t>(world.random.Range(0, choices))];
        decal = &Require(world.Instantiate(source, at, TemplateRotation(source), &parent), "deadFx");
    }
    GameObject& burst = Require(world.Instantiate(deadFx2, at, Quat(1, 0, 0, 0), &parent), "deadFx2");
    world.Destroy(burst, kBurstLifetime);
    if (decal) ShowDecal(world, *decal);
}

void ObstaclesDamage::Die() {
    World& world = GetWorld();
    Tweens& tweens = world.Get<Tweens>();
    wantToMove = false;
    Require(Object().GetComponent<CapsuleCollider>(), "CapsuleCollider on this object").SetEnabled(false);
    tweens.Scale(Object(), 1, kShrinkSeconds).SetEase(Ease::OutQuad);
    // The grey tint is a look only: an enemy without a mesh renderer dies without it.
    if (MeshRenderer* mesh = Object().GetComponentInChildren<MeshRenderer>())
        tweens.ColorTo(*mesh, kMeshColor, kDeadTint, kDeadTintSeconds).SetEase(Ease::OutQuad);
    if (wantDeadAnim) {
        Animator& animator = Require(anim, "anim");
        animator.SetInteger("DeadIndex", world.random.Range(0, kDeadAnimations));
        animator.SetBool("Dead", true);
    }
    SetEnabled(false);
    Object().SetActive(false);
}

Routine ObstaclesDamage::BackToNormalSpeed() {
    co_await Seconds(kSlowSeconds);
    moveSpeed = defaultSpeed;
}

}  // namespace twinhand
