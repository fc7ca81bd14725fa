/*
 * Opens the window once per test suite and gives each test its own world and renderer. A test adds
 * a camera and objects, calls Capture to fill the pixel buffer, then reads single pixels and
 * compares them with expected colors within a tolerance. Capture must come before any read.
 */
#pragma once
// One offscreen window (SDL's offscreen driver: a software OpenGL context with no display) shared
// by the drawing tests, and a world with a renderer whose pictures the tests read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "support/ui_world.h"

namespace twinhand::testing {

class GlTest : public ::testing::Test {
public:
    // Public so that Near and Bytes, which are not members, can name it.
    struct Rgb {
        int r, g, b;
    };

protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already set in the environment. This must precede opening the
        // window, because SDL reads the variable when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        // Released into a raw static pointer that outlives the single tests; TearDownTestSuite
        // deletes it.
        window_ = Window::Open(WindowOptions{}, error).release();
        ASSERT_NE(window_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        // Stops the test here if the suite's window failed to open, before a renderer is created.
        ASSERT_NE(window_, nullptr);
        RegisterRenderTypes(ui.types);
        std::string error;
        renderer = &ui->Add(Renderer::Create(ui.Get(), ContentDir(), error));
        ASSERT_NE(renderer, nullptr) << error;
        renderer->SetViewport(kWidth, kHeight);
    }

    static std::string ContentDir() {
        const char* env = std::getenv("TWINHAND_CONTENT");
        return env ? env : "content";
    }

    // A camera at position looking along +z.
    Camera& AddCamera(Vec3 position) {
        GameObject& o = ui->CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform.SetPosition(position);
        return o.AddComponent<Camera>();
    }

    // Draws the world now and keeps the picture.
    void Capture() {
        std::string error;
        ASSERT_TRUE(renderer->Capture(kWidth, kHeight, pixels, &error)) << error;
    }

    // x, y from the top left.
    [[nodiscard]] Rgb Pixel(int x, int y) const {
        // Rows run top to bottom with four bytes per pixel: (10, 2) starts at (2 * 540 + 10) * 4 =
        // 4360. x must be in 0 to 539 and y in 0 to 959.
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    UiWorld ui;
    Renderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;

private:
    static inline Window* window_ = nullptr;
};

// The tolerance is inclusive and applies per channel: with 2, 100 matches 102 but not 103.
inline ::testing::AssertionResult Near(GlTest::Rgb actual, GlTest::Rgb expected, int tolerance) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not within " << tolerance << " of (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
}

// Adding 0.5 rounds to nearest for channels in 0 to 1: 0.5 gives 128. Alpha is dropped.
inline GlTest::Rgb Bytes(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

}  // namespace twinhand::testing
