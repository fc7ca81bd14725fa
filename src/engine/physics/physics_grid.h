#pragma once
// The broadphase's spatial index: a uniform grid over the ground plane (x and z; levels are flat
// and long), hashed into a table of cell lists, holding ids with their bounds' cells. Moving an id
// within its cells costs nothing, across them a few list links; a query visits only the cells its
// box covers. Ids too large for a few cells are kept on one list that every query visits. Storage
// is recycled: after the index has held as many ids and cells as it will, nothing is allocated.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace twinhand {

class BroadphaseGrid {
public:
    BroadphaseGrid();

    // Room for ids below count, and for their cells.
    void Reserve(size_t count);
    // Files id under the cells its bounds cover; Move refiles it (nothing to do when its cells stay
    // the same), Erase takes it out. An id is filed at most once.
    void Insert(int id, Vec3 min, Vec3 max);
    void Move(int id, Vec3 min, Vec3 max);
    void Erase(int id);

    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        friend bool operator==(const CellRange& a, const CellRange& b) {
            return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1;
        }
        [[nodiscard]] long long Count() const {
            return static_cast<long long>(x1 - x0 + 1) * static_cast<long long>(z1 - z0 + 1);
        }
    };
    [[nodiscard]] static CellRange CellsOf(Vec3 min, Vec3 max);

    // Calls visit(id) once for each filed id in the cells the box covers: every id whose bounds
    // overlap the box, and some near it (the caller tests the bounds).
    template <class Visit>
    void Query(Vec3 min, Vec3 max, Visit&& visit) {
        Query(CellsOf(min, max), visit);
    }
    template <class Visit>
    void Query(const CellRange& range, Visit&& visit);

private:
    struct Node {  // one id in one cell's list
        int id = -1;
        int bucket = 0;
        int next = -1, previous = -1;  // in the bucket's list
        int nextOfId = -1;             // the id's next node
    };
    struct Filed {
        CellRange cells;
        int firstNode = -1;
        std::uint32_t seen = 0;  // the last query that visited it
        bool filed = false;
        bool large = false;  // on the large list, in no cell
    };

    [[nodiscard]] size_t Bucket(int x, int z) const;
    void Link(int id);
    void Unlink(int id);
    // More buckets (a power of two), the linked ids linked anew: called before the nodes outnumber
    // the buckets.
    void Grow(size_t buckets);
    [[nodiscard]] bool FirstVisit(int id);

    std::vector<int> heads_;  // first node of each bucket's list, -1 when empty
    std::vector<Node> nodes_;
    int freeNode_ = -1;  // free nodes, linked through next
    size_t nodesInUse_ = 0;
    std::vector<Filed> filed_;  // index = id
    std::vector<int> large_;
    std::uint32_t query_ = 0;
};

template <class Visit>
void BroadphaseGrid::Query(const CellRange& range, Visit&& visit) {
    if (++query_ == 0) {  // the counter wrapped: no id may look visited
        for (Filed& f : filed_) f.seen = 0;
        query_ = 1;
    }
    for (const int id : large_)
        if (FirstVisit(id)) visit(id);
    if (range.Count() > static_cast<long long>(heads_.size())) {  // as wide as the table: every id
        for (size_t id = 0; id < filed_.size(); ++id)
            if (filed_[id].filed && FirstVisit(static_cast<int>(id))) visit(static_cast<int>(id));
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z)
            for (int n = heads_[Bucket(x, z)]; n >= 0; n = nodes_[static_cast<size_t>(n)].next)
                if (const int id = nodes_[static_cast<size_t>(n)].id; FirstVisit(id)) visit(id);
}

inline bool BroadphaseGrid::FirstVisit(int id) {
    Filed& f = filed_[static_cast<size_t>(id)];
    if (f.seen == query_) return false;
    f.seen = query_;
    return true;
}

}  // namespace twinhand
