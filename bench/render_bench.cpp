// Renderer cost of one frame at the phone's full resolution (1080 x 1920) on the software OpenGL
// that SDL's offscreen driver gives (Mesa's llvmpipe): 500 walking enemies of six mesh parts each
// over a track, with the in-game UI on top. Reports milliseconds per frame (the goal: at most
// 16.7, i.e. 60 frames per second), in wall time since llvmpipe rasterises on threads of its own,
// and heap allocations per frame (expected: none). BM_RenderTemplateCrowd below measures the
// renderer's own CPU work for a crowd built from the content's enemy template.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "engine/content/type_registry.h"
#include "engine/core/camera.h"
#include "engine/core/joined.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "game_setup.h"

namespace twinhand {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kEnemies = 500;
constexpr int kWalkFrames = 120;  // the crowd walks 2.4 units, then starts over

// One mesh of an enemy; position and scale are local to the enemy's Body object.
struct Part {
    const char* name;
    MeshKind mesh;
    Vec3 position;
    Vec3 scale;
    Color color;
};

// The small enemy of the content (content/templates/enemy.json) and its drop shadow.
constexpr Part kEnemyParts[] = {
    {"Torso", MeshKind::Capsule, {0, 0.8f, 0}, {0.6f, 0.55f, 0.45f}, {0.9f, 0.28f, 0.25f, 1}},
    {"Head", MeshKind::Sphere, {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f}, {0.95f, 0.79f, 0.65f, 1}},
    {"Band", MeshKind::Cylinder, {0, 1.68f, 0}, {0.47f, 0.1f, 0.47f}, {0.17f, 0.18f, 0.26f, 1}},
    {"LegL", MeshKind::Box, {-0.15f, 0.25f, 0}, {0.18f, 0.5f, 0.18f}, {0.17f, 0.18f, 0.26f, 1}},
    {"LegR", MeshKind::Box, {0.15f, 0.25f, 0}, {0.18f, 0.5f, 0.18f}, {0.17f, 0.18f, 0.26f, 1}},
    {"Shadow", MeshKind::Quad, {0, 0.01f, 0}, {0.6f, 0.6f, 0.6f}, {0, 0, 0, 0.3f}},
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "render_bench: %s\n", what.c_str());
    std::exit(2);
}

// The environment variable wins whenever it is set, even to an empty string; the fallback path is
// joined from two literals at compile time.
std::string ContentDir() {
    const char* env = std::getenv("TWINHAND_CONTENT");
    return env ? env : TWINHAND_SOURCE_DIR "/content";
}

// The program's one offscreen window: both scenes draw in its GL context, which outlives them.
Window& SharedWindow() {
    static const std::unique_ptr<Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        auto opened = Window::Open(options, error);
        if (!opened) Fail(error);
        return opened;
    }();
    return *window;
}

class RenderScene {
public:
    RenderScene() : window_(&SharedWindow()), world_(types_, log_) {
        RegisterRenderTypes(types_);
        RegisterUiTypes(types_);
        std::string error;
        renderer_ = &world_.Add(Renderer::Create(world_, ContentDir(), error));
        if (!renderer_) Fail(error);
        window_->Bind(world_, renderer_);
        BuildWorld();
        BuildUi();
        // Warm-up over one whole walk: buffers, glyphs and shaders reach their size.
        for (int i = 0; i < kWalkFrames; ++i) Frame();
    }

    // Walks the crowd a little, draws and waits for the picture (llvmpipe draws on its threads).
    void Frame() {
        step_ = (step_ + 1) % kWalkFrames;
        // The offset is taken from the stored start and not added up frame by frame, so no
        // rounding error builds up. Step 119 gives 2.38 and the next step gives 0; the full 2.4
        // would be exactly two rows of 1.2, so the restart looks almost like one more step.
        const float z = 0.02f * static_cast<float>(step_);
        for (size_t i = 0; i < enemies_.size(); ++i) {
            Transform& t = enemies_[i]->transform;
            Vec3 p = t.LocalPosition();
            p.z = starts_[i] - z;
            t.SetLocalPosition(p);
        }
        renderer_->OnRender();
        window_->Present();
        // Blocks until the GL work is done; without it the timer could stop while the picture is
        // still being drawn.
        glFinish();
    }

    [[nodiscard]] const RenderStats& Stats() const { return renderer_->LastFrame(); }

private:
    // Adds one coloured mesh object under the parent, with position and scale in the parent's
    // space. Names may repeat, as the four segments show.
    void Mesh(const std::string& name, Transform* parent, MeshKind mesh, Vec3 position, Vec3 scale, Color color) {
        GameObject& o = world_.CreateObject(name, parent);
        o.transform.SetLocalPosition(position);
        o.transform.SetLocalScale(scale);
        auto& m = o.AddComponent<MeshRenderer>();
        m.mesh = mesh;
        m.color = color;
    }

