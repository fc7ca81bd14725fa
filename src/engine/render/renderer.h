#pragma once
// Draws a World with OpenGL (3.3 core, kept to what OpenGL ES 3.0 also has). Added to a world as a
// service, it draws every frame in OnRender, after LateUpdate:
//   1. opaque MeshRenderers (and MeshParts' parts), instanced per mesh and level of detail (with a scene look, from the
//      world's SceneLookSource: its ground under the camera too, its palette on painted meshes,
//      and every mesh fogged into its horizon colour with distance)
//   2. the sky, only where they left the far plane: the look's gradient from its horizon colour at
//      the horizon line up, else the main camera's background gradient
//   3. blended MeshRenderers over both
//   4. SpriteRenderers, world TextLabels and ParticleEffect particles, camera-facing, far to near
//      (sprites and labels fade out from 6 to 3.5 units in front of the camera)
//   5. every Canvas in sortOrder, its elements in tree order
// What is drawn is found by one walk over the live objects each frame, so nothing has to register
// and a world runs the same with or without a renderer (headless runs simply add none).
// Steady-state frames allocate nothing: the lists and GPU buffers are reused.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/quad_batch.h"
#include "engine/render/scene_look.h"
#include "engine/render/sprite_library.h"
#include "engine/render/step_trail.h"
#include "engine/render/text_cache.h"
#include "engine/ui/image_geometry.h"

namespace twinhand {

class World;
class Canvas;
class GameObject;
class ParticleEffect;
class SpriteRenderer;
class TextLabel;
class Transform;

struct RenderStats {
    int drawCalls = 0;
    size_t meshInstances = 0;
};

class Renderer final : public Service {
public:
    // Needs the window's OpenGL context current on this thread. contentDir holds sprites/ and
    // fonts/. Returns nullptr with a reason in error when the GL context cannot run the shaders.
    [[nodiscard]] static std::unique_ptr<Renderer> Create(World& world, const std::string& contentDir,
                                                          std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window's framebuffer size in pixels (larger than the window on high-DPI screens).
    void SetViewport(int width, int height);
    void OnRender() override;
    // Off: frames go by without drawing (game steps run to catch up, whose pictures nobody sees).
    void SetDrawing(bool on) { drawing_ = on; }
    // How far past the last game frame the picture is for, in seconds (a display faster than the
    // game's steps shows moments between them). Moving bodies are drawn at that moment one physics
    // step back; the camera and meshes that frame hooks move (the rig, the hands, walking enemies)
    // at that moment one game step back, between where they stood at the last two game steps.
    void SetLead(double seconds) { lead_ = seconds; }

    // Draws the world as it stands into an offscreen framebuffer of width x height and returns
    // its pixels, RGBA rows from the top.
    bool Capture(int width, int height, std::vector<std::uint8_t>& rgba, std::string* error);
    // Capture at the viewport's size, written as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error);

    [[nodiscard]] const RenderStats& LastFrame() const { return stats_; }

private:
    explicit Renderer(World& world, const std::string& contentDir);
    bool Init(std::string& error);
    void Draw(int width, int height);
    void Collect(const Camera* camera, int height);
    // offset: how far the drawn body this object belongs to is from where it stands (moving
    // bodies are drawn at their interpolated position, their children with them).
    void Visit(const GameObject& object, Vec3 offset);
    // c mixed towards the hit flash over the part of the tree being walked.
    [[nodiscard]] Color Flashed(const Color& c) const;
    void DrawSky(const Camera* camera);
    void AddGround(const Camera& camera);
    void DrawBillboards(const Mat4& viewProjection);
    // How far something that frame hooks moved is drawn from where it stands (a world matrix
    // applied before its own; identity when it did not move at the last game step): back along
    // its trail to the picture's moment. Moves the trail on at the first picture of a game step.
    [[nodiscard]] Mat4 Trailed(StepTrail& trail, Vec3 position, const Quat& rotation) const;
    void DrawUi(int width, int height);
    void DrawUiTree(const Transform& t, const UiRect& rect, float alpha, float pixelsPerCanvas);
    // Whether an element's rect, placed by toCanvas, covers the canvas being drawn.
    [[nodiscard]] bool CoversCanvas(const Mat4& toCanvas, const UiRect& rect) const;

    struct Billboard {
        float depth;
        int kind;  // 0 sprite, 1 label, 2 particles
        size_t index;
    };

    World* world_;
    SpriteLibrary sprites_;
    TextCache text_;
    MeshPass meshes_;
    QuadBatch batch_;
    GlProgram skyProgram_;
    GLint skyTopLoc_ = -1, skyBottomLoc_ = -1;
    GLuint emptyVao_ = 0;
    int width_ = 540, height_ = 960;
    bool drawing_ = true;
    double lead_ = 0;        // see SetLead
    double renderTime_ = 0;  // game time the moving bodies are drawn at, one physics step back
    RenderStats stats_;

    // Filled by Collect each frame; capacity kept.
    std::vector<const SpriteRenderer*> spriteList_;
    std::vector<const TextLabel*> labelList_;
    std::vector<const ParticleEffect*> particleList_;
    std::vector<Canvas*> canvasList_;
    const DirectionalLight* light_ = nullptr;
    const SceneLook* look_ = nullptr;  // asked for before the walk
    // The camera as drawn (its trailed placement): for the view, the fade of what comes close
    // to it and the billboards' facing.
    Mat4 eye_{1};
    Vec3 eyePosition_{0}, eyeForward_{0, 0, 1};
    StepTrail eyeTrail_;
    float stepFraction_ = 0;  // how far the picture's moment is from the last game step to the next
    // The hit flash over the part of the tree being walked: how much, and towards which colour.
    float flash_ = 0;
    Color flashColor_;
    // What a world without a camera or light is drawn with; made once, since every component
    // takes a liveness block from the heap.
    const Camera cameraDefaults_;
    const DirectionalLight lightDefaults_;
    std::vector<Billboard> billboards_;
    // The canvas being drawn, and the whole window, in its pixels.
    UiRect canvasRect_, screenRect_;
    std::vector<UiVertex> uiScratch_;
    std::vector<BatchVertex> vertexScratch_;
};

}  // namespace twinhand
