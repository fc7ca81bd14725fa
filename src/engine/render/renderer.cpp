#include "engine/render/renderer.h"

#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/environment.h"
#include "engine/render/gl_program.h"
#include "engine/render/hit_flash.h"
#include "engine/render/mesh_parts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen_shake.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace twinhand {
namespace {

// A full-screen triangle made from the vertex index, coloured by height. Drawn after the opaque
// meshes at the far plane, so that only the pixels they left uncovered are shaded. The gradient is
// worked out per vertex (screen heights 0 and 2, interpolated linearly): the same colours as per
// pixel, for less work in each of the two million pixels of a phone screen.
constexpr const char* kSkyVertex = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 vColor;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vColor = mix(uBottom, uTop, p.y);
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);  // on the far plane, behind everything
}
)";

constexpr int kLabelPixels = 64;
// Depth in front of the camera below which sprites are gone, and from which they are drawn in full.
constexpr float kBillboardGoneAt = 3.5f;
constexpr float kBillboardFullFrom = 6.0f;
// The same for world labels and meshes that fade near the camera (gate panels and beams): they
// fade out earlier, while they still fill less than the screen's width, so that passing a gate its
// panel and number never cover the view.
constexpr float kSignGoneAt = 7.0f;
constexpr float kSignFullFrom = 14.0f;

// Farther than this in one game step is a jump (a respawn, a new level), drawn where it lands.
constexpr float kJumpPerStep = 3.0f;

Vec4 ToVec4(const Color& c, float alpha = 1) { return {c.r, c.g, c.b, c.a * alpha}; }

// 0 at the depth (along the camera's forward axis) where things close to the camera are gone, 1
// from where they are drawn in full.
float NearFade(float depth) { return Clamp01((depth - kBillboardGoneAt) / (kBillboardFullFrom - kBillboardGoneAt)); }
float SignFade(float depth) { return Clamp01((depth - kSignGoneAt) / (kSignFullFrom - kSignGoneAt)); }

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(World& world, const std::string& contentDir, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(world, contentDir));
    if (!r->Init(error)) return nullptr;
    return r;
}

Renderer::Renderer(World& world, const std::string& contentDir)
    : world_(&world), sprites_(contentDir, world.GetLog()), text_(contentDir, world.GetLog()) {}