    void BuildWorld() {
        GameObject& eye = world_.CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform.SetPosition({0, 9, -10});
        eye.transform.SetEulerAngles({30, 0, 0});
        eye.AddComponent<Camera>();
        GameObject& sun = world_.CreateObject("Light");
        sun.transform.SetEulerAngles({50, -30, 0});
        sun.AddComponent<DirectionalLight>();

        GameObject& track = world_.CreateObject("Track");
        for (int i = 0; i < 4; ++i)
            Mesh("Segment", &track.transform, MeshKind::Plane, {0, 0, 10.0f * static_cast<float>(i)}, {0.8f, 1, 1},
                 {0.55f, 0.6f, 0.68f, 1});
        for (float side : {-4.2f, 4.2f})
            Mesh("Wall", &track.transform, MeshKind::Box, {side, 0.5f, 15}, {0.4f, 1, 40}, {0.3f, 0.33f, 0.4f, 1});

        // 25 rows of 20: enough to fill the track ahead of the player.
        for (int i = 0; i < kEnemies; ++i) {
            // The remainder picks the column and the quotient the row: enemy 0 stands at x -3.5, z
            // 4, and enemy 499, in column 19 of row 24, at x 3.53, z 32.8.
            GameObject& enemy = world_.CreateObject("SmallEnemy");
            enemy.tag = "Enemy";
            const float x = -3.5f + 0.37f * static_cast<float>(i % 20);
            const float z = 4 + 1.2f * static_cast<float>(i / 20);
            enemy.transform.SetLocalPosition({x, 0, z});
            // A half turn makes the enemy face the way it walks, towards smaller z.
            enemy.transform.SetLocalEulerAngles({0, 180, 0});
            GameObject& body = world_.CreateObject("Body", &enemy.transform);
            for (const Part& p : kEnemyParts) Mesh(p.name, &body.transform, p.mesh, p.position, p.scale, p.color);
            // Ten enemies, 0 to 450, carry a label, reading x2 to x11, so text in the world is
            // part of the measured frame too.
            if (i % 50 == 0) {
                GameObject& label = world_.CreateObject("Count", &enemy.transform);
                label.transform.SetLocalPosition({0, 2.4f, 0});
                auto& text = label.AddComponent<TextLabel>();
                text.text = Joined({"x", std::to_string(i / 50 + 2)});
                text.height = 0.5f;
            }
            // Both lists grow together: starts_[i] must stay the start of enemies_[i], as Frame()
            // pairs them by index.
            enemies_.push_back(&enemy);
            starts_.push_back(z);
        }
    }

    // Setting both anchors to the same point pins the element there, so its size is the given one
    // and does not stretch with the parent. Callers go from the returned rect to its object to add
    // an Image or Text.
    RectTransform& Element(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject& o = world_.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }

    Text& Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, const std::string& string) {
        auto& text = Element(name, parent, anchor, position, {400, 90}).Object().AddComponent<Text>();
        text.text = string;
        text.fontSize = 64;
        text.bold = true;
        return text;
    }

    // The in-game panel: a top bar with the coin and level counters, a progress fill, buttons.
    void BuildUi() {
        GameObject& root = world_.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        Transform& canvas = root.transform;
        auto& bar = Element("TopBar", canvas, {0.5f, 1}, {0, -110}, {1080, 220}).Object().AddComponent<Image>();
        bar.color = {0.1f, 0.12f, 0.2f, 0.6f};
        // The icon and both counters hang under the bar, so their anchors refer to the bar and not
        // to the screen.
        Transform& top = bar.GetTransform();
        auto& coin = Element("CoinIcon", top, {0, 0.5f}, {90, 0}, {100, 100}).Object().AddComponent<Image>();
        coin.sprite.name = "circle";
        coin.color = {1, 0.8f, 0.2f, 1};
        Label("Coins", top, {0, 0.5f}, {340, 0}, "1250");
        Label("Level", top, {1, 0.5f}, {-240, 0}, "LEVEL 7");
        auto& track = Element("Progress", canvas, {0.5f, 1}, {0, -290}, {800, 40}).Object().AddComponent<Image>();
        track.color = {0, 0, 0, 0.35f};
        auto& fill =
            Element("Fill", track.GetTransform(), {0.5f, 0.5f}, {0, 0}, {800, 40}).Object().AddComponent<Image>();
        fill.color = {0.3f, 0.9f, 0.4f, 1};
        fill.fillMethod = FillMethod::Horizontal;
        fill.SetFillAmount(0.4f);
        for (int i = 0; i < 3; ++i) {
            // The centres lie at x -340, 0 and 340; with a width of 300 this leaves gaps of 40
            // between the buttons.
            auto& button =
                Element("Upgrade", canvas, {0.5f, 0}, {-340.0f + 340.0f * static_cast<float>(i), 200}, {300, 160})
                    .Object()
                    .AddComponent<Image>();
            button.color = {0.95f, 0.55f, 0.2f, 1};
            Label("Caption", button.GetTransform(), {0.5f, 0.5f}, {0, 0}, i == 0 ? "SPEED" : i == 1 ? "SCORE" : "CASH");
        }
    }

    Window* window_;  // outlives the world: the renderer frees its GL objects in the context
    TypeRegistry types_;
    Log log_;
    World world_;
    // Plain pointer to the renderer handed to world_, valid only as long as the world.
    Renderer* renderer_ = nullptr;
    std::vector<GameObject*> enemies_;
    std::vector<float> starts_;
    int step_ = 0;
};

