// The bot's memory of what it saw: it acts on the newest sight at least a reaction time old,
// across the ring's wrap-around, and on nothing until such a sight exists.
#include "app/delayed_sights.h"

#include <gtest/gtest.h>

namespace twinhand {
namespace {

struct Seen {
    double time = 0;
    int id = 0;
};

TEST(DelayedSightsTest, RemembersTheNewestSightAReactionTimeOld) {
    DelayedSights<Seen, 8> sights;
    EXPECT_EQ(sights.Remembered(1.0, 0.25), nullptr) << "nothing seen yet";
    // Sights every 0.1 s: 20 of them wrap the ring of 8 twice over, which keeps 12 to 19.
    for (int i = 0; i < 20; ++i) sights.Add({i * 0.1, i});
    struct Case {
        double now;
        int expected;  // -1: none old enough among those kept
    };
    for (const Case c : {Case{1.9, 16}, Case{1.97, 17}, Case{2.2, 19}, Case{1.5, 12}, Case{1.4, -1}}) {
        SCOPED_TRACE("now " + std::to_string(c.now));
        const Seen* s = sights.Remembered(c.now, 0.25);
        if (c.expected < 0) {
            EXPECT_EQ(s, nullptr) << "sight 11 was pushed out of the ring";
        } else {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->id, c.expected);
        }
    }
    sights.Clear();
    EXPECT_EQ(sights.Remembered(5.0, 0.25), nullptr) << "a cleared memory keeps nothing";
    sights.Add({4.0, 99});
    ASSERT_NE(sights.Remembered(5.0, 0.25), nullptr);
    EXPECT_EQ(sights.Remembered(5.0, 0.25)->id, 99);
}

}  // namespace
}  // namespace twinhand
