// The shipped content loads in process, and every scene of it builds and runs its first frames
// without a load error or a warning.
#include <gtest/gtest.h>

#include "support/game_world.h"

namespace twinhand::testing {
namespace {

TEST(ShippedContentTest, EverySceneBuildsAndRunsWithoutAWarning) {
    GameWorld w;
    w.LoadContent(ContentDir());
    ASSERT_NE(w.library, nullptr);
    ASSERT_GT(w.library->SceneCount(), 0);
    for (int scene = 0; scene < w.library->SceneCount(); ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        ASSERT_TRUE(w->LoadSceneNow(scene));
        for (const std::string& e : w->LoadErrors()) ADD_FAILURE() << e;
        EXPECT_GT(w->ObjectCount(), 100u);
        w.Run(1.0f);
    }
    for (const LogLine& line : w.capture.lines) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace twinhand::testing
