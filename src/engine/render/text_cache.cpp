/*
 * Keeps one rendered texture per label and the two font faces they are drawn with. A request
 * compares the label's stored text, size and weight with the new ones and renders again on a
 * difference; the frame counter, advanced once a frame, tells which labels have gone quiet. A
 * returned texture belongs to the cache and may be freed by a later end of frame.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/content_file.h"
#include "engine/core/log.h"

namespace twinhand {
namespace {

constexpr std::uint64_t kKeepFrames = 120;
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// The bytes of a font file of the system's, or empty when it cannot be read.
std::vector<std::uint8_t> ReadSystemFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > content_limits::kFontBytes) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TextCache::TextCache(std::string contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(&log) {}

FontFace* TextCache::Face(bool bold) {
    FontFace& face = faces_[bold ? 1 : 0];
    // Each weight is searched for once, found or not, so a missing font costs one disk search and
    // one warning rather than one per label per frame.
    if (tried_[bold ? 1 : 0]) return face.Loaded() ? &face : nullptr;
    tried_[bold ? 1 : 0] = true;
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // The content's copy when it is a plain font file inside the content folder, else the system's.
    std::string text, error;
    if (ReadContentFile(contentDir_, "fonts/" + file, content_limits::kFontBytes, text, error) &&
        !face.Load(std::vector<std::uint8_t>(text.begin(), text.end())))
        error = "fonts/" + file + ": not a TrueType font";
    if (face.Loaded()) return &face;
    const std::string system = std::string(kSystemFonts) + "/" + file;
    if (face.Load(ReadSystemFont(system))) {
        // A font the content ships but that cannot be used is said, not silently replaced.
        std::error_code ignored;
        // A content folder without this font is normal and stays silent; the warning is for a file
        // that exists but failed.
        if (std::filesystem::exists(contentDir_ + "/fonts/" + file, ignored))
            log_->Warning("text: the content's font cannot be used (" + error + "); text is drawn with " + system +
                          " instead. Replace the font file in " + contentDir_ + "/fonts.");
        return &face;
    }
    log_->Warning("text: cannot open " + file + " in " + contentDir_ + "/fonts or " + kSystemFonts +
                  "; install fonts-dejavu-core or add the font to content/fonts");
    return nullptr;
}

const Texture* TextCache::Get(const void* owner, const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    // The key is just an address, possibly reused by a new label; the comparison below then sees
    // other text and renders again.
    Entry& e = entries_[owner];
    e.lastUsed = frame_;
    if (e.texture.Id() && e.text == text && e.pixelSize == pixelSize && e.bold == bold) return &e.texture;
    FontFace* face = Face(bold);
    if (!face) return nullptr;
    int width = 0, height = 0;
    face->Render(text, pixelSize, pixels_, width, height);
    // Nothing is stored here, so the entry keeps its earlier texture and text, and the same
    // request renders again next time.
    if (width == 0 || height == 0) return nullptr;
    e.texture.Upload(width, height, pixels_.data());
    e.text = text;
    e.pixelSize = pixelSize;
    e.bold = bold;
    return &e.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    // The sweep runs every 60th frame, so an entry goes 121 to 180 frames after its last use: one
    // last used at frame 59 goes at 180, one at frame 60 stays until 240.
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace twinhand
