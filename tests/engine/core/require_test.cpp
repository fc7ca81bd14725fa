// RequireAt guards list reads taken from content and saved progress: every index outside the list
// is a fault naming the index, the list and its size; every index inside hands out that entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/require.h"

namespace twinhand {
namespace {

TEST(RequireTest, RequireAtRefusesEveryIndexOutsideTheList) {
    std::vector<int> gaps{3, 5};
    const struct {
        long long index;
        const char* fault;
    } outside[] = {
        {-1, "index -1 out of range of 'levelwiseGaps' (size 2)"},
        {2, "index 2 out of range of 'levelwiseGaps' (size 2)"},
        {1LL << 32, "index 4294967296 out of range of 'levelwiseGaps' (size 2)"},
    };
    for (const auto& c : outside) {
        try {
            RequireAt(gaps, c.index, "levelwiseGaps");
            ADD_FAILURE() << "index " << c.index << " was handed out";
        } catch (const Fault& f) {
            EXPECT_EQ(std::string(f.what()), c.fault);
        }
    }
    RequireAt(gaps, 1, "levelwiseGaps") = 7;
    EXPECT_EQ(&RequireAt(gaps, 0, "levelwiseGaps"), &gaps[0]);
    EXPECT_EQ(gaps[1], 7);

    std::vector<int> none;
    EXPECT_THROW(RequireAt(none, 0, "levelwiseGaps"), Fault);
}

}  // namespace
}  // namespace twinhand
