#pragma once
// Instanced drawing of the primitive meshes: each frame the renderer hands over one instance
// (model matrix and colour) per visible MeshRenderer; each mesh kind is drawn with one call for
// its opaque instances and one for its blended ones. Instance buffers are kept between frames.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl_program.h"
#include "platform/render/primitive_mesh.h"

namespace twinhand {

struct MeshInstance {
    Mat4 model;
    Vec4 color;
};

struct SceneLight {
    Vec3 direction{0, -1, 0};  // the way the light shines
    Vec3 color{1};
    Vec3 ambient{0.5f};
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
    // Instances that would be drawn smaller than this many pixels use the far meshes.
    static constexpr float kFarPixels = 48;

    GlProgram program_;
    GLint viewProjLoc_ = -1, lightDirLoc_ = -1, lightColorLoc_ = -1, ambientLoc_ = -1;
    std::array<Mesh, kMeshKindCount * 2> meshes_;  // kind * 2 + far
    Vec3 eye_{0};
    float pixelsPerUnit_ = 0;
    int drawCalls_ = 0;
    size_t instances_ = 0;
};

}  // namespace twinhand
