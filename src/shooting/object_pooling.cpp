/*
 * Builds the copies of each pool's prefab up front and hands them out by tag. Start fills one
 * queue per tag with inactive children of this object, so SpawnFromPool finds nothing before it
 * has run. A spawn takes the front copy, rotates the queue, and returns the copy active at the
 * position asked for.
 */
#include "shooting/object_pooling.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/require.h"
#include "platform/core/world.h"

namespace twinhand {

void ObjectPooling::Awake() { Instance = this; }

void ObjectPooling::Start() {
    poolDictionary.clear();
    World& world = GetWorld();
    for (const Pool& pool : pools) {
        if (poolDictionary.count(pool.tag)) {
            world.GetLog().Warning(Object().Path() + ": ObjectPooling: pool tag \"" + pool.tag +
                                   "\" is used twice in pools; give each pool its own tag (the later one is skipped)");
            continue;
        }
        PoolQueue queue;
        for (int i = 0; i < pool.size; ++i) {
            GameObject& copy = Require(world.Instantiate(pool.prefab), "pools.prefab");
            copy.transform.SetParent(&GetTransform(), true);
            copy.SetActive(false);
            queue.Append(copy);
        }
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

GameObject* ObjectPooling::SpawnFromPool(std::string_view tag, Vec3 position) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        GetWorld().GetLog().Warning("Pool with tag" + std::string(tag) + "Does't excist.");
        return nullptr;
    }
    PoolQueue& queue = it->second;
    // A pool of size 0 keeps its tag but has an empty queue: null comes back without the warning
    // an unknown tag gives.
    if (queue.Empty()) return nullptr;
    GameObject& copy = Require(queue.Front(), "pool copy (destroyed by someone else)");
    // No copy is checked back in or tested for being active, so the pool's size bounds how many
    // can be out at once.
    queue.Rotate();
    // Activation first: whatever the copy does on waking still sees its old position.
    copy.SetActive(true);
    copy.transform.SetPosition(position);
    return &copy;
}

}  // namespace twinhand
