/*
 * Batches triangles on the CPU and hands them to OpenGL in one upload. Init must have succeeded
 * before End can draw; then each batch is Begin, some Add or AddQuad calls, and End. Vertices pile
 * up in one array, while runs remember which stretch of it uses which texture. Blend and depth
 * state are the caller's to set before End.
 */
#include "engine/render/quad_batch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace twinhand {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

bool QuadBatch::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    projectionLoc_ = program_.Uniform("uProjection");
    program_.Use();
    // The sampler keeps unit 0 from here on, which is why End activates GL_TEXTURE0 before binding
    // textures.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound now in the vertex array, so End can resize that
    // buffer's storage without describing the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
    return true;
}

QuadBatch::~QuadBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const Mat4& projection) {
    projection_ = projection;
    vertices_.clear();
    runs_.clear();
}

void QuadBatch::Add(GLuint texture, const BatchVertex* vertices, size_t count) {
    if (count == 0) return;
    // Only the last run can grow, which keeps the drawing order. Six vertices each for textures A,
    // A, B, A give runs A (0, 12), B (12, 6) and A (18, 6).
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    runs_.back().count += static_cast<GLsizei>(count);
}

void QuadBatch::AddQuad(GLuint texture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
    // Triangles 0-1-2 and 0-2-3. The bottom corners take uvMax.y, so v runs down the quad: with a
    // uv box of 0..1, bottom left gets (0, 1).
    const BatchVertex v[6] = {
        {corners[0], {uvMin.x, uvMax.y}, color}, {corners[1], {uvMax.x, uvMax.y}, color},
        {corners[2], {uvMax.x, uvMin.y}, color}, {corners[0], {uvMin.x, uvMax.y}, color},
        {corners[2], {uvMax.x, uvMin.y}, color}, {corners[3], {uvMin.x, uvMin.y}, color},
    };
    Add(texture, v, 6);
}

void QuadBatch::End() {
    // Reset ahead of the early return, so an empty batch reports no draws.
    drawCalls_ = 0;
    if (vertices_.empty()) return;
    program_.Use();
    glUniformMatrix4fv(projectionLoc_, 1, GL_FALSE, glm::value_ptr(projection_));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(BatchVertex);
    // Capacity is in bytes and never shrinks. Doubling leaves room to grow: needing 1000 allocates
    // 2000, and a later batch of 1800 fits. The old contents are dropped, which is harmless as the
    // whole batch is uploaded next.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs_) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

}  // namespace twinhand
