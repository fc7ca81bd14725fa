#pragma once
// The pools of the loaded scene: everything fired or multiplied at run time (bullets, enemies
// released by gates, player clones, crowd members) is a copy made before play begins.
//
// Awake registers Instance (the last created wins). Start builds one queue per pool tag: `size`
// copies of `prefab`, each parented to the pooler's object (keeping its world placement) and
// deactivated. SpawnFromPool hands the copies out in strict rotation, whether or not the copy is
// still in use; a pool never runs dry and never grows. Copies are never destroyed by the pooler;
// one destroyed by someone else is replaced by a fresh copy when its turn comes (with a warning
// once per pool), so the pool keeps working at its size.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"
#include "game/shooting/pool_queue.h"

namespace twinhand {

class ObjectPooling : public Component {
public:
    // One pool as authored in the scene.
    struct Pool {
        std::string tag;     // the key callers pass; compared exactly
        TemplateRef prefab;  // the object copied into the pool
        int size = 0;        // copies made; fixed for the life of the scene
    };

    static inline Weak<ObjectPooling> Instance;
    std::vector<Pool> pools;  // built in list order

    void Awake() override;
    void Start() override;

    // The next copy of the pool named tag, activated first and then placed at the world position;
    // nothing else of it is touched. A tag with no pool logs a warning and gives nullptr; so does
    // (silently) a pool of size 0, which has nothing to hand out.
    GameObject* SpawnFromPool(std::string_view tag, Vec3 position);
    // How many copies of the pool named tag were handed out while still active, that is taken
    // over from their last use (0 for a tag with no pool): the level check's sign of a pool too
    // small for its level.
    [[nodiscard]] long long TakenOver(std::string_view tag) const;

private:
    struct Source {
        TemplateRef prefab;
        bool warnedDestroyed = false;
    };
    // A new copy of prefab, parented to the pooler and switched off.
    GameObject& MakeCopy(const TemplateRef& prefab);

    // Transparent comparison: a lookup by string_view builds no std::string.
    std::map<std::string, PoolQueue, std::less<>> poolDictionary;
    std::map<std::string, Source, std::less<>> sources_;  // by tag, as poolDictionary
};

}  // namespace twinhand
