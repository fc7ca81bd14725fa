// Offscreen drawing for screenshots and tests: a framebuffer of the asked size, read back and
// optionally written as PNG.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // the content's pictures are all PNG; the other decoders only add to the download
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/render/renderer.h"

namespace twinhand {

// Draws one frame into a temporary framebuffer and returns it as tightly packed RGBA, top row
// first. Needs a current OpenGL context. On failure rgba is left as it was, and error is filled in
// if given.
bool Renderer::Capture(int width, int height, std::vector<std::uint8_t>& rgba, std::string* error) {
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Runs while fbo is bound, so that the frame lands in the renderbuffers that glReadPixels
        // then reads.
        Draw(width, height);
        std::vector<std::uint8_t> flipped(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // Keeps rows unpadded: at a width of 3 a row is 12 bytes, which an alignment of 8 would
        // stretch to 16, past what the buffer allows for.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        // GL rows start at the bottom; images start at the top.
        rgba.resize(flipped.size());
        const size_t row = static_cast<size_t>(width) * 4;
        // Row y comes from row height - 1 - y: with a height of 3, row 0 is copied from row 2.
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[static_cast<size_t>(y) * row], &flipped[static_cast<size_t>(height - 1 - y) * row], row);
    } else if (error) {
        *error = "screenshot: the offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                 " is not supported by this OpenGL context";
    }
    // Both outcomes come through here, so an incomplete framebuffer is released too. Framebuffer 0
    // is bound afterwards, whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
    return complete;
}

// Captures at the renderer's current size; when Capture fails, its message is passed on and no
// file is written.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> rgba;
    if (!Capture(width_, height_, rgba, error)) return false;
    if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba.data(), width_ * 4)) {
        if (error) *error = "screenshot: cannot write " + path + " (check that its folder exists and is writable)";
        return false;
    }
    return true;
}

}  // namespace twinhand
