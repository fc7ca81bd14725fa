#include "engine/render/font_face.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace twinhand {
namespace {

std::vector<std::uint8_t> ShippedFont(const char* file) {
    const char* content = std::getenv("TWINHAND_CONTENT");
    std::ifstream in(std::string(content ? content : "content") + "/fonts/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    [[nodiscard]] int Ink() const {
        int sum = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) sum += rgba[i];
        return sum;
    }
    // Whether any pixel of row y has ink.
    [[nodiscard]] bool RowInked(int y) const {
        for (int x = 0; x < width; ++x)
            if (rgba[static_cast<size_t>((y * width + x) * 4 + 3)] > 0) return true;
        return false;
    }
};

class FontFaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(face.Load(ShippedFont("DejaVuSans.ttf"))); }
    Picture Draw(const std::string& text, int pixelSize = 32) {
        Picture p;
        face.Render(text, pixelSize, p.rgba, p.width, p.height);
        return p;
    }
    FontFace face;
};

TEST_F(FontFaceTest, DrawsWhiteGlyphsSizedByTheEm) {
    const Picture small = Draw("Tap to play", 20), big = Draw("Tap to play", 40);
    ASSERT_EQ(small.rgba.size(), static_cast<size_t>(small.width * small.height * 4));
    EXPECT_GT(small.Ink(), 0);
    EXPECT_EQ(small.rgba[0], 255);  // white, tinted when drawn
    // Twice the em: about twice as wide and tall (rounding of the metrics allowed).
    EXPECT_NEAR(big.width, 2 * small.width, 3);
    EXPECT_NEAR(big.height, 2 * small.height, 3);
    // A 32 px em: DejaVu's line is a little taller than the em, and "W" wider than "i".
    const Picture w = Draw("W"), i = Draw("i");
    EXPECT_GE(w.height, 32);
    EXPECT_LE(w.height, 40);
    EXPECT_GT(w.width, 2 * i.width);
}

TEST_F(FontFaceTest, BreaksLinesAtNewlinesOnly) {
    const Picture one = Draw("LEVEL 3"), two = Draw("LEVEL 3\nx2");
    EXPECT_EQ(two.width, one.width);  // the widest line
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_TRUE(two.RowInked(two.height - one.height / 2));  // the second line is drawn below
}

TEST_F(FontFaceTest, KernsPairsThatTheFontKerns) {
    // DejaVu kerns "AV": the pair is narrower than its letters side by side.
    EXPECT_LT(Draw("AV").width, Draw("A").width + Draw("V").width);
}

TEST_F(FontFaceTest, EmptyTextAndBadFontsDrawNothing) {
    EXPECT_EQ(Draw("").width, 0);
    FontFace broken;
    EXPECT_FALSE(broken.Load({}));
    EXPECT_FALSE(broken.Load(std::vector<std::uint8_t>(64, 0x41)));
    Picture p;
    broken.Render("text", 20, p.rgba, p.width, p.height);
    EXPECT_EQ(p.width, 0);
    EXPECT_TRUE(p.rgba.empty());
}

TEST(DecodeUtf8, KeepsCharactersAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                        // é
        {"\xE2\x82\xAC", {0x20AC}},                  // €
        {"\xF0\x9F\x99\x82", {0x1F642}},             // four bytes
        {"\xC3", {0xFFFD}},                          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"a\xFF"
         "b",
         {'a', 0xFFFD, 'b'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        DecodeUtf8(c.text, got);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace twinhand
