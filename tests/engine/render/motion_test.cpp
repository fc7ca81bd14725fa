// What moves at constant speed moves the same distance in every presented frame, whatever the
// display's rate: the real fixed-step pacer turns display frames into 60 Hz game steps (none on
// some frames of a faster display), and the renderer draws each moment between the last two
// steps, as far past the last game step as the display is: a body between its physics steps
// (every 0.02 s), a mesh a frame hook moves (a walking enemy, a steered hand) and the camera a
// frame hook moves (the rig) between their game steps.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/fixed_step_pacer.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "gl_fixture.h"

namespace twinhand::testing {
namespace {

// Moves its object at a constant velocity in its per-frame hook.
class FrameMover : public Component {
public:
    Vec3 velocity{0};
    void Update() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + velocity * GetWorld().time.deltaTime);
    }
};

enum class Moved { Body, MeshInFrameHook, CameraInFrameHook };

class MotionTest : public GlTest {
protected:
    // Row (from the top) of the middle of the red body's pixels; -1 when none is in the picture.
    [[nodiscard]] double RedRow() const {
        double sum = 0;
        long count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; x += 4) {
                const Rgb p = Pixel(x, y);
                if (p.r > 150 && p.g < 60 && p.b < 60) {
                    sum += y;
                    ++count;
                }
            }
        return count > 0 ? sum / static_cast<double>(count) : -1;
    }
};

TEST_F(MotionTest, WhatMovesMovesEvenlyInEveryPresentedFrameAtAnyDisplayRate) {
    for (const Moved kind : {Moved::Body, Moved::MeshInFrameHook, Moved::CameraInFrameHook})
        for (const double hz : {60.0, 90.0, 120.0, 144.0}) {
            const std::string what = std::string(kind == Moved::Body              ? "a body"
                                                 : kind == Moved::MeshInFrameHook ? "a mesh moved per frame"
                                                                                  : "the camera moved per frame") +
                                     " at " + std::to_string(static_cast<int>(hz)) + " Hz";
            UiWorld world;
            RegisterRenderTypes(world.types);
            world->Add(std::make_unique<Physics>(world.Get()));
            std::string error;
            Renderer* drawing = &world->Add(Renderer::Create(world.Get(), ContentDir(), error));
            ASSERT_NE(drawing, nullptr) << error;
            drawing->SetViewport(kWidth, kHeight);
            renderer = drawing;
            GameObject& eye = world->CreateObject("Main Camera");
            eye.tag = "MainCamera";
            eye.transform.SetPosition({0, 0, -6});
            eye.AddComponent<Camera>();
            GameObject& body = world->CreateObject("Bullet");
            body.transform.SetPosition({0, -3.2f, 0});
            body.transform.SetLocalScale(Vec3(0.4f));
            auto& mesh = body.AddComponent<MeshRenderer>();
            mesh.mesh = MeshKind::Box;
            mesh.color = {1, 0, 0, 1};
            const Vec3 velocity{0, 12, 0};
            if (kind == Moved::Body) body.AddComponent<Rigidbody>().velocity = velocity;
            if (kind == Moved::MeshInFrameHook) body.AddComponent<FrameMover>().velocity = velocity;
            // The camera going down the picture moves the box up it.
            if (kind == Moved::CameraInFrameHook) eye.AddComponent<FrameMover>().velocity = -velocity;

            FixedStepPacer pacer;
            std::vector<double> rows;
            for (int frame = 0; frame < static_cast<int>(hz * 0.5); ++frame) {
                const int steps = pacer.Advance(1.0 / hz);
                drawing->SetLead(pacer.Owed());
                for (int i = 0; i < steps; ++i) world->Frame(static_cast<float>(pacer.Step()));
                if (world->time.time < 0.05) continue;  // the body's first steps
                Capture();
                const double row = RedRow();
                if (row > 40 && row < kHeight - 40) rows.push_back(row);
            }
            ASSERT_GE(rows.size(), 10u) << what;
            const double expected = (rows.front() - rows.back()) / static_cast<double>(rows.size() - 1);
            ASSERT_GT(expected, 1.0) << what << ": the box should move up the picture";
            std::string moves;
            bool even = true;
            for (size_t i = 1; i < rows.size(); ++i) {
                const double moved = rows[i - 1] - rows[i];
                moves += " " + std::to_string(static_cast<int>(std::lround(moved)));
                even = even && std::fabs(moved - expected) <= 0.1 * expected;
            }
            EXPECT_TRUE(even) << what << ": pixels moved per presented frame:" << moves << " (expected " << expected
                              << " each)";
            renderer = nullptr;
        }
}

}  // namespace
}  // namespace twinhand::testing
