// The noise a formation adds to its points.
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/formation_base.h"

namespace twinhand::testing {
namespace {

// The smallest formation that can be spawned: it overrides EvaluatePoints and puts its second
// point at x = Spread, which lets the test read the default spread.
class LineFormation : public FormationBase {
public:
    std::vector<Vec3> EvaluatePoints() override { return {Vec3(0), Vec3(Spread, 0, 0)}; }
};

using FormationBaseTest = EnemiesTest;

TEST_F(FormationBaseTest, FormationNoiseIsPerlinAtTheScaledPositionOnXAndZ) {
    LineFormation& formation = w.Spawn<LineFormation>("Formation");
    formation._noise = 0.37f;
    const Vec3 n = formation.GetNoise({3.3f, 9, 1.7f});
    // The sample point is (3.3 * 0.37, 1.7 * 0.37) = (1.221, 0.629). The y of 9 takes no part, and
    // x and z share one sample.
    const float expected = PerlinNoise(3.3f * 0.37f, 1.7f * 0.37f);
    EXPECT_FLOAT_EQ(n.x, expected);
    EXPECT_FLOAT_EQ(n.y, 0);
    EXPECT_FLOAT_EQ(n.z, expected);
    EXPECT_FLOAT_EQ(formation.EvaluatePoints()[1].x, 1) << "Spread defaults to 1";
}

}  // namespace
}  // namespace twinhand::testing
