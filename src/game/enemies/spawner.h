#pragma once
// A crowd spawner: while the level runs it counts down and adds one character at a random point
// of its box, then waits a random 1..delayinSpawn s, until spawnCount equals wantToSpawn. Crowd
// mode takes characters from the "SpawnEnemy" pool; otherwise it copies a random prefab entry.
// Track turns pause it (stopSpawner) and switch its spread axis (isRotated).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"

namespace twinhand {

class Collider;
class ObjectPooling;

class Spawner : public Component {
public:
    // The first spawner created; nothing reads it.
    static inline Weak<Spawner> Insatance;

    std::vector<TemplateRef> prefab;  // templates for the mode without crowd
    float startingCountDown = 5;      // seconds to the next spawn (authored: the first delay)
    float delayinSpawn = 5;           // upper end of the later delays (the lower end is 1)
    Weak<Collider> _collider;         // the spawn area, found before the first frame
    int wantToSpawn = 0;              // stops when spawnCount equals this (an equality test)
    int spawnCount = 0;
    Weak<GameObject> SpawnedParent;    // every character is put under it
    bool stopSpawner = false;          // pauses the countdown (track turns)
    bool crowdRunner = false;          // true: pool "SpawnEnemy"; false: copies of prefab
    Weak<ObjectPooling> objectPooler;  // found before the first frame
    bool isRotated = false;            // crowd mode: spread along z instead of x

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // One spawn; false when nothing was made (the countdown stays due).
    bool SpawnCharacters();
    [[nodiscard]] Vec3 RandomPointInBox();

    bool warnedNoPrefab_ = false;
};

}  // namespace twinhand
