/*
 * Keeps ids filed under the ground cells their bounds cover, as nodes in lists hung from a table
 * of hash buckets. Insert and Move work out the cell range; Link and Unlink turn it into nodes or
 * an entry on the large list. A node sits in two chains, its bucket's and its id's, so an id with
 * nodes is taken out without searching buckets. Freed nodes are chained through next and reused
 * before the pool grows.
 */
#include "engine/physics/physics_grid.h"

#include <algorithm>

namespace twinhand {

namespace {

// Ids covering more cells than this are kept on the large list.
constexpr long long kMostCells = 32;
// A power of two, as Bucket masks the hash with the table size less one; growth by doubling keeps
// it so.
constexpr size_t kFirstBuckets = 1024;
// Cells an id is expected to be filed in, on average.
constexpr size_t kCellsPerId = 4;

}  // namespace

BroadphaseGrid::BroadphaseGrid(float cellSize) : cellsPerUnit_(1 / cellSize), heads_(kFirstBuckets, -1) {}

void BroadphaseGrid::Reserve(size_t count) {
    if (filed_.size() >= count) return;
    filed_.resize(count);
    // Room for each id in a few cells, made now (scene loads, pools filling) rather than in play.
    nodes_.reserve(count * kCellsPerId);
    size_t buckets = heads_.size();
    while (buckets < nodes_.capacity()) buckets *= 2;
    if (buckets > heads_.size()) Grow(buckets);
}

void BroadphaseGrid::Insert(int id, Vec3 min, Vec3 max) {
    // May reallocate filed_, so the reference is taken after it.
    Reserve(static_cast<size_t>(id) + 1);
    Filed& f = filed_[static_cast<size_t>(id)];
    f.min = min;
    f.max = max;
    f.cells = CellsOf(min, max);
    f.filed = true;
    ++filedCount_;
    Link(id);
}

void BroadphaseGrid::Move(int id, Vec3 min, Vec3 max) {
    Filed& f = filed_[static_cast<size_t>(id)];
    // Stored even when the cells stay the same, because Query tests these bounds.
    f.min = min;
    f.max = max;
    const CellRange cells = CellsOf(min, max);
    if (cells == f.cells) return;
    Unlink(id);
    f.cells = cells;
    Link(id);
}

void BroadphaseGrid::Erase(int id) {
    Filed& f = filed_[static_cast<size_t>(id)];
    if (!f.filed) return;
    Unlink(id);
    f.filed = false;
    --filedCount_;
}

void BroadphaseGrid::Link(int id) {
    Filed& f = filed_[static_cast<size_t>(id)];
    // A range of 4 by 8 cells (32) still gets nodes; 3 by 11 (33) goes on the large list.
    f.large = f.cells.Count() > kMostCells;
    if (f.large) {
        large_.push_back(id);
        return;
    }
    // Done before the first node is made: Grow relinks the ids that have nodes, so this one is not
    // linked twice.
    if (nodesInUse_ + static_cast<size_t>(f.cells.Count()) > heads_.size()) Grow(heads_.size() * 2);
    for (int x = f.cells.x0; x <= f.cells.x1; ++x)
        for (int z = f.cells.z0; z <= f.cells.z1; ++z) {
            if (freeNode_ < 0) {
                freeNode_ = static_cast<int>(nodes_.size());
                nodes_.emplace_back();
            }
            const int n = freeNode_;
            Node& node = nodes_[static_cast<size_t>(n)];
            freeNode_ = node.next;
            const auto bucket = Bucket(x, z);
            node = Node{id, x, z, heads_[bucket], -1, f.firstNode};
            if (node.next >= 0) nodes_[static_cast<size_t>(node.next)].previous = n;
            heads_[bucket] = n;
            f.firstNode = n;
            ++nodesInUse_;
        }
}

void BroadphaseGrid::Unlink(int id) {
    Filed& f = filed_[static_cast<size_t>(id)];
    if (f.large) {
        large_.erase(std::find(large_.begin(), large_.end(), id));
        f.large = false;
        return;
    }
    for (int n = f.firstNode; n >= 0;) {
        Node& node = nodes_[static_cast<size_t>(n)];
        const int following = node.nextOfId;
        // Without a previous node this one heads its bucket, which is found with the table size it
        // was linked under.
        if (node.previous >= 0)
            nodes_[static_cast<size_t>(node.previous)].next = node.next;
        else
            heads_[Bucket(node.x, node.z)] = node.next;
        if (node.next >= 0) nodes_[static_cast<size_t>(node.next)].previous = node.previous;
        node.next = freeNode_;
        freeNode_ = n;
        --nodesInUse_;
        n = following;
    }
    f.firstNode = -1;
}

void BroadphaseGrid::Grow(size_t buckets) {
    // The ids linked now go into the larger table; the one being linked follows by itself.
    std::vector<int> linked;
    for (size_t id = 0; id < filed_.size(); ++id)
        if (filed_[id].firstNode >= 0) {
            linked.push_back(static_cast<int>(id));
            Unlink(static_cast<int>(id));
        }
    // Resized only after the unlinking, which needs the old size to find each bucket.
    heads_.assign(buckets, -1);
    for (const int id : linked) Link(id);
}

}  // namespace twinhand
