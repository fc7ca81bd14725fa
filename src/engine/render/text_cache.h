#pragma once
// Strings rendered into textures (DejaVu Sans: the content's fonts folder first, else the
// system's). Each drawn label owns one entry, keyed by the label; the string is rendered again
// only when its text, pixel size or weight changes. Entries no label asked for over a while are
// freed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/font_face.h"
#include "engine/render/texture.h"

namespace twinhand {

class Log;

class TextCache {
public:
    // Fonts are looked for in contentDir/fonts/ first.
    TextCache(std::string contentDir, Log& log);

    // The texture of text for owner (white glyphs on transparent, tinted when drawn), or nullptr
    // for an empty string or when no font could be opened.
    const Texture* Get(const void* owner, const std::string& text, int pixelSize, bool bold);
    // Frees entries not asked for in the last frames; call once per frame.
    void EndFrame();

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    // The regular or bold face, opened at first use; nullptr when neither copy can be used.
    FontFace* Face(bool bold);

    std::string contentDir_;
    Log* log_;
    FontFace faces_[2];
    bool tried_[2] = {false, false};
    std::unordered_map<const void*, Entry> entries_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t frame_ = 0;
};

}  // namespace twinhand
