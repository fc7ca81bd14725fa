/*
 * Drives a button with a simulated pointer and checks which calls reach a recorder, and in what
 * order. Pointer actions take effect only when the UI world is stepped, so each test presses,
 * moves or releases, runs frames, and then reads the recorded calls and the button's look. The
 * recorder is never cleared within a test, so later counts include earlier taps; a full tap adds
 * three calls: press, release and click.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "support/ui_world.h"

namespace twinhand::testing {
namespace {

using Calls = std::vector<std::string>;

// The order of the members matters: the recorder is fetched from the world first because the
// button is created with it.
class ButtonTest : public ::testing::Test {
protected:
    UiWorld ui;
    CallRecorder& recorder = ui.Recorder();
    Button& play = ui.MakeButton("play", {0, 0}, {200, 100}, recorder);  // centre of the canvas
    const Vec2 centre = ui.At({540, 960});
    const Vec2 outside = ui.At({540, 1200});

    // Makes all three pointer actions before any frame runs, then steps three frames for the
    // button to work through them.
    void Tap(Vec2 down, Vec2 up) {
        ui.pointer.Press(down);
        ui.pointer.Move(up);
        ui.pointer.Release();
        ui.Step(1.0f / 60, 3);
    }
};

TEST_F(ButtonTest, PressAndReleaseCallPressReleaseAndClickInOrder) {
    ui.pointer.Press(centre);
    ui.Step(1.0f / 60);
    EXPECT_EQ(recorder.calls, Calls{"play press"});
    EXPECT_TRUE(play.Pressed());
    EXPECT_EQ(play.Tint(), play.pressedColor);
    ui.pointer.Release();
    ui.Step(1.0f / 60);
    EXPECT_EQ(recorder.calls, (Calls{"play press", "play release", "play click"}));
    EXPECT_FALSE(play.Pressed());
    EXPECT_EQ(play.Tint(), play.normalColor);
}

// The new bindings go behind the one the button was made with, so "play click" still comes first.
// The argument 7 arrives as "count 7".
TEST_F(ButtonTest, ABindingListCallsInItsOrderWithArguments) {
    play.onClick.push_back({&recorder.Object(), "CallRecorder", "Count", {7}});
    play.onClick.push_back({&recorder.Object(), "", "Note", {std::string("last")}});
    Tap(centre, centre);
    EXPECT_EQ(recorder.calls, (Calls{"play press", "play release", "play click", "count 7", "last"}));
}

TEST_F(ButtonTest, ADisabledButtonCallsNothing) {
    play.interactable = false;
    Tap(centre, centre);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(play.Tint(), play.disabledColor);
}

// The button is disabled between press and release, so the press already recorded stays the only
// call.
TEST_F(ButtonTest, AButtonDisabledWhileHeldCallsNoReleaseOrClick) {
    ui.pointer.Press(centre);
    ui.Step(1.0f / 60);
    play.interactable = false;
    ui.pointer.Release();
    ui.Step(1.0f / 60);
    EXPECT_EQ(recorder.calls, Calls{"play press"});
}

TEST_F(ButtonTest, APressThatStartsOutsideClicksNothing) {
    Tap(outside, centre);
    EXPECT_TRUE(recorder.calls.empty());
}

// The button that took the press still gets the release when the pointer is elsewhere; only the
// click needs the pointer to be over it.
TEST_F(ButtonTest, APressDraggedOffReleasesWithoutClick) {
    ui.pointer.Press(centre);
    ui.pointer.Move(outside);
    ui.Step(1.0f / 60, 2);
    EXPECT_FALSE(play.Pressed()) << "no pressed look while the pointer is off the button";
    ui.pointer.Release();
    ui.Step(1.0f / 60);
    EXPECT_EQ(recorder.calls, (Calls{"play press", "play release"}));
}

TEST_F(ButtonTest, AnImageOnTopTakesThePress) {
    // Anchors from 0 to 1 with no extra size stretch the cover over the whole canvas, button
    // included.
    GameObject& cover = ui.Element("cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
    auto& image = cover.AddComponent<Image>();
    Tap(centre, centre);
    EXPECT_TRUE(recorder.calls.empty());

    image.raycastTarget = false;  // a see-through overlay lets presses through
    Tap(centre, centre);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

// The label fills the button and is itself a raycast target, so it is what the pointer hits; the
// press must pass up to its parent.
TEST_F(ButtonTest, APressOnAChildElementReachesTheButton) {
    GameObject& label = ui.Element("label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &play.Object()).Object();
    label.AddComponent<Text>().raycastTarget = true;
    Tap(centre, centre);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(ButtonTest, AHiddenButtonTakesNoPress) {
    play.Object().SetActive(false);
    Tap(centre, centre);
    EXPECT_TRUE(recorder.calls.empty());
}

// The first tap is 180 right and 90 up from the centre: inside the scaled half size of 200 x 100,
// but outside the unscaled 100 x 50.
TEST_F(ButtonTest, AScaledAndMovedButtonIsHitWhereItIsDrawn) {
    play.GetTransform().SetLocalScale({2, 2, 1});  // now 400 x 200
    Tap(ui.At({540 + 180, 960 + 90}), ui.At({540 + 180, 960 + 90}));
    EXPECT_EQ(recorder.calls.size(), 3u);
    play.GetTransform().SetPosition({100, 100, 0});
    Tap(ui.At({100 + 190, 100}), ui.At({100 + 190, 100}));
    EXPECT_EQ(recorder.calls.size(), 6u);
}

TEST_F(ButtonTest, ABindingThatReachesNothingWarnsAndTheRestStillRun) {
    // Inserted at the front so that the failing binding runs first and the working one has to
    // follow it; this is also why the warning says binding 0.
    play.onClick.insert(play.onClick.begin(), ButtonBinding{&recorder.Object(), "", "NoSuchOperation", {}});
    Tap(centre, centre);
    EXPECT_EQ(recorder.calls, (Calls{"play press", "play release", "play click"}));
    EXPECT_TRUE(ui.capture.Contains(
        "Canvas/play: Button: binding 0 (NoSuchOperation) reaches no component with that operation on Recorder"));
}

}  // namespace
}  // namespace twinhand::testing
