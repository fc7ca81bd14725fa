#pragma once
// Textures for sprite names: images made at start-up (see sprite_images.h), else PNG files from
// the content's sprites folder, loaded on first use and kept. A name that is neither is reported
// once (naming the file looked for) and drawn as plain colour.
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace twinhand {

class Log;

struct SpriteTexture {
    Texture texture;
    float border = 0;  // nine-slice border in texture pixels
};

class SpriteLibrary {
public:
    // PNG files are read from contentDir/sprites/.
    SpriteLibrary(std::string contentDir, Log& log);

    // The texture of name; the plain white texture for an empty or unknown name.
    const SpriteTexture& Get(const std::string& name);
    [[nodiscard]] const SpriteTexture& White() const { return *white_; }

private:
    const SpriteTexture& Load(const std::string& name);

    std::string contentDir_;
    Log* log_;
    std::unordered_map<std::string, SpriteTexture> loaded_;
    const SpriteTexture* white_ = nullptr;
};

}  // namespace twinhand
