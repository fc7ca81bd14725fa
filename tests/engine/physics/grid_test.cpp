#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/physics_grid.h"

namespace twinhand {
namespace {

struct Box {
    Vec3 min{0}, max{0};
    bool filed = false;
};

bool Overlaps(const Box& a, Vec3 min, Vec3 max) {
    return glm::all(glm::lessThanEqual(a.min, max)) && glm::all(glm::lessThanEqual(min, a.max));
}

// Against a list of boxes tested one by one, through inserts, moves within and across cells,
// erases, boxes too large for cells and far away, and more cells than the first table holds: each
// query visits every filed box that overlaps it, once, and nothing else. Cells smaller than most
// boxes put each box in many cells.
class BroadphaseGridTest : public ::testing::TestWithParam<float> {};

TEST_P(BroadphaseGridTest, QueriesFindEveryOverlappingIdOnce) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-60, 60), size(0.1f, 3), chance(0, 1);
    const auto randomBox = [&] {
        const Vec3 min(place(random), place(random) * 0.05f, place(random));
        const float large = chance(random) < 0.03f ? 40.0f : 1.0f;
        return Box{min, min + Vec3(size(random), size(random), size(random)) * large, true};
    };
    BroadphaseGrid grid(GetParam());
    std::vector<Box> boxes(3000);
    for (size_t id = 0; id < boxes.size(); ++id) {
        boxes[id] = randomBox();
        if (id == 5) boxes[id].min.x = boxes[id].max.x = 9e6f;  // far away
        grid.Insert(static_cast<int>(id), boxes[id].min, boxes[id].max);
    }
    for (int round = 0; round < 300; ++round) {
        const auto id = static_cast<size_t>(random() % boxes.size());
        Box& box = boxes[id];
        const float roll = chance(random);
        if (!box.filed) {
            box = randomBox();
            grid.Insert(static_cast<int>(id), box.min, box.max);
        } else if (roll < 0.2f) {
            box.filed = false;
            grid.Erase(static_cast<int>(id));
        } else {
            const Vec3 step = roll < 0.6f ? Vec3(0.05f, 0, -0.05f) : Vec3(place(random), 0, place(random));
            box.min += step;
            box.max += step;
            grid.Move(static_cast<int>(id), box.min, box.max);
        }

        // Every other probe touches the corner of the box just changed: bounds a move left behind
        // would miss it.
        Box probe = round == 299 ? Box{Vec3(-1e7f), Vec3(1e7f)} : randomBox();
        if (round % 2 == 0 && box.filed) probe = Box{box.max, box.max + Vec3(0.01f)};
        std::vector<int> visited;
        grid.Query(probe.min, probe.max, [&](int found) { visited.push_back(found); });
        std::sort(visited.begin(), visited.end());
        ASSERT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end()) << "an id visited twice";
        for (size_t other = 0; other < boxes.size(); ++other) {
            const bool found = std::binary_search(visited.begin(), visited.end(), static_cast<int>(other));
            const bool overlaps = boxes[other].filed && Overlaps(boxes[other], probe.min, probe.max);
            ASSERT_EQ(found, overlaps) << "id " << other << (boxes[other].filed ? "" : " (not filed)") << " in round "
                                       << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, BroadphaseGridTest, ::testing::Values(2.0f, 0.5f));

}  // namespace
}  // namespace twinhand
