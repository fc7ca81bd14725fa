#pragma once
// A 2D RGBA texture (straight alpha), owned and freed with the object.
#include "engine/render/gl_api.h"

#include <cstdint>
#include <utility>

namespace twinhand {

class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept { *this = std::move(other); }
    Texture& operator=(Texture&& other) noexcept {
        std::swap(id_, other.id_);
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        return *this;
    }
    ~Texture();

    // Uploads width x height RGBA pixels, rows from the top; replaces what the texture held.
    void Upload(int width, int height, const std::uint8_t* rgba);
    [[nodiscard]] GLuint Id() const { return id_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace twinhand
