/*
 * Builds a ring of switched-off copies for each pool tag in Start, then hands them out in turn
 * from SpawnFromPool. Until Start has run, no tag has a pool and a spawn returns null with a
 * warning.
 */
#include "game/shooting/object_pooling.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/require.h"
#include "engine/core/world.h"

namespace twinhand {

void ObjectPooling::Awake() { Instance = this; }

GameObject& ObjectPooling::MakeCopy(const TemplateRef& prefab) {
    GameObject& copy = Require(GetWorld().Instantiate(prefab), "pools.prefab");
    copy.transform.SetParent(&GetTransform(), true);
    copy.SetActive(false);
    return copy;
}

void ObjectPooling::Start() {
    poolDictionary.clear();
    sources_.clear();
    World& world = GetWorld();
    for (const Pool& pool : pools) {
        if (poolDictionary.count(pool.tag)) {
            world.GetLog().Warning(Object().Path() + ": ObjectPooling: pool tag \"" + pool.tag +
                                   "\" is used twice in pools; give each pool its own tag (the later one is skipped)");
            continue;
        }
        PoolQueue queue;
        // A size of 0 makes no copies but still registers the tag, so a spawn from it returns null
        // without the warning for an unknown tag.
        for (int i = 0; i < pool.size; ++i) queue.Append(MakeCopy(pool.prefab));
        poolDictionary.emplace(pool.tag, std::move(queue));
        sources_.emplace(pool.tag, Source{pool.prefab});
    }
}

GameObject* ObjectPooling::SpawnFromPool(std::string_view tag, Vec3 position) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        GetWorld().GetLog().Warning("Pool with tag" + std::string(tag) + "Does't excist.");
        return nullptr;
    }
    PoolQueue& queue = it->second;
    if (queue.Empty()) return nullptr;
    if (!queue.Front()) {
        // The lookup needs no end check: Start adds a tag to both maps or to neither.
        Source& source = sources_.find(tag)->second;
        if (!source.warnedDestroyed) {
            source.warnedDestroyed = true;
            GetWorld().GetLog().Warning(Object().Path() + ": ObjectPooling: a copy of pool \"" + std::string(tag) +
                                        "\" was destroyed; a fresh copy takes its place. Switch pooled copies off "
                                        "instead of destroying them.");
        }
        queue.ReplaceFront(MakeCopy(source.prefab));
    }
    GameObject& copy = *queue.Front();
    // Checked before SetActive(true) below, after which the copy would look in use every time.
    // With a pool of 3 whose copies all stay active, the fourth spawn gets the first copy again
    // and counts one takeover.
    if (copy.ActiveSelf()) queue.NoteTakenOver();
    queue.Rotate();
    // Activation first: whatever the copy does on waking still sees its old position.
    copy.SetActive(true);
    copy.transform.SetPosition(position);
    return &copy;
}

long long ObjectPooling::TakenOver(std::string_view tag) const {
    const auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? 0 : it->second.TakenOver();
}

}  // namespace twinhand
