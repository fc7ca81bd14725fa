#pragma once
// Instanced drawing of the primitive meshes: each frame the renderer hands over one instance
// (model matrix and colour) per visible MeshRenderer; each mesh kind and level of detail is drawn
// with one call for its opaque instances and one for its blended ones. Instance buffers are kept
// between frames.
//
// On llvmpipe (Mesa's software rasteriser) the calling thread shades vertices and bins triangles
// into tiles, and the rasteriser threads start on a batch of tiles only when it is flushed. So
// there the pass flushes after every few thousand triangles: the threads fill in what is binned
// while the next draws are binned, instead of all of it after the last one.
#include "engine/render/gl_api.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"
#include "engine/render/primitive_mesh.h"

namespace twinhand {

struct MeshInstance {
    Mat4 model;
    Vec4 color;
};

struct SceneLight {
    Vec3 direction{0, -1, 0};  // the way the light shines
    Vec3 color{1};
    Vec3 ambient{0.5f};
    // Distance fog from the eye: none before fogStart, all fogColor from fogEnd on.
    Vec3 eye{0};
    Vec3 fogColor{1};
    float fogStart = 1e30f;
    float fogEnd = 2e30f;
};

class MeshPass {
public:
    bool Init(std::string& error);
    ~MeshPass();

    // eye: the camera's position; pixelsPerUnit: how many pixels tall an object of size 1 at
    // distance 1 is drawn (infinite without a camera: every instance at full detail).
    void Begin(const Vec3& eye, float pixelsPerUnit);
    void Add(MeshKind kind, const Mat4& model, const Color& color);
    // The opaque instances, with depth writes; then (after the sky has filled what they left) the
    // blended ones over them without depth writes, lit as set by DrawOpaque.
    void DrawOpaque(const Mat4& viewProjection, const SceneLight& light);
    void DrawBlended();
    [[nodiscard]] int DrawCalls() const { return drawCalls_; }
    [[nodiscard]] size_t Instances() const { return instances_; }

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        size_t capacity = 0;
        std::vector<MeshInstance> opaque, blended;
    };
    void DrawList(Mesh& mesh, const std::vector<MeshInstance>& list);
    // A level of detail is used for an instance as long as its outline strays from the true
    // round shape by at most this many pixels.
    static constexpr float kOutlinePixels = 1.5f;
    // On llvmpipe: triangles binned between two flushes, at least.
    static constexpr size_t kFlushTriangles = 8000;

    GlProgram program_;
    GLint viewProjLoc_ = -1, lightDirLoc_ = -1, lightColorLoc_ = -1, ambientLoc_ = -1;
    GLint eyeLoc_ = -1, fogColorLoc_ = -1, fogLoc_ = -1;
    std::array<Mesh, kMeshKindCount * kMeshDetailCount> meshes_;  // kind * kMeshDetailCount + detail
    // Per kind, the squared drawn diameter in pixels below which each coarser level serves (0:
    // never, when the kind has no such level).
    std::array<float, kMeshKindCount> tinyBelow2_{}, farBelow2_{};
    bool flushInParts_ = false;
    size_t unflushed_ = 0;  // triangles drawn since the last flush
    Vec3 eye_{0};
    float pixelsPerUnit_ = 0;
    int drawCalls_ = 0;
    size_t instances_ = 0;
};

}  // namespace twinhand
