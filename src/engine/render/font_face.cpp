/*
 * Turns UTF-8 text into a white RGBA picture whose alpha is the glyph coverage, using
 * stb_truetype. Load must succeed first; until then Render gives an empty picture of size 0 by 0.
 * Render decodes the text, walks it once to measure the picture and again to draw, and both walks
 * must advance the pen alike or glyphs would be clipped. The decoded characters and the coverage
 * live in members that each call overwrites, so one face cannot render from two threads at once.
 */
#include "engine/render/font_face.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace twinhand {

void DecodeUtf8(const std::string& text, std::vector<std::uint32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        std::uint32_t cp = 0;
        // The smallest value that needs this many bytes; anything below it is an overlong form,
        // such as C0 80, which decodes to 0 but needs at least 0x80.
        std::uint32_t least = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1Fu, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0Fu, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07u, least = 0x10000;
        } else {
            out.push_back(0xFFFD), ++i;
            continue;
        }
        // The last continuation byte must lie within the text, so a sequence cut off at the end is
        // bad and nothing past the end is read.
        bool good = i + static_cast<size_t>(extra) < n;
        for (int k = 1; good && k <= extra; ++k) {
            const unsigned char next = s[i + static_cast<size_t>(k)];
            good = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        if (!good || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Only the lead byte is skipped, so a valid character after a broken sequence
            // survives: E2 82 41 gives two replacement characters and then A.
            out.push_back(0xFFFD), ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

FontFace::FontFace() : info_(std::make_unique<stbtt_fontinfo>()) {}
FontFace::~FontFace() = default;

bool FontFace::Load(std::vector<std::uint8_t> bytes) {
    loaded_ = false;
    // stb_truetype keeps a pointer into these bytes rather than a copy, so they must stay in
    // place, unchanged, for as long as info_ is used.
    bytes_ = std::move(bytes);
    if (bytes_.size() < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    loaded_ = offset >= 0 && stbtt_InitFont(info_.get(), bytes_.data(), offset) != 0;
    return loaded_;
}

void FontFace::Render(const std::string& text, int pixelSize, std::vector<std::uint8_t>& rgba, int& width,
                      int& height) {
    width = height = 0;
    rgba.clear();
    if (!loaded_ || text.empty()) return;
    DecodeUtf8(text, codepoints_);
    const stbtt_fontinfo* font = info_.get();
    const float scale = stbtt_ScaleForMappingEmToPixels(font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font, &ascent, &descent, &lineGap);
    const int baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    // The descent is normally negative in font units, hence the sign change. At a scale of 0.01,
    // ascent 1850 and descent -450 give a baseline of 19 and a line height of 24; without a line
    // gap the skip is 23, so three lines are 70 high.
    const int lineHeight = baseline + static_cast<int>(std::ceil(static_cast<float>(-descent) * scale));
    const int lineSkip = static_cast<int>(std::lround(static_cast<float>(ascent - descent + lineGap) * scale));

    // The picture's size: the widest line, and one line skip per line break.
    int lines = 1;
    float lineWidth = 0.0f, widest = 0.0f;
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        const auto cp = static_cast<int>(codepoints_[i]);
        if (cp == '\n') {
            ++lines, lineWidth = 0.0f;
            continue;
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(font, cp, &advance, &bearing);
        lineWidth += static_cast<float>(advance) * scale;
        if (i + 1 < codepoints_.size())
            lineWidth +=
                static_cast<float>(stbtt_GetCodepointKernAdvance(font, cp, static_cast<int>(codepoints_[i + 1]))) *
                scale;
        widest = std::max(widest, lineWidth);
    }
    // Text made only of line breaks has no width, yet still gets a picture one pixel wide.
    width = std::max(1, static_cast<int>(std::ceil(widest)));
    height = (lines - 1) * lineSkip + lineHeight;
    coverage_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);

    // Each glyph drawn at its sub-pixel pen position, overlapping edges added up.
    float x = 0.0f;
    int top = 0;
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        const auto cp = static_cast<int>(codepoints_[i]);
        if (cp == '\n') {
            x = 0.0f, top += lineSkip;
            continue;
        }
        // The fraction of the pen position goes into the glyph's rasterising and the whole part
        // into left: at x = 10.25 the shift is 0.25 and left is 10 + x0.
        const float shift = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(font, cp, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int glyphWidth = x1 - x0, glyphHeight = y1 - y0;
        if (glyphWidth > 0 && glyphHeight > 0) {
            const size_t start = coverage_.size();
            // The glyph is rasterised into a scratch area behind the picture in the same buffer.
            // This resize may move the buffer, so it has to come before any reference into it is
            // taken.
            coverage_.resize(start + static_cast<size_t>(glyphWidth) * static_cast<size_t>(glyphHeight));
            stbtt_MakeCodepointBitmapSubpixel(font, coverage_.data() + start, glyphWidth, glyphHeight, glyphWidth,
                                              scale, scale, shift, 0.0f, cp);
            const int left = static_cast<int>(std::floor(x)) + x0, row0 = top + baseline + y0;
            for (int gy = 0; gy < glyphHeight; ++gy) {
                const int py = row0 + gy;
                // Glyphs can reach outside the measured picture, for example left of the first pen
                // position; those pixels are dropped.
                if (py < 0 || py >= height) continue;
                for (int gx = 0; gx < glyphWidth; ++gx) {
                    const int px = left + gx;
                    if (px < 0 || px >= width) continue;
                    std::uint8_t& into = coverage_[static_cast<size_t>(py * width + px)];
                    const int value = into + coverage_[start + static_cast<size_t>(gy * glyphWidth + gx)];
                    into = static_cast<std::uint8_t>(std::min(255, value));
                }
            }
            // Drops the scratch area, leaving exactly width * height entries, the count the RGBA
            // conversion below relies on.
            coverage_.resize(start);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(font, cp, &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        if (i + 1 < codepoints_.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(font, cp, static_cast<int>(codepoints_[i + 1]))) *
                 scale;
    }

    rgba.resize(coverage_.size() * 4);
    for (size_t p = 0; p < coverage_.size(); ++p) {
        rgba[p * 4 + 0] = rgba[p * 4 + 1] = rgba[p * 4 + 2] = 255;
        rgba[p * 4 + 3] = coverage_[p];
    }
}

}  // namespace twinhand
