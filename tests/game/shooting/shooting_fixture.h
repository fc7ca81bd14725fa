#pragma once
// A game world for the shooting tests, with templates made in code and helpers for the scene
// pieces a shot needs: a running level, a pooler and a gun.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/effects/particle_effect.h"
#include "game/flow/level_manager.h"
#include "game/shooting/auto_firing.h"
#include "game/shooting/object_pooling.h"
#include "support/game_world.h"

namespace twinhand::testing {

// One component of a template node: a registered type name and its field values.
struct Part {
    const char* type;
    Json fields = Json::object();
};

class ShootingTest : public ::testing::Test {
protected:
    // A node of a template, with components of registered types.
    [[nodiscard]] BlueprintNode Node(std::string name, std::vector<Part> parts = {}, Vec3 position = Vec3(0)) const {
        BlueprintNode node;
        node.name = std::move(name);
        node.position = position;
        for (const Part& p : parts) {
            const ReflectedType* type = w.types.Find(p.type);
            if (!type) throw std::logic_error(std::string("test template uses an unregistered type: ") + p.type);
            node.components.push_back(BlueprintComponent{type, p.fields, node.name + "." + p.type, ""});
        }
        return node;
    }
    // A template from a root node; it lives as long as the test.
    TemplateRef Template(BlueprintNode root) {
        auto blueprint = std::make_unique<Blueprint>();
        blueprint->file = "test/" + root.name + ".json";
        blueprint->roots.push_back(std::move(root));
        blueprint->scopes.emplace_back();
        blueprint->Complete();
        templates_.push_back(std::move(blueprint));
        return TemplateRef{templates_.back().get()};
    }

    LevelManager& RunningLevel() {
        LevelManager& level = w.Spawn<LevelManager>("LevelManager");
        level.levelStarted = true;
        return level;
    }
    ObjectPooling& Pooler(std::vector<ObjectPooling::Pool> pools, Vec3 position = Vec3(0)) {
        ObjectPooling& pooler = w.Spawn<ObjectPooling>("Pooler");
        pooler.GetTransform().SetPosition(position);
        pooler.pools = std::move(pools);
        return pooler;
    }
    // A gun with its spawn point, rotation reference and particles; fires once the frames run.
    AutoFiring& Gun(SelectBullet kind = SelectBullet::NormalBullet) {
        GameObject& gun = w->CreateObject("Gun");
        spawnPoint = &w->CreateObject("SpawnPoint", &gun.transform);
        rotation = &w->CreateObject("DefaultRot");
        rotation->transform.SetEulerAngles({0, 90, 0});
        AutoFiring& firing = gun.AddComponent<AutoFiring>();
        firing.shootParticles = &gun.AddComponent<ParticleEffect>();
        firing.bulletSpawnPoint = spawnPoint;
        firing.defaultRot = rotation;
        firing.selectBulletType = kind;
        return firing;
    }
    // Active copies among the pooler's children: the shots of the last 3 s while a pool lasts.
    [[nodiscard]] static int ActiveCopies(const ObjectPooling& pooler) {
        int n = 0;
        for (const Transform* child : pooler.GetTransform().Children()) n += child->Object().ActiveSelf();
        return n;
    }
    [[nodiscard]] int Warnings() const {
        int n = 0;
        for (const LogLine& l : w.capture.lines) n += l.level == LogLevel::Warning;
        return n;
    }

    GameObject* spawnPoint = nullptr;
    GameObject* rotation = nullptr;

private:
    std::vector<std::unique_ptr<Blueprint>> templates_;  // outlive the world's objects

protected:
    GameWorld w;
};

}  // namespace twinhand::testing
