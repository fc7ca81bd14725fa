#pragma once
// Internal: the state behind Tweens. Top-level tweens and sequences are on an active list in
// creation order; members of a sequence are driven by it and are not on the list. Nothing is
// freed while the list is walked: killed and finished tweens are marked dead and swept after
// the update, so callbacks may kill and create tweens freely.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tweens.h"

namespace twinhand {

struct Tweens::Impl {
    using Hot = tween_detail::Hot;
    using Record = tween_detail::Record;
    using Kind = tween_detail::Kind;

    // A slot's two parts, one load away for the walk.
    struct Entry {
        Hot* hot;
        Record* cold;
        [[nodiscard]] std::uint32_t Slot() const { return cold->slot; }
    };

    tween_detail::Store store;
    std::vector<Entry> active;                              // top-level tweens, oldest first
    std::vector<std::uint32_t> toFree;                      // dead tweens, freed once the update is over
    bool listChanged = false;                               // a tween died or joined a sequence: sweep `active`
    std::map<std::string, std::uint32_t, std::less<>> ids;  // interned once, so ids cost no heap later
    Log* log = nullptr;
    std::exception_ptr fault;  // first callback fault when there is no log to report it to

    // A live tween (not killed, not finished) with this generation, or nullptr.
    Hot* Resolve(std::uint32_t slot, std::uint32_t generation);
    // Also a tween that finished or died during this update (still readable until the sweep).
    [[nodiscard]] bool HoldsAny(std::uint32_t slot, std::uint32_t generation) const;

    std::uint32_t Create(Kind kind, Trackable* target, float duration);
    std::uint32_t Intern(std::string_view id);
    [[nodiscard]] std::uint32_t FindId(std::string_view id) const;
    void MarkDead(std::uint32_t slot);
    void AddMember(std::uint32_t sequence, std::uint32_t member, bool joined);

    void Update(float dt);

private:
    enum class Sampled { Waiting, Playing, TargetLost };
    [[nodiscard]] bool Advance(Hot& h, Record& r, float dt);
    void Step(std::uint32_t slot, float dt);
    Sampled Sample(std::uint32_t slot, float t);
    void Layout(std::uint32_t sequence);
    enum class Placed { Next, Stop, TargetLost };
    bool PlaceMembers(std::uint32_t sequence, float position);
    Placed PlaceBackward(std::uint32_t sequence, std::uint32_t member, float position);
    Placed Place(std::uint32_t sequence, std::uint32_t member, float position);
    void RunCallback(TweenCallback& callback);
    void Sweep();
    void Free(std::uint32_t slot);
};

}  // namespace twinhand
