/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into state that the game loop
 * asks for: quit, pause and reload flags, the pointer, the sizes and the safe-area insets. Events
 * go to the pointer first and change the window's flags only when it does not take them. Sync
 * passes size changes on to the pointer and to the screen and renderer given by Bind; before Bind
 * these two are null and are skipped. The insets are refreshed at the end of each PumpEvents.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include <stb/stb_image.h>

#include "engine/content/content_file.h"
#include "engine/core/world.h"
#include "engine/loop/main_loop.h"
#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"
#include "engine/render/safe_area.h"
#include "engine/ui/screen.h"

namespace twinhand {

// Only the environment is read, and a variable set to an empty string counts as not set. A true
// answer is no promise: Open can still fail on a display that is named but not running.
bool Window::DisplayAvailable() {
    if (!MainLoopMayBlock()) return true;  // in the browser the page is the display
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '\0') return true;
    }
    return false;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as touch events
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("window: SDL video failed to start: ") + SDL_GetError() +
                " (with no display, run with SDL_VIDEODRIVER=offscreen)";
        return nullptr;
    }
    // SDL reads these attributes while it creates the window and the context, so setting them any
    // later would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl_api::kEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl_api::kMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl_api::kMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // From here on w owns what has been made: an early return runs the destructor, which destroys
    // the window if there is one and ends the video subsystem started above. The constructor is
    // private, so make_unique cannot call it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("window: cannot create a ") + std::to_string(options.width) + "x" +
                std::to_string(options.height) + " window: " + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("window: no ") + gl_api::kName + " context: " + SDL_GetError() +
                " (install Mesa's libgl1-mesa-dri for software rendering)";
        return nullptr;
    }
    // In the browser the page's animation frames pace the loop; there is no swap interval.
    if (MainLoopMayBlock()) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL is asked for the driver it really started, since it may have picked one by itself.
    // Present relies on the answer to decide whether it must wait for the drawing.
    w->onDisplay_ = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    w->pointer_.SetWindowSize(options.width, options.height);
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last. Open makes
    // the object only after that subsystem has started, so starts and stops stay in balance.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetIcon(const std::string& contentDir, const std::string& relative, std::string& error) {
    constexpr int kMaxSide = 512;  // an icon; the window manager scales it
    const std::string path = ContentFilePath(contentDir, relative, content_limits::kImageBytes, error);
    if (path.empty()) return false;
    int w = 0, h = 0, channels = 0;
    // stbi_info reads the size from the file's header, so a picture that is too large is refused
    // before memory is spent on decoding it.
    if (!stbi_info(path.c_str(), &w, &h, &channels) || w > kMaxSide || h > kMaxSide) {
        error = relative + ": not a PNG of at most " + std::to_string(kMaxSide) + " pixels on a side";
        return false;
    }
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = relative + ": " + stbi_failure_reason();
        return false;
    }
    // The surface uses the pixel buffer in place, so the buffer is freed only after the surface.
    // The pitch is 4 bytes a pixel: a row of 512 pixels takes 2048 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
    if (!surface) error = relative + ": " + SDL_GetError();
    return surface != nullptr;
}

// The world and this window point at each other's objects from now on: the world reads pointer_,
// and events write through screen_ and renderer_. The renderer may be null. The closing Sync hands
// over the current sizes, as no resize event may come for a long time.
void Window::Bind(World& world, Renderer* renderer) {
    world.SetPointerSource(&pointer_);
    screen_ = world.Find<Screen>();
    if (!screen_) screen_ = &world.Add(std::make_unique<Screen>());
    renderer_ = renderer;
    Sync();
}

Vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Two units are kept apart here: the pointer and the screen work in window pixels, the viewport in
// framebuffer pixels. On a high-DPI display a window of 540 x 960 may have a framebuffer of 1080 x
// 1920.
void Window::Sync() {
    const Vec2 size = Size(), drawable = DrawableSize();
    pointer_.SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
    if (screen_) screen_->size = size;
    if (renderer_) renderer_->SetViewport(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
}

void Window::HandleEvent(const SDL_Event& event) {
    if (pointer_.HandleEvent(event)) return;
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) quit_ = true;
            // Repeats are left out, so holding the key down asks for one reload. The flag stays
            // set until TakeReloadKey clears it.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_F5 ||
                                      (event.key.keysym.sym == SDLK_r && (event.key.keysym.mod & KMOD_CTRL))))
                reloadKey_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Minimised and hidden are separate flags, each cleared by its own events: showing a
            // window that is still minimised does not end the pause.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
                // One resize can send both events. Sync reads the current sizes afresh, so a
                // second run gives the same result.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: Sync(); break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Asked every frame: a rotation moves the notch (the page reads them again only after one).
    if (screen_) screen_->insets = ReadSafeAreaInsets();
}

// The wait takes one event off the queue, which must be handled here or it would be lost;
// PumpEvents then drains the rest. After a timeout there is no event, but the insets are still
// refreshed.
void Window::WaitEvents(int timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) HandleEvent(event);
    PumpEvents();
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    // Offscreen, the swap is a no-op and nothing waits for a display: without a wait the software
    // rasteriser queues frame after frame (with their buffer copies) and memory grows with every
    // frame drawn. Waiting here keeps at most one frame in flight, as a display's swap does.
    if (!onDisplay_) glFinish();
}

}  // namespace twinhand
