#pragma once
// Shader programs. Sources are written once in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00 and given the matching version line here, so the same text runs on desktop GL and GLES.
#include "engine/render/gl_api.h"

#include <string>

namespace twinhand {

// The fragment stage of passes whose colour is worked out per vertex.
inline constexpr const char* kVertexColorFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure returns false with the compiler's log in error.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const { glUseProgram(id_); }
    [[nodiscard]] GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace twinhand
