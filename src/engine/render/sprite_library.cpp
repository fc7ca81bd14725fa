/*
 * Turns sprite names into textures, each made on first request and then served from a map. A
 * lookup tries the map, then the built-in shapes, then a PNG in the content folder, and a failure
 * is stored as a white texture under the same name. Callers hold references into the map, which
 * stay good as it grows because an unordered_map does not move its elements.
 */
#include "engine/render/sprite_library.h"

#include <stb/stb_image.h>

#include "engine/content/content_file.h"
#include "engine/core/log.h"
#include "engine/render/sprite_images.h"

namespace twinhand {

namespace {
// Sprites are small pictures; 4096 pixels on a side decode to 64 MB.
constexpr int kMaxSide = 4096;
}  // namespace

SpriteLibrary::SpriteLibrary(std::string contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(&log) {
    // Uploading needs a current GL context, so one must exist before the library is constructed.
    // The pointer lasts because Load erases just names that failed.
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
    // Built-in names win: a PNG with the same name is not looked at.
    if (MakeSpriteImage(name, made)) {
        entry.texture.Upload(made.width, made.height, made.rgba.data());
        entry.border = static_cast<float>(made.border);
        return entry;
    }
    std::string error;
    const std::string path =
        ContentFilePath(contentDir_, "sprites/" + name + ".png", content_limits::kImageBytes, error);
    stbi_uc* pixels = nullptr;
    int w = 0, h = 0, channels = 0;
    if (!path.empty()) {
        // The decoded image is what takes memory: its size is checked before it is decoded.
        if (!stbi_info(path.c_str(), &w, &h, &channels))
            error = "sprites/" + name + ".png: " + stbi_failure_reason();
        else if (w > kMaxSide || h > kMaxSide)
            error = "sprites/" + name + ".png: " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels, more than the limit of " + std::to_string(kMaxSide) + " on a side";
        else if (!(pixels = stbi_load(path.c_str(), &w, &h, &channels, 4)))
            error = "sprites/" + name + ".png: " + stbi_failure_reason();
    }
    // Every failure above leaves pixels null and ends here.
    if (!pixels) {
        log_->Warning("sprite '" + name + "': cannot use " + error +
                      "; add the PNG or use a built-in sprite name; drawing plain colour");
        // This ends the life of entry, so the code below takes a new reference.
        loaded_.erase(name);
        // Remember the miss as the white texture's twin so the warning comes once.
        SpriteTexture& miss = loaded_[name];
        SpriteImage white;
        MakeSpriteImage("white", white);
        miss.texture.Upload(white.width, white.height, white.rgba.data());
        return miss;
    }
    // The border stays 0, so a PNG is stretched whole.
    entry.texture.Upload(w, h, pixels);
    stbi_image_free(pixels);
    return entry;
}

}  // namespace twinhand
