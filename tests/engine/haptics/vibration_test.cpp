#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/haptics/vibration.h"
#include "support/capture_sink.h"

namespace twinhand {
namespace {

// No game controller on a test machine: each vibration is a debug line, kept out of stderr.
TEST(SdlVibration, WithoutAControllerEachVibrationIsADebugLine) {
    Log log;
    testing::CaptureSink capture;
    log.Attach(&capture);
    {
        SdlVibration vibration(log);
        vibration.Vibrate(40);
        vibration.Vibrate(400);
    }
    log.Detach(&capture);
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0].level, LogLevel::Debug);
    EXPECT_EQ(capture.lines[0].text, "vibrate 40 ms");
    EXPECT_EQ(capture.lines[1].text, "vibrate 400 ms");
}

}  // namespace
}  // namespace twinhand
