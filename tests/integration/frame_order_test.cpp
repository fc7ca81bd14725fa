// The order of a whole frame, seen by one recorder: hooks, routines, delayed calls, tweens,
// animators, physics steps, render and destroys. Moving any phase, or a service doing its work
// in another phase, changes the sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "support/game_world.h"
#include "support/temp_content.h"

namespace twinhand::testing {
namespace {

std::vector<std::string>* gPhases = nullptr;
void Mark(const std::string& phase) {
    if (gPhases) gPhases->push_back(phase);
}

class PhaseRecorder : public Component {
public:
    Weak<GameObject> doomed;

    void Start() override {
        Mark("Start");
        StartRoutine(EveryFrame());
        GetWorld().Get<Tweens>().LocalMoveX(Object(), 1, 10).OnUpdate([] { Mark("tween"); });
    }
    void FixedUpdate() override { Mark("FixedUpdate"); }
    void OnTriggerEnter(Collider&) override { Mark("contact"); }
    void Update() override {
        Mark("Update");
        if (GetWorld().time.frameCount == 0) Invoke("Delayed", 0);
        if (GetWorld().time.frameCount == 1 && doomed) GetWorld().Destroy(*doomed);
    }
    void LateUpdate() override { Mark("LateUpdate"); }
    // Bindable, for the delayed call and the animator's end event.
    void Delayed() { Mark("delayed call"); }
    void Animated() { Mark("animator"); }

private:
    Routine EveryFrame() {
        for (;;) {
            Mark("routine");
            co_await NextFrame();
        }
    }
};

class DestroyProbe : public Component {
public:
    void OnDestroy() override { Mark("OnDestroy"); }
};

class RenderProbe : public Service {
public:
    void OnRender() override { Mark("render"); }
};

TEST(FrameOrderTest, EveryPhaseOfAFrameRunsInItsPlace) {
    TempContent content;
    // A looping state a little shorter than a frame: its end event runs once every animator step.
    content.Write("animators/phases.json",
                  R"({"parameters": {}, "states": [{"name": "Tick", "duration": 0.015, "loop": true,)"
                  R"( "events": [{"operation": "Animated"}]}], "transitions": []})");
    GameWorld w(content.path);
    w.types.Component<PhaseRecorder>("PhaseRecorder")
        .Operation("Delayed", &PhaseRecorder::Delayed)
        .Operation("Animated", &PhaseRecorder::Animated);
    w.types.Component<DestroyProbe>("DestroyProbe");
    w->Add<RenderProbe>(std::make_unique<RenderProbe>());  // last, like the renderer

    std::vector<std::string> phases;
    gPhases = &phases;
    GameObject& gate = w->CreateObject("Gate");
    gate.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& recorderObject = w->CreateObject("Recorder");
    PhaseRecorder& recorder = recorderObject.AddComponent<PhaseRecorder>();
    recorderObject.AddComponent<SphereCollider>();
    recorderObject.AddComponent<Rigidbody>().isKinematic = true;
    recorderObject.AddComponent<Animator>().controller = "phases";
    recorder.doomed = &w->CreateObject("Doomed").AddComponent<DestroyProbe>().Object();

    w.Step(Time::kFixedStep, 2);  // one physics step a frame
    gPhases = nullptr;
    const std::vector<std::string> expected = {
        // frame 1: the physics step comes before Start, so only the contact is seen there
        "contact", "Start", "routine", "Update", "delayed call", "tween", "animator", "LateUpdate", "render",
        // frame 2
        "FixedUpdate", "Update", "routine", "tween", "animator", "LateUpdate", "render", "OnDestroy"};
    EXPECT_EQ(phases, expected);
    for (const LogLine& line : w.capture.lines) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace twinhand::testing
