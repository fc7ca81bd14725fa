/*
 * Condenses a level's object tree into a LevelUsage whose feature list can be compared between
 * levels. SurveyLevel hands the level's direct children, apart from the rig, to the recursive
 * Walk, which appends raw names to two shared lists. Those lists are sorted and stripped of
 * repeats once the whole tree is seen, then joined, and the rig is read last for its bullets and
 * toss setting.
 */
#include "app/level_usage.h"

#include <algorithm>
#include <array>

#include "engine/core/transform.h"
#include "engine/render/text_label.h"
#include "game/enemies/obstacles_damage.h"
#include "game/enemies/rotate_gameobject.h"
#include "game/flow/level_check_note.h"
#include "game/player/gun_swapping.h"
#include "game/shooting/auto_firing.h"

namespace twinhand {

namespace {
// The tags of the markers enemies and the rig react to.
constexpr std::array<const char*, 5> kMarkerTags = {"Rotate", "RotateBack", "RotateEnemy", "RotateEnemyBack",
                                                    "SlowDown"};

// Both lists may receive the same name many times, and SurveyLevel removes the repeats. Enemy
// counts go straight into usage, so every enemy placed adds to them.
void Walk(const GameObject& o, const TypeRegistry& engineTypes, LevelUsage& usage, std::vector<std::string>& types,
          std::vector<std::string>& markers) {
    for (const auto& c : o.Components()) {
        if (dynamic_cast<const LevelCheck*>(c.get())) continue;  // a note, not part of the level
        const std::string type = c->TypeName();
        // A type counts as gameplay when the engine registry does not know its name.
        if (!engineTypes.Find(type)) types.push_back(type);
        if (const auto* enemy = dynamic_cast<const ObstaclesDamage*>(c.get())) {
            if (enemy->selectType == SelectEnemy::Small) ++usage.smallEnemies;
            if (enemy->selectType == SelectEnemy::Medium) ++usage.mediumEnemies;
            if (enemy->selectType == SelectEnemy::Big) ++usage.bigEnemies;
        }
    }
    for (const char* tag : kMarkerTags)
        if (o.CompareTag(tag)) markers.push_back(std::string("marker ") + tag);
    if (o.CompareTag("SlowDown")) {
        std::vector<TextLabel*> labels;
        o.GetComponentsInChildren(labels, true);
        // One label reading exactly SLOW is enough, and a later zone without one does not clear
        // the flag.
        for (const TextLabel* label : labels) usage.slowSign = usage.slowSign || label->text == "SLOW";
    }
    for (const Transform* child : o.transform.Children()) Walk(child->Object(), engineTypes, usage, types, markers);
}

void SortDistinct(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

LevelUsage SurveyLevel(const GameObject& level, const TypeRegistry& engineTypes) {
    LevelUsage usage;
    usage.name = level.name;
    if (const auto* note = level.GetComponent<LevelCheck>()) {
        usage.idlePlayerMayWin = note->idlePlayerMayWin;
        usage.rushToFinish = note->rushToFinish;
    }
    std::vector<std::string> types, markers;
    const GameObject* rig = nullptr;
    for (const Transform* child : level.transform.Children()) {
        const GameObject& o = child->Object();
        // The first such child alone is taken as the rig; another one would be walked like any
        // other object.
        if (!rig && o.GetComponent<RotateGameobject>()) {
            rig = &o;  // the same in every level: only its settings tell levels apart
            continue;
        }
        Walk(o, engineTypes, usage, types, markers);
    }
    SortDistinct(types);
    SortDistinct(markers);
    usage.features = types;
    usage.features.insert(usage.features.end(), markers.begin(), markers.end());
    if (!rig) return usage;
    if (const auto* gun = rig->GetComponentInChildren<AutoFiring>(true))
        usage.features.push_back(gun->selectBulletType == SelectBullet::HumanBullet ? "bullets player"
                                                                                    : "bullets plain");
    // The rig was never walked, so this finds a ChangeHand only where the level itself places one.
    const bool handOvers = std::find(types.begin(), types.end(), "ChangeHand") != types.end();
    if (const auto* swapping = rig->GetComponentInChildren<GunSwapping>(true); swapping && handOvers)
        usage.features.push_back(swapping->toss ? "toss quick" : "toss slow");
    return usage;
}

}  // namespace twinhand
