#pragma once
// Textured, tinted triangles gathered over a pass and drawn with as few calls as the textures
// allow: consecutive triangles with the same texture share one draw. Sprites, particles, world
// labels and the UI all go through it. Buffers are kept between frames.
#include "engine/render/gl_api.h"

#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"

namespace twinhand {

struct BatchVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

class QuadBatch {
public:
    bool Init(std::string& error);
    ~QuadBatch();

    void Begin(const Mat4& projection);
    // One triangle list with texture; vertices are copied.
    void Add(GLuint texture, const BatchVertex* vertices, size_t count);
    // A quad from its four corners (bottom left, bottom right, top right, top left) and uv box.
    void AddQuad(GLuint texture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, const Vec4& color);
    // Draws everything added since Begin.
    void End();
    [[nodiscard]] int DrawCalls() const { return drawCalls_; }

private:
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    GlProgram program_;
    GLint projectionLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    Mat4 projection_{1};
    std::vector<BatchVertex> vertices_;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
};

}  // namespace twinhand
