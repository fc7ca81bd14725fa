/*
 * Sorts each frame's instances into lists by mesh kind, level of detail and opacity, and draws
 * each non-empty list with one instanced call. Init builds the shader, the switching diameters and
 * the vertex arrays once, with a GL context current. A frame then runs Begin, Add per instance,
 * DrawOpaque and DrawBlended in that order: Begin empties the lists and sets the eye that Add
 * measures from, and DrawOpaque sets the uniforms both draws use. A slot's opaque and blended
 * lists share one instance buffer, refilled just before each draw.
 */
#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

namespace twinhand {
namespace {

// The normal goes through the inverse transpose of the model's 3x3 part, which for rotation times
// scale is each column divided by its squared length.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    vec3 n = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    float diffuse = max(dot(normalize(n), -uLightDirection), 0.0);
    vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse), iColor.a);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;  // two matrix-vector products, not a matrix product per vertex
}
)";

// Fog by each pixel's distance from the eye: long road boxes and the ground have their corners far
// apart, so a per-vertex fog would be wrong across them.
constexpr const char* kFragment = R"(
precision highp float;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
out vec4 fragColor;
void main() {
    float fog = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

}  // namespace

bool MeshPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    eyeLoc_ = program_.Uniform("uEye");
    fogColorLoc_ = program_.Uniform("uFogColor");
    fogLoc_ = program_.Uniform("uFog");
    viewProjLoc_ = program_.Uniform("uViewProjection");
    lightDirLoc_ = program_.Uniform("uLightDirection");
    lightColorLoc_ = program_.Uniform("uLightColor");
    ambientLoc_ = program_.Uniform("uAmbient");
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, in which case flushing stays off.
    flushInParts_ = renderer && std::strstr(renderer, "llvmpipe");
    for (int k = 0; k < kMeshKindCount; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        // Kinds without levels keep both limits at 0, so their coarser slots are neither built
        // here nor chosen in Add.
        if (!HasLevelsOfDetail(kind)) continue;
        // The drawn diameter d at which a level's outline error, d / 2 * OutlineError, reaches the limit.
        const int far = Facets(kind, MeshDetail::Far), tiny = Facets(kind, MeshDetail::Tiny);
        // Eight facets have an error of about 0.0396, so that level serves below 2 * 1.5 / 0.0396,
        // some 76 pixels; six facets give about 0.0718 and 42 pixels.
        const float farBelow = 2 * kOutlinePixels / OutlineError(far),
                    tinyBelow = 2 * kOutlinePixels / OutlineError(tiny);
        farBelow2_[static_cast<size_t>(k)] = farBelow * farBelow;
        // A cylinder has 8 facets at both levels, so its tiny limit is 0 and Far serves at all the
        // smaller sizes.
        tinyBelow2_[static_cast<size_t>(k)] = tiny < far ? tinyBelow * tinyBelow : 0;
    }
    // Has to follow the loop above, since a limit of 0 marks a slot to leave without buffers.
    for (size_t i = 0; i < meshes_.size(); ++i) {
        const auto kind = static_cast<MeshKind>(i / kMeshDetailCount);
        const auto detail = static_cast<MeshDetail>(i % kMeshDetailCount);
        const size_t k = static_cast<size_t>(kind);
        if ((detail == MeshDetail::Far && farBelow2_[k] == 0) || (detail == MeshDetail::Tiny && tinyBelow2_[k] == 0))
            continue;
        const MeshData data = BuildMesh(kind, detail);
        Mesh& m = meshes_[i];
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glGenBuffers(1, &m.instances);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // The vertex array records this binding, so DrawList gets the indices by binding the array
        // alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // This buffer has no storage yet: capacity is 0, so DrawList allocates it for the first
        // non-empty list.
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        // The four matrix columns go to locations 2 to 5 and the colour to 6, at byte offset 4 *
        // 16 = 64. MeshInstance has to stay five packed Vec4s in this order.
        for (int column = 0; column < 5; ++column) {
            const GLuint loc = static_cast<GLuint>(2 + column);
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(static_cast<size_t>(column) * sizeof(Vec4)));
            // A divisor of 1 steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(loc, 1);
        }
        glBindVertexArray(0);
    }
    return true;
}

MeshPass::~MeshPass() {
    for (Mesh& m : meshes_) {
        // Slots that Init skipped or never reached own no GL objects.
        if (!m.vao) continue;
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteBuffers(1, &m.instances);
        glDeleteVertexArrays(1, &m.vao);
    }
}

