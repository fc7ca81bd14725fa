#pragma once
// One TrueType font rasterized with stb_truetype: lays out a UTF-8 string (lines broken at '\n',
// kerning applied) at a pixel size and draws it as white glyphs on transparent RGBA. The same code
// runs on every platform, so text looks the same on the desktop and in the page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace twinhand {

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Takes the bytes of a .ttf file; false (and the face stays empty) when they are not a font.
    bool Load(std::vector<std::uint8_t> bytes);
    [[nodiscard]] bool Loaded() const { return loaded_; }

    // Renders text with an em of pixelSize pixels into rgba (width x height, rows from the top).
    // Empty text gives a 0 x 0 picture.
    void Render(const std::string& text, int pixelSize, std::vector<std::uint8_t>& rgba, int& width, int& height);

private:
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    bool loaded_ = false;
    std::vector<std::uint32_t> codepoints_;
    std::vector<std::uint8_t> coverage_;
};

// The code points of a UTF-8 string; a byte that does not start a well-formed sequence becomes
// U+FFFD, so any string can be drawn.
void DecodeUtf8(const std::string& text, std::vector<std::uint32_t>& out);

}  // namespace twinhand
