#pragma once
// A game world for the enemies' tests: a running level manager, a game manager to hold death
// effects, an enemy animation controller with the parameters enemies set, and helpers for
// enemies and effect templates built in code.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animators.h"
#include "engine/content/blueprint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/obstacles_damage.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/shooting/object_pooling.h"
#include "support/game_world.h"
#include "support/temp_dir.h"

namespace twinhand::testing {

constexpr const char* kEnemyController = R"({
  "parameters": {"Running": "bool", "Defeat": "bool", "Dance": "bool", "Dead": "bool", "DeadIndex": "int"},
  "states": [{"name": "Idle"}]
})";

class EnemiesTest : public ::testing::Test {
protected:
    EnemiesTest() {
        content.Write("animators/enemy.json", kEnemyController);
        w.UseContentFolder(content.path);

        level = &w.Spawn<LevelManager>("LevelManager");
        level->levelStarted = true;
        // Only its object is needed (the parent of death effects); its start screen is not.
        game = &w.Spawn<GameManager>("GameManager");
        game->SetEnabled(false);
    }

    // An enemy of the given scale: capsule collider, animator, a mesh child, ObstaclesDamage.
    ObstaclesDamage& MakeEnemy(const std::string& name = "Enemy", float scale = 1, bool withMesh = true) {
        GameObject& o = w->CreateObject(name);
        o.tag = "Enemy";
        o.transform.SetLocalScale(Vec3(scale));
        o.AddComponent<CapsuleCollider>();
        Animator& animator = o.AddComponent<Animator>();
        animator.controller = "enemy";
        if (withMesh) w->CreateObject("Mesh", &o.transform).AddComponent<MeshRenderer>().color = {1, 0, 0, 1};
        ObstaclesDamage& enemy = o.AddComponent<ObstaclesDamage>();
        enemy.anim = &animator;
        enemy.deadFx = {Effect("Decal0"), Effect("Decal1"), Effect("Decal2"), Effect("Decal3")};
        enemy.deadFx2 = Effect("Burst", false);
        return enemy;
    }

    // A template of one object, with a sprite renderer on a child when withSprite.
    TemplateRef Effect(const std::string& name, bool withSprite = true, Vec3 rotation = Vec3(0)) {
        Blueprint& b = templates.emplace_back();
        b.file = name + ".json";
        BlueprintNode root;
        root.name = name;
        root.rotation = rotation;
        if (withSprite) {
            BlueprintNode sprite;
            sprite.name = "Sprite";
            sprite.components.push_back({w.types.Find("SpriteRenderer"), Json::object(), "Sprite", ""});
            root.children.push_back(std::move(sprite));
        }
        b.roots.push_back(std::move(root));
        b.Complete();
        return TemplateRef{&b};
    }

    // A template of one object with a tag and components of the named registered types.
    TemplateRef Template(const std::string& name, const std::string& tag, std::vector<std::string> components) {
        Blueprint& b = templates.emplace_back();
        b.file = name + ".json";
        BlueprintNode root;
        root.name = name;
        root.tag = tag;
        for (const std::string& type : components)
            root.components.push_back({w.types.Find(type), Json::object(), type, ""});
        b.roots.push_back(std::move(root));
        b.Complete();
        return TemplateRef{&b};
    }

    // The pool singleton with pools of capsule-collider copies of the given tags; built on the
    // next frame's first-frame step.
    ObjectPooling& Pools(const std::vector<std::string>& tags, int size) {
        ObjectPooling& pooler = w.Spawn<ObjectPooling>("Pools");
        for (const std::string& tag : tags)
            pooler.pools.push_back({tag, Template(tag, "Enemy", {"CapsuleCollider"}), size});
        return pooler;
    }
    // The copies of one pool that are shown now.
    [[nodiscard]] std::vector<GameObject*> Shown(const ObjectPooling& pooler, const std::string& name) const {
        std::vector<GameObject*> out;
        for (Transform* t : pooler.GetTransform().Children())
            if (t->Object().name == name && t->Object().ActiveSelf()) out.push_back(&t->Object());
        return out;
    }

    // Trigger contact of an object with a marker of the given tag.
    Collider& Marker(const std::string& tag) {
        GameObject& o = w->CreateObject(tag);
        o.tag = tag;
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        return box;
    }

    [[nodiscard]] int Warnings() const {
        int n = 0;
        for (const LogLine& l : w.capture.lines) n += l.level == LogLevel::Warning;
        return n;
    }
    [[nodiscard]] int EffectCount() const { return game->GetTransform().ChildCount(); }

    TempDir content;                  // removed after the world
    std::deque<Blueprint> templates;  // outlives the world's copies
    GameWorld w;
    LevelManager* level = nullptr;
    GameManager* game = nullptr;
};

}  // namespace twinhand::testing