Renderer::~Renderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool Renderer::Init(std::string& error) {
    if (!meshes_.Init(error) || !batch_.Init(error) || !skyProgram_.Build(kSkyVertex, kVertexColorFragment, error)) {
        error = "renderer: " + error;
        return false;
    }
    skyTopLoc_ = skyProgram_.Uniform("uTop");
    skyBottomLoc_ = skyProgram_.Uniform("uBottom");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void Renderer::SetViewport(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Renderer::OnRender() {
    if (!drawing_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Draw(width_, height_);
}

Mat4 Renderer::Trailed(StepTrail& trail, Vec3 position, const Quat& rotation) const {
    // Keyed by game time, which a frame sets before its hooks run (the frame count moves on only
    // after its picture is drawn).
    const Time& time = world_->time;
    if (std::fabs(trail.at - time.time) > Time::kTolerance || trail.after != position || trail.turnAfter != rotation) {
        const bool followsOn = std::fabs(trail.at + time.deltaTime - time.time) <= Time::kTolerance &&
                               glm::distance(trail.after, position) <= kJumpPerStep;
        trail.before = followsOn ? trail.after : position;
        trail.turnBefore = followsOn ? trail.turnAfter : rotation;
        trail.after = position;
        trail.turnAfter = rotation;
        trail.at = time.time;
    }
    if (trail.before == trail.after && trail.turnBefore == trail.turnAfter) return Mat4(1);
    const Vec3 drawnAt = trail.before + (trail.after - trail.before) * stepFraction_;
    const Quat drawnTurn = glm::slerp(trail.turnBefore, trail.turnAfter, stepFraction_);
    return glm::translate(Mat4(1), drawnAt) * glm::mat4_cast(drawnTurn * glm::inverse(rotation)) *
           glm::translate(Mat4(1), -position);
}

void Renderer::Collect(const Camera* camera, int height) {
    // Pixels an object of size 1 spans at distance 1: the far meshes serve what is drawn small.
    const float pixelsPerUnit =
        camera ? static_cast<float>(height) / (camera->ViewExtent().top - camera->ViewExtent().bottom) : INFINITY;
    meshes_.Begin(eyePosition_, pixelsPerUnit);
    spriteList_.clear();
    labelList_.clear();
    particleList_.clear();
    canvasList_.clear();
    light_ = nullptr;
    const auto* looks = world_->Find<SceneLookSource>();
    look_ = looks ? looks->CurrentLook() : nullptr;
    renderTime_ = world_->time.time + lead_ - Time::kFixedStep;
    for (const GameObject* root : world_->Roots()) Visit(*root, Vec3(0));
    if (look_ && camera) AddGround(*camera);
}

void Renderer::AddGround(const Camera& camera) {
    // A flat square as wide as the camera sees far, kept under the eye, just below the road's top.
    const Vec3 eye = eyePosition_;
    const float half = camera.farClipPlane;
    const Mat4 model = glm::scale(glm::translate(Mat4(1), Vec3(eye.x, -0.03f, eye.z)), Vec3(half / 5, 1, half / 5));
    meshes_.Add(MeshKind::Plane, model, look_->ground);
}

void Renderer::Visit(const GameObject& object, Vec3 offset) {
    if (!object.ActiveInHierarchy()) return;
    // A body that moved in its last physics step is drawn where it is at the render time, its
    // children with it; one that did not (a child of a moving one) keeps the offset it inherits.
    for (const auto& owned : object.Components())
        if (const Component* c = owned.get(); typeid(*c) == typeid(Rigidbody)) {
            const auto* body = static_cast<const Rigidbody*>(c);
            if (body->IsLive() && body->stepFrom != body->stepTo)
                offset = InterpolatedPosition(*body, renderTime_, world_->time.fixedTime) - object.transform.Position();
        }
    const float outerFlash = flash_;
    const Color outerFlashColor = flashColor_;
    for (const auto& owned : object.Components()) {
        const Component* c = owned.get();
        if (!c->IsLive()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(MeshRenderer)) {
            const auto* m = static_cast<const MeshRenderer*>(c);
            // A transparent part (an enemy's parts for bigger sizes) draws nothing: skipped
            // before its world matrix is worked out.
            if (m->color.a <= 0) continue;
            Color drawn = look_ ? look_->Paint(m->paint, m->color) : m->color;
            if (m->fadeNearCamera)
                drawn.a *= SignFade(glm::dot(object.transform.Position() - eyePosition_, eyeForward_));
            // Inside a moving body it goes with the body; otherwise along its own trail.
            const Mat4 placed = offset == Vec3(0)
                                    ? Trailed(m->trail, object.transform.Position(), object.transform.Rotation())
                                    : glm::translate(Mat4(1), offset);
            meshes_.Add(m->mesh, placed * object.transform.LocalToWorld(), Flashed(drawn));
        } else if (type == typeid(MeshParts)) {
            const auto* g = static_cast<const MeshParts*>(c);
            // One placement for all the parts: the object's, on its trail or with its body.
            const Mat4 placed = offset == Vec3(0)
                                    ? Trailed(g->trail, object.transform.Position(), object.transform.Rotation())
                                    : glm::translate(Mat4(1), offset);
            const Mat4 toWorld = placed * object.transform.LocalToWorld();
            for (const MeshPart& part : g->parts) {
                const Color* color = g->ColorOf(part);
                if (!color || color->a <= 0) continue;
                meshes_.Add(part.mesh, toWorld * part.Local(), Flashed(*color));
            }
        } else if (type == typeid(HitFlash)) {
            const auto* f = static_cast<const HitFlash*>(c);
            const float amount = f->Amount(world_->time.time);
            if (amount > flash_) {
                flash_ = amount;
                flashColor_ = f->color;
            }
        } else if (type == typeid(SpriteRenderer)) {
            spriteList_.push_back(static_cast<const SpriteRenderer*>(c));
        } else if (type == typeid(TextLabel)) {
            labelList_.push_back(static_cast<const TextLabel*>(c));
        } else if (type == typeid(ParticleEffect)) {
            if (static_cast<const ParticleEffect*>(c)->IsAlive())
                particleList_.push_back(static_cast<const ParticleEffect*>(c));
        } else if (type == typeid(DirectionalLight)) {
            if (!light_) light_ = static_cast<const DirectionalLight*>(c);
        } else if (type == typeid(Canvas)) {
            // Its tree is the UI pass's.
            canvasList_.push_back(const_cast<Canvas*>(static_cast<const Canvas*>(c)));
            flash_ = outerFlash;
            flashColor_ = outerFlashColor;
            return;
        }
    }
    for (const Transform* child : object.transform.Children()) Visit(child->Object(), offset);
    flash_ = outerFlash;
    flashColor_ = outerFlashColor;
}

Color Renderer::Flashed(const Color& c) const {
    if (flash_ <= 0) return c;
    return {c.r + (flashColor_.r - c.r) * flash_, c.g + (flashColor_.g - c.g) * flash_,
            c.b + (flashColor_.b - c.b) * flash_, c.a};
}

void Renderer::Draw(int width, int height) {
    Camera* camera = Camera::Main(*world_);
    const float step = world_->time.deltaTime;
    stepFraction_ = step > 0 ? static_cast<float>(std::clamp(lead_ / step, 0.0, 1.0)) : 0;
    if (camera) {
        camera->pixelSize = ScreenSize(*world_);
        // The camera as drawn: its own placement (shape as the camera's view matrix flips it) on
        // its trail.
        const Transform& t = camera->GetTransform();
        eye_ = Trailed(eyeTrail_, t.Position(), t.Rotation()) * glm::translate(Mat4(1), t.Position()) *
               glm::mat4_cast(t.Rotation());
        eyePosition_ = Vec3(eye_[3]);
        eyeForward_ = glm::normalize(Vec3(eye_[2]));
    } else {
        eye_ = Mat4(1);
        eyePosition_ = Vec3(0);
        eyeForward_ = kForward;
    }
    Collect(camera, height);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    stats_ = {};
    if (!camera) DrawSky(nullptr);
    if (camera) {
        const ScreenShake* shake = camera->Object().GetComponent<ScreenShake>();
        // The camera looks along its forward axis (+z); a GL view looks down -z, hence the flip.
        const Mat4 cameraView = glm::inverse(eye_ * glm::scale(Mat4(1), Vec3(1, 1, -1)));
        const Mat4 view = shake ? shake->ViewOffset(world_->time.time) * cameraView : cameraView;
        const Mat4 viewProjection = camera->ProjectionMatrix() * view;
        SceneLight light;
        if (light_) {
            light.direction = light_->GetTransform().Forward();
            light.color = Vec3(light_->color.r, light_->color.g, light_->color.b) * light_->intensity;
            light.ambient = {light_->ambient.r, light_->ambient.g, light_->ambient.b};
        } else {
            const DirectionalLight& defaults = lightDefaults_;
            light.direction = glm::normalize(Vec3(0.3f, -1, 0.5f));
            light.color = Vec3(defaults.color.r, defaults.color.g, defaults.color.b) * defaults.intensity;
            light.ambient = {defaults.ambient.r, defaults.ambient.g, defaults.ambient.b};
        }
        light.eye = eyePosition_;
        if (look_) {
            light.fogColor = {look_->skyHorizon.r, look_->skyHorizon.g, look_->skyHorizon.b};
            light.fogStart = look_->fogStart;
            light.fogEnd = std::max(look_->fogEnd, look_->fogStart + 1);
        }
        meshes_.DrawOpaque(viewProjection, light);
        DrawSky(camera);
        meshes_.DrawBlended();
        stats_.drawCalls += meshes_.DrawCalls();
        stats_.meshInstances = meshes_.Instances();
        DrawBillboards(viewProjection);
    }
    DrawUi(width, height);
    text_.EndFrame();
}

void Renderer::DrawSky(const Camera* camera) {
    Color top = camera ? camera->backgroundTop : cameraDefaults_.backgroundTop;
    Color bottom = camera ? camera->backgroundBottom : cameraDefaults_.backgroundBottom;
    if (look_ && camera) {
        // The gradient runs from the horizon colour at the horizon line to the top colour at the
        // top of the screen; below the line it is the ground's (the gradient goes on there, but
        // only the last sliver before the horizon is left uncovered, and the fog has turned the
        // ground there into the horizon colour).
        const float down = std::asin(std::clamp(-camera->GetTransform().Forward().y, -1.0f, 1.0f));
        const Camera::Extent view = camera->ViewExtent();
        const float horizon =
            std::min((std::tan(down) - view.bottom) / (view.top - view.bottom), 0.9f);  // from the bottom, 0..1
        top = look_->skyTop;
        const float k = horizon / (1 - horizon);
        bottom = {look_->skyHorizon.r - (top.r - look_->skyHorizon.r) * k,
                  look_->skyHorizon.g - (top.g - look_->skyHorizon.g) * k,
                  look_->skyHorizon.b - (top.b - look_->skyHorizon.b) * k, 1};
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the cleared depth is the far plane itself
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.Use();
    glUniform4f(skyTopLoc_, top.r, top.g, top.b, 1);
    glUniform4f(skyBottomLoc_, bottom.r, bottom.g, bottom.b, 1);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::DrawBillboards(const Mat4& viewProjection) {
    const Vec3 eyePos = eyePosition_, forward = eyeForward_;
    const Vec3 right = glm::normalize(Vec3(eye_[0])), up = glm::normalize(Vec3(eye_[1]));
    billboards_.clear();
    for (size_t i = 0; i < spriteList_.size(); ++i)
        billboards_.push_back({glm::dot(spriteList_[i]->GetTransform().Position() - eyePos, forward), 0, i});
    for (size_t i = 0; i < labelList_.size(); ++i)
        billboards_.push_back({glm::dot(labelList_[i]->GetTransform().Position() - eyePos, forward), 1, i});
    for (size_t i = 0; i < particleList_.size(); ++i)
        billboards_.push_back({glm::dot(particleList_[i]->GetTransform().Position() - eyePos, forward), 2, i});
    if (billboards_.empty()) return;
    std::sort(billboards_.begin(), billboards_.end(),
              [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });

    auto quad = [&](GLuint texture, Vec3 centre, Vec2 size, const Vec4& color) {
        const Vec3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
        const Vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
        batch_.AddQuad(texture, corners, {0, 0}, {1, 1}, color);
    };
    batch_.Begin(viewProjection);
    for (const Billboard& b : billboards_) {
        // Sprites and labels fade out as they come close to the camera, so that a sign the camera
        // passes does not fill the screen for a moment.
        const float nearFade = b.kind == 1 ? SignFade(b.depth) : NearFade(b.depth);
        if (b.kind != 2 && nearFade <= 0) continue;
        if (b.kind == 0) {
            const SpriteRenderer& s = *spriteList_[b.index];
            const Transform& t = s.GetTransform();
            quad(sprites_.Get(s.sprite.name).texture.Id(), t.Position(), s.size * Vec2(t.LossyScale()),
                 ToVec4(s.color, nearFade));
        } else if (b.kind == 1) {
            const TextLabel& l = *labelList_[b.index];
            const Texture* tex = text_.Get(&l, l.text, kLabelPixels, l.bold);
            if (!tex) continue;
            const Transform& t = l.GetTransform();
            const float lines = static_cast<float>(1 + std::count(l.text.begin(), l.text.end(), '\n'));
            const float h = l.height * lines * t.LossyScale().y;
            const float w = h * static_cast<float>(tex->Width()) / static_cast<float>(tex->Height());
            quad(tex->Id(), t.Position(), {w, h}, ToVec4(l.color, nearFade));
        } else {
            const GLuint dot = sprites_.Get("circle").texture.Id();
            for (const Particle& p : particleList_[b.index]->Live()) {
                const float life = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
                quad(dot, p.position, Vec2(p.size * (1 - 0.5f * life)), ToVec4(p.color, 1 - life));
            }
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    batch_.End();
    glDepthMask(GL_TRUE);
    stats_.drawCalls += batch_.DrawCalls();
}

}  // namespace twinhand
