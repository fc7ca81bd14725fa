#pragma once
// The broadphase's spatial index: a uniform grid over the ground plane (x and z; levels are flat
// and long), hashed into a table of cell lists, holding ids with their bounds. Moving an id within
// its cells costs no list links, across them a few; a query visits only the cells its box covers,
// tests the bounds there, and of an id filed in several of them counts only the first cell they
// share (so that no marks are needed to visit each id once). Ids too large for a few cells are kept
// on one list that every query visits. Storage is recycled: after the index has held as many ids
// and cells as it will, nothing is allocated.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace twinhand {

class BroadphaseGrid {
public:
    // cellSize: the side of a cell in world units.
    explicit BroadphaseGrid(float cellSize);

    // Room for ids below count, and for their cells.
    void Reserve(size_t count);
    // Files id with its bounds under the cells they cover; Move gives it new bounds (refiled when
    // its cells change), Erase takes it out. An id is filed at most once.
    void Insert(int id, Vec3 min, Vec3 max);
    void Move(int id, Vec3 min, Vec3 max);
    void Erase(int id);

    // Calls visit(id) once for each filed id whose bounds overlap the box (faces touching count).
    // visit must not change the index.
    template <class Visit>
    void Query(Vec3 min, Vec3 max, Visit&& visit);

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        friend bool operator==(const CellRange& a, const CellRange& b) {
            return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1;
        }
        [[nodiscard]] long long Count() const {
            return static_cast<long long>(x1 - x0 + 1) * static_cast<long long>(z1 - z0 + 1);
        }
    };
    struct Node {  // one id in one cell's list
        int id = -1;
        int x = 0, z = 0;              // the cell (buckets are shared by the cells that hash alike)
        int next = -1, previous = -1;  // in the bucket's list
        int nextOfId = -1;             // the id's next node
    };
    struct Filed {
        Vec3 min{0}, max{0};
        CellRange cells;
        int firstNode = -1;
        bool filed = false;
        bool large = false;  // on the large list, in no cell
    };
    [[nodiscard]] int CellOf(float v) const {
        // Physics files only bounds within 1e7 of the origin; the clamp keeps the cell an int anyway.
        const float cell = std::min(std::max(v * cellsPerUnit_, -1e9f), 1e9f);
        const int truncated = static_cast<int>(cell);
        return truncated - (cell < static_cast<float>(truncated) ? 1 : 0);  // floor
    }
    [[nodiscard]] CellRange CellsOf(Vec3 min, Vec3 max) const {
        return {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
    }
    [[nodiscard]] size_t Bucket(int x, int z) const {
        const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & (heads_.size() - 1);
    }
    [[nodiscard]] static bool Overlaps(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
        return minA.x <= maxB.x && minB.x <= maxA.x && minA.z <= maxB.z && minB.z <= maxA.z && minA.y <= maxB.y &&
               minB.y <= maxA.y;
    }
    void Link(int id);
    void Unlink(int id);
    // More buckets (a power of two), the linked ids linked anew: called before the nodes outnumber
    // the buckets.
    void Grow(size_t buckets);

    float cellsPerUnit_;
    std::vector<int> heads_;  // first node of each bucket's list, -1 when empty
    std::vector<Node> nodes_;
    int freeNode_ = -1;  // free nodes, linked through next
    size_t nodesInUse_ = 0;
    std::vector<Filed> filed_;  // index = id
    size_t filedCount_ = 0;     // ids filed
    std::vector<int> large_;
};

template <class Visit>
void BroadphaseGrid::Query(Vec3 min, Vec3 max, Visit&& visit) {
    if (filedCount_ == 0) return;
    for (const int id : large_)
        if (const Filed& f = filed_[static_cast<size_t>(id)]; Overlaps(min, max, f.min, f.max)) visit(id);
    const CellRange range = CellsOf(min, max);
    if (range.Count() > static_cast<long long>(heads_.size())) {  // as wide as the table: every id
        for (size_t id = 0; id < filed_.size(); ++id)
            if (const Filed& f = filed_[id]; f.filed && !f.large && Overlaps(min, max, f.min, f.max))
                visit(static_cast<int>(id));
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z)
            for (int n = heads_[Bucket(x, z)]; n >= 0;) {
                const Node& node = nodes_[static_cast<size_t>(n)];
                n = node.next;
                if (node.x != x || node.z != z) continue;  // another cell that hashes alike
                // The bounds overlap, and this is the first cell the id shares with the range.
                const Filed& f = filed_[static_cast<size_t>(node.id)];
                if (Overlaps(min, max, f.min, f.max) && std::max(f.cells.x0, range.x0) == x &&
                    std::max(f.cells.z0, range.z0) == z)
                    visit(node.id);
            }
}

}  // namespace twinhand
