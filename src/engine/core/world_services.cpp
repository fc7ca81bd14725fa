// Service slots: one per service type, shared by every world.
#include "engine/core/world.h"

#include <algorithm>
#include <string>

#include "engine/core/require.h"

namespace twinhand {

// The counter is shared by all worlds, so a slot number means the same in each of them.
size_t World::NextSlot() {
    static size_t next = 0;
    return next++;
}

void World::AddService(size_t slot, Service& service) {
    // Gaps are filled with null: slot 4 in a table of 2 makes it 5 long.
    if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
    slots_[slot] = &service;
    // A service added under several slots is listed once.
    if (std::find(services_.begin(), services_.end(), &service) == services_.end()) services_.push_back(&service);
}

void World::MissingService(const char* name) {
    throw Fault(std::string("the world has no service ") + name + "; add it before the scene loads");
}

}  // namespace twinhand