// The library may call this function several times with growing iteration counts. The static scene
// is built and warmed up on the first call only, and later calls carry on from its current step.
void BM_RenderCrowdFrame(benchmark::State& state) {
    static RenderScene scene;  // one GL context for the program
    // Read after the scene exists, so building it and warming it up are not counted.
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) scene.Frame();
    const auto frames = static_cast<double>(state.iterations());
    const auto allocations = static_cast<double>(bench::AllocationCount() - before);  // before the counters take nodes
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // These two counters describe the last frame drawn, not an average over the run.
    state.counters["draw_calls"] = scene.Stats().drawCalls;
    state.counters["mesh_instances"] = static_cast<double>(scene.Stats().meshInstances);
}
// Runs for at least three seconds. Real time also becomes the divisor of the fps rate; the main
// thread's CPU time would leave out work done on other threads.
BENCHMARK(BM_RenderCrowdFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// A frame of a crowd of the content's enemies (the enemy_small template, as the game builds them)
// in CPU time of the drawing thread: the renderer's walk over the scene, world matrices, instance
// lists and their upload, and llvmpipe's vertex work, which runs on that thread too (the camera
// stands far off, so round meshes are drawn at their coarsest). The small viewport keeps
// rasterising (on llvmpipe's own threads) out of the figure. The crowd walks a little every frame,
// so every transform is worked out again, as in play.
class TemplateCrowdScene {
public:
    explicit TemplateCrowdScene(int enemies) : world_(setup_.NewWorld(data_.Path())) {
        SharedWindow();  // the GL context the renderer needs
        std::string error;
        renderer_ = &world_->Add(Renderer::Create(*world_, setup_.ContentDir(), error));
        if (!renderer_) Fail(error);
        renderer_->SetViewport(kSmallWidth, kSmallHeight);
        GameObject& eye = world_->CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform.SetPosition({0, 120, -120});
        eye.transform.SetEulerAngles({35, 0, 0});
        eye.AddComponent<Camera>();
        world_->CreateObject("Light").AddComponent<DirectionalLight>();
        const TemplateRef enemy = setup_.Template("enemy_small");
        const Quat facingPlayer = QuatFromEuler(Vec3(0, 180, 0));
        for (int i = 0; i < enemies; ++i) {
            const Vec3 at(static_cast<float>(i % 20) * 1.2f - 11.4f, 0, static_cast<float>(i / 20) * 1.2f);
            enemies_.push_back(&world_->Instantiate(enemy, at, facingPlayer)->transform);
        }
        for (int i = 0; i < kWalkFrames; ++i) Frame();
    }
    void Frame() {
        step_ = (step_ + 1) % kWalkFrames;
        const float dz = step_ == 0 ? 0.02f * static_cast<float>(kWalkFrames - 1) : -0.02f;
        for (Transform* t : enemies_) t->SetPosition(t->Position() + Vec3(0, 0, dz));
        renderer_->OnRender();
        glFinish();
    }
    [[nodiscard]] const RenderStats& Stats() const { return renderer_->LastFrame(); }
    [[nodiscard]] size_t Objects() const { return world_->ObjectCount(); }

private:
    static constexpr int kSmallWidth = 270;
    static constexpr int kSmallHeight = 480;
    bench::GameSetup setup_;
    bench::TempDir data_;
    std::unique_ptr<World> world_;
    Renderer* renderer_ = nullptr;
    std::vector<Transform*> enemies_;
    int step_ = 0;
};

void BM_RenderTemplateCrowd(benchmark::State& state) {
    TemplateCrowdScene scene(static_cast<int>(state.range(0)));
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) scene.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["mesh_instances"] = static_cast<double>(scene.Stats().meshInstances);
    state.counters["objects"] = static_cast<double>(scene.Objects());
}
BENCHMARK(BM_RenderTemplateCrowd)->ArgName("enemies")->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace twinhand