void MeshPass::Begin(const Vec3& eye, float pixelsPerUnit) {
    // Instances move between the levels of detail of a kind as they come and go; each list keeps
    // room for all of its kind, so that no list grows while the total stays the same.
    for (size_t i = 0; i < meshes_.size(); i += kMeshDetailCount) {
        // The sizes are still those of the previous frame, so they are summed before any list is
        // cleared.
        size_t opaque = 0, blended = 0;
        for (size_t d = 0; d < kMeshDetailCount; ++d) {
            opaque += meshes_[i + d].opaque.size();
            blended += meshes_[i + d].blended.size();
        }
        for (size_t d = 0; d < kMeshDetailCount; ++d) {
            Mesh& m = meshes_[i + d];
            m.opaque.reserve(opaque);
            m.blended.reserve(blended);
            m.opaque.clear();
            m.blended.clear();
        }
    }
    instances_ = 0;
    eye_ = eye;
    pixelsPerUnit_ = pixelsPerUnit;
}

void MeshPass::Add(MeshKind kind, const Mat4& given, const Color& color) {
    // Invisible instances are dropped before they count in instances_.
    if (color.a <= 0) return;
    // A mirrored transform (a negative scale) would turn the mesh inside out under back-face
    // culling. Every primitive is symmetric about its local x axis, so flipping that axis back
    // draws the same shape the right way out.
    Mat4 model = given;
    if (glm::determinant(glm::mat3(model)) < 0) model[0] = -model[0];
    size_t index = static_cast<size_t>(kind) * kMeshDetailCount;
    if (farBelow2_[static_cast<size_t>(kind)] > 0) {
        // Drawn diameter from the largest axis: size * pixelsPerUnit / distance, compared squared.
        const float size2 =
            std::max({glm::dot(model[0], model[0]), glm::dot(model[1], model[1]), glm::dot(model[2], model[2])});
        const Vec3 offset = Vec3(model[3]) - eye_;
        const float drawn2 = size2 * pixelsPerUnit_ * pixelsPerUnit_;
        const float distance2 = glm::dot(offset, offset);
        // Tiny is tested first because whatever is below its limit is below the far one too. A
        // sphere of size 1 at distance 20 with 1000 pixels per unit is drawn 50 pixels wide: not
        // below 42 but below 76, so it takes Far. With the distance multiplied in rather than
        // divided by, an instance right at the eye makes both tests false and keeps full detail.
        if (drawn2 < tinyBelow2_[static_cast<size_t>(kind)] * distance2)
            index += static_cast<size_t>(MeshDetail::Tiny);
        else if (drawn2 < farBelow2_[static_cast<size_t>(kind)] * distance2)
            index += static_cast<size_t>(MeshDetail::Far);
    }
    Mesh& m = meshes_[index];
    (color.a < 1 ? m.blended : m.opaque).push_back({model, {color.r, color.g, color.b, color.a}});
    ++instances_;
}

void MeshPass::DrawList(Mesh& mesh, const std::vector<MeshInstance>& list) {
    if (list.empty()) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const size_t bytes = list.size() * sizeof(MeshInstance);
    // Capacity is in bytes and doubles what is needed: 10 instances of 80 bytes reserve 1600,
    // enough for 20. The buffer keeps its name when it grows, so the vertex array's pointers stay
    // valid.
    if (bytes > mesh.capacity) {
        mesh.capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(list.size()));
    ++drawCalls_;
    // 700 boxes of 12 triangles make 8400 and pass the limit in one draw. Smaller draws add up
    // across meshes, and from the opaque lists into the blended ones.
    unflushed_ += list.size() * static_cast<size_t>(mesh.indexCount / 3);
    if (flushInParts_ && unflushed_ >= kFlushTriangles) {
        glFlush();
        unflushed_ = 0;
    }
}

void MeshPass::DrawOpaque(const Mat4& viewProjection, const SceneLight& light) {
    drawCalls_ = 0;
    unflushed_ = 0;
    program_.Use();
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader uses this vector as it is, so it has to be of unit length or the diffuse light
    // scales with it.
    glUniform3fv(lightDirLoc_, 1, glm::value_ptr(light.direction));
    glUniform3fv(lightColorLoc_, 1, glm::value_ptr(light.color));
    glUniform3fv(ambientLoc_, 1, glm::value_ptr(light.ambient));
    glUniform3fv(eyeLoc_, 1, glm::value_ptr(light.eye));
    glUniform3fv(fogColorLoc_, 1, glm::value_ptr(light.fogColor));
    // The floor avoids a division by zero when start and end coincide. Fog from 50 to 150 gives a
    // factor of 0.01, so a pixel at distance 100 is half fog.
    glUniform2f(fogLoc_, light.fogStart, 1 / std::max(light.fogEnd - light.fogStart, 1e-3f));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the world frame is left-handed: outward faces land clockwise on screen
    glDisable(GL_BLEND);
    for (Mesh& m : meshes_) DrawList(m, m.opaque);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void MeshPass::DrawBlended() {
    program_.Use();  // its uniforms are still those DrawOpaque set
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    // Blended instances are still hidden by nearer opaque ones, but none of them hides another,
    // whatever order the lists draw them in.
    glDepthMask(GL_FALSE);
    for (Mesh& m : meshes_) DrawList(m, m.blended);
    // Depth writes go back on because glClear obeys this mask too: left off, a later depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace twinhand
