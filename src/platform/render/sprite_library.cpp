/*
 * Hands out textures by sprite name, making each on first request. Get answers from loaded_ or
 * calls Load, which tries a generated image, then a PNG in dir_, and finally stores a plain white
 * texture under the failed name.
 */
#include "platform/render/sprite_library.h"

#include <stb/stb_image.h>

#include "platform/core/log.h"
#include "platform/render/sprite_images.h"

namespace twinhand {

SpriteLibrary::SpriteLibrary(std::string spritesDir, Log& log) : dir_(std::move(spritesDir)), log_(&log) {
    // white_ keeps the address of an entry in loaded_, so entries must not move as more sprites
    // load.
    white_ = &Load("white");
}

const SpriteTexture& SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) return *white_;
    auto it = loaded_.find(name);
    return it != loaded_.end() ? it->second : Load(name);
}

const SpriteTexture& SpriteLibrary::Load(const std::string& name) {
    SpriteTexture& entry = loaded_[name];
    SpriteImage made;
    if (MakeSpriteImage(name, made)) {
        entry.texture.Upload(made.width, made.height, made.rgba.data());
        entry.border = static_cast<float>(made.border);
        return entry;
    }
    const std::string path = dir_ + "/" + name + ".png";
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb_image return RGBA whatever the file holds; channels receives the file's own
    // count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log_->Warning("sprite '" + name + "': cannot read " + path + " (" + stbi_failure_reason() +
                      "); add the PNG or use a built-in sprite name; drawing plain colour");
        // entry dangles after this, so the fallback takes a new reference.
        loaded_.erase(name);
        // Remember the miss as the white texture's twin so the warning comes once.
        SpriteTexture& miss = loaded_[name];
        SpriteImage white;
        MakeSpriteImage("white", white);
        miss.texture.Upload(white.width, white.height, white.rgba.data());
        return miss;
    }
    entry.texture.Upload(w, h, pixels);
    stbi_image_free(pixels);
    return entry;
}

}  // namespace twinhand
