#include "engine/render/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/content/content_file.h"
#include "engine/core/log.h"

namespace twinhand {
namespace {

constexpr std::uint64_t kKeepFrames = 120;
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

TextCache::TextCache(std::string contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(&log) {
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_)
        log_->Warning(std::string("text: SDL_ttf failed to start (") + TTF_GetError() + "); text is not drawn");
}

TextCache::~TextCache() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const auto key = static_cast<std::uint32_t>(pixelSize) * 2u + (bold ? 1u : 0u);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // The content's copy when it is a plain file inside the content folder, else the system's.
    std::string error;
    const std::string own = ContentFilePath(contentDir_, "fonts/" + file, content_limits::kFontBytes, error);
    TTF_Font* font = own.empty() ? nullptr : TTF_OpenFont(own.c_str(), pixelSize);
    if (!font && !own.empty()) error = own + ": " + TTF_GetError();
    const std::string system = std::string(kSystemFonts) + "/" + file;
    if (!font && Exists(system)) {
        font = TTF_OpenFont(system.c_str(), pixelSize);
        // A font the content ships but that cannot be used is said, not silently replaced.
        std::error_code ignored;
        if (font && !warnedFallback_ && std::filesystem::exists(contentDir_ + "/fonts/" + file, ignored)) {
            warnedFallback_ = true;
            log_->Warning("text: the content's font cannot be used (" + error + "); text is drawn with " + system +
                          " instead. Replace the font file in " + contentDir_ + "/fonts.");
        }
    }
    if (!font && !warned_) {
        warned_ = true;
        log_->Warning("text: cannot open " + file + " in " + contentDir_ + "/fonts or " + kSystemFonts +
                      "; install fonts-dejavu-core or add the font to content/fonts");
    }
    fonts_[key] = font;
    return font;
}

const Texture* TextCache::Get(const void* owner, const std::string& text, int pixelSize, bool bold) {
    if (text.empty() || !ready_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    Entry& e = entries_[owner];
    e.lastUsed = frame_;
    if (e.texture.Id() && e.text == text && e.pixelSize == pixelSize && e.bold == bold) return &e.texture;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    pixels_.resize(static_cast<size_t>(rgba->w * rgba->h * 4));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y * rgba->w * 4)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w * 4));
    e.texture.Upload(rgba->w, rgba->h, pixels_.data());
    SDL_FreeSurface(rgba);
    e.text = text;
    e.pixelSize = pixelSize;
    e.bold = bold;
    return &e.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace twinhand
