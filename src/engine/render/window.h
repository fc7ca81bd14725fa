#pragma once
// The game's window: an SDL2 window (portrait 540 x 960 by default, resizable, high-DPI aware)
// with the platform's OpenGL context (gl_api.h: 3.3 core, or ES 3.0 in the browser), current on
// the calling thread. With SDL_VIDEODRIVER=offscreen it gives a software context without any
// display (screenshots, tests).
//
// In the game loop (engine/loop/game_loop.h), each turn: PumpEvents (pointer, resize, focus,
// close/Escape), QuitRequested ends the loop, Paused skips the turn (WaitEvents on the desktop),
// the game's steps draw in the renderer's OnRender, Present swaps.
// Bind(world, renderer) once: the world then reads the pointer from the window, and the world's
// Screen service (size and safe-area insets) and the renderer's viewport follow the window.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/input/sdl_pointer.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace twinhand {

class Renderer;
class Screen;
class World;

struct WindowOptions {
    std::string title = "Twinhand";
    int width = 540;
    int height = 960;
    bool vsync = true;
};

class Window {
public:
    // Whether a display can be reached at all, judged before SDL starts (so that SDL does not
    // print its own complaints): SDL_VIDEODRIVER names a driver, or DISPLAY or WAYLAND_DISPLAY is set.
    [[nodiscard]] static bool DisplayAvailable();
    // nullptr and a reason in error when SDL video or the OpenGL context cannot be had.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Bind(World& world, Renderer* renderer);
    // The window's icon from a PNG of the content folder (sprites/app_icon.png); false with a
    // reason when it cannot be read (the window then keeps the system's default icon).
    bool SetIcon(const std::string& contentDir, const std::string& relative, std::string& error);
    void PumpEvents();
    void WaitEvents(int timeoutMs);
    void Present();

    // False for SDL's offscreen and dummy drivers (no display: a screenshot, a test, a machine
    // without a desktop, where SDL falls back to offscreen).
    [[nodiscard]] bool OnDisplay() const { return onDisplay_; }
    [[nodiscard]] bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Focus lost, minimised or hidden (a page in a background tab): the loop should not advance
    // the game. With KeepRunningUnfocused, only minimised or hidden.
    [[nodiscard]] bool Paused() const { return (!focused_ && !runUnfocused_) || minimized_ || hidden_; }
    // For a designer's window beside the editor: the game goes on while another window has focus.
    void KeepRunningUnfocused(bool on) { runUnfocused_ = on; }
    // Whether the reload key (F5, or Ctrl+R) was pressed since the last call.
    [[nodiscard]] bool TakeReloadKey() { return std::exchange(reloadKey_, false); }
    // The refresh rate of the display the window is on, in Hz; 0 where SDL cannot tell.
    [[nodiscard]] int RefreshRate() const;
    // In window pixels (the unit of pointer positions) and in framebuffer pixels.
    [[nodiscard]] Vec2 Size() const;
    [[nodiscard]] Vec2 DrawableSize() const;

private:
    Window() = default;
    void HandleEvent(const SDL_Event& event);
    void Sync();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlPointer pointer_{540, 960};
    Screen* screen_ = nullptr;
    Renderer* renderer_ = nullptr;
    bool quit_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool hidden_ = false;
    bool onDisplay_ = false;
    bool runUnfocused_ = false;
    bool reloadKey_ = false;
};

}  // namespace twinhand
