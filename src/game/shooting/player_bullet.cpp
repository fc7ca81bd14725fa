/*
 * Flies a pooled player bullet, mirrors it off walls and ends its flight in death effects.
 * FixedUpdate stores the body's velocity and Collision_Fake reflects that stored value, so a
 * bounce keeps the speed. OnTriggerEnter deals the damage, spawns the effects and switches the
 * object off, which leaves it for the pool to reuse. Start fetches the body the flight methods
 * work on, so it has to come before them.
 */
#include "game/shooting/player_bullet.h"

#include <algorithm>

#include "engine/content/blueprint.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/enemies/obstacles_damage.h"
#include "game/flow/game_manager.h"
#include "game/shooting/auto_firing.h"

namespace twinhand {

namespace {

constexpr float kFlightHeight = 0.73f;
constexpr int kBurstChoices = 3;  // entries 0 to 2 of deadFx
constexpr float kPopDuration = 0.2f;
constexpr float kFadeDelay = 5;
constexpr float kFadeDuration = 0.5f;
constexpr float kSecondEffectLife = 5;
constexpr float kHomingDuration = 2;
constexpr std::string_view kWallTag = "BounceWall";

// The opacity of a sprite is the alpha of its tint.
const FloatAccess kSpriteOpacity{
    [](Trackable& t) { return static_cast<SpriteRenderer&>(t).color.a; },
    [](Trackable& t, float v) { static_cast<SpriteRenderer&>(t).color.a = v; },
};

// The world rotation a template was authored with.
Quat TemplateRotation(const TemplateRef& source) {
    // Roots hold Euler angles, so the first one is converted; a template without a blueprint or
    // roots gets the identity rotation, written with w first.
    return source.blueprint && !source.blueprint->roots.empty()
               ? QuatFromEuler(source.blueprint->roots.front().rotation)
               : Quat(1, 0, 0, 0);
}

}  // namespace

void PlayerBullet::Start() {
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    p.y = kFlightHeight;
    t.SetPosition(p);
    rb = Object().GetComponent<Rigidbody>();
    Require(rb, "Rigidbody on this object").velocity = t.Forward() * moveSpeed;
}

void PlayerBullet::Launch() {
    Rigidbody* body = rb.Get();
    if (!body) return;
    body->velocity = GetTransform().Forward() * moveSpeed;
    // Stored at once, so a wall contact that comes before the next FixedUpdate mirrors this launch
    // and not the velocity of an earlier life.
    lastFrameVelocity = body->velocity;
}

// A contact may already have changed the body's velocity by the time it is reported, so the bounce
// works from this copy.
void PlayerBullet::FixedUpdate() { lastFrameVelocity = Require(rb, "Rigidbody on this object").velocity; }

void PlayerBullet::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.Object();
    if (hit.CompareTag("Enemy")) {
        // An "Enemy" object without ObstaclesDamage takes no damage but still bursts the bullet.
        if (auto* enemy = hit.GetComponent<ObstaclesDamage>()) enemy->TakeDamage(kDamage);
        RandomEffect();
        Object().SetActive(false);
    }
    if (hit.CompareTag("RemovePlayer")) {
        RandomEffect();
        Object().SetActive(false);
    }
}

void PlayerBullet::Collision_Fake(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(kWallTag)) return;
    const float speed = glm::length(lastFrameVelocity);
    const Vec3 direction = Normalized(lastFrameVelocity);
    const Vec3 normal = collision.contacts[0].normal;
    // Direction and speed are handled apart: a stored velocity of (3, 0, 4) has speed 5 and
    // direction (0.6, 0, 0.8), and a wall normal of (-1, 0, 0) turns it into (-3, 0, 4).
    Require(rb, "Rigidbody on this object").velocity = Reflect(direction, normal) * speed;
}

void PlayerBullet::RandomEffect() {
    World& world = GetWorld();
    // The effects hang under the game manager and not under the bullet, so switching the bullet
    // off right afterwards does not hide them.
    Transform& parent = Require(GameManager::Instance, "GameManager.Instance").GetTransform();
    const Vec3 position = GetTransform().Position();
    // A list shorter than three draws among the entries it has, and an empty one has no burst.
    const int choices = std::min(kBurstChoices, static_cast<int>(deadFx.size()));
    if (choices > 0) {
        const TemplateRef& burstFx = deadFx[static_cast<size_t>(world.random.Range(0, choices))];
        if (GameObject* burst = world.Instantiate(burstFx, position, TemplateRotation(burstFx), &parent)) {
            Tweens& tweens = world.Get<Tweens>();
            // The zero-length first step sets the scale to 0, so the pop grows from nothing to
            // full size in 0.2 s. The fade runs beside this sequence, from 5 s to 5.5 s.
            tweens.Sequence()
                .Append(tweens.Scale(*burst, 0, 0))
                .Append(tweens.Scale(*burst, 1, kPopDuration).SetEase(Ease::OutQuad));
            if (auto* sprite = burst->GetComponentInChildren<SpriteRenderer>(true))
                tweens.Float(*sprite, kSpriteOpacity, 0, kFadeDuration).SetDelay(kFadeDelay).SetEase(Ease::OutQuad);
            // Gone when its fade ends, whether or not it has a sprite to fade.
            world.Destroy(*burst, kFadeDelay + kFadeDuration);
        }
    }
    if (GameObject* second = world.Instantiate(deadFx2, position, Quat(1, 0, 0, 0), &parent))
        world.Destroy(*second, kSecondEffectLife);
}

void PlayerBullet::MoveTowards() {
    Transform& t = GetTransform();
    const Vec3 here = t.Position();
    // Each step sees only the enemies of its own search.
    enemyList.clear();
    overlaps_.clear();
    GetWorld().Get<Physics>().OverlapSphere(here, lookRadius, enemylayer, overlaps_);
    for (Collider* c : overlaps_) enemyList.emplace_back(&c->Object());
    // Enemies at equal distance keep the order in which the search found them.
    std::stable_sort(enemyList.begin(), enemyList.end(), [here](const Weak<GameObject>& a, const Weak<GameObject>& b) {
        return glm::distance(a->transform.Position(), here) < glm::distance(b->transform.Position(), here);
    });
    if (enemyList.empty()) {
        t.SetPosition(here + t.Forward() * moveSpeed * GetWorld().time.deltaTime);
        return;
    }
    // The target is the enemy's position at this moment; the tween does not follow an enemy that
    // moves on.
    if (GameObject* nearest = enemyList.front().Get())
        GetWorld().Get<Tweens>().Move(Object(), nearest->transform.Position(), kHomingDuration).SetEase(Ease::OutQuad);
}

}  // namespace twinhand
