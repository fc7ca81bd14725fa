#pragma once
// The OpenGL API the renderer draws with. On the desktop: OpenGL 3.3 core, loaded through epoxy.
// In the browser: OpenGL ES 3.0, which emscripten maps onto WebGL2. The shaders are written in
// the subset both share and get the platform's version line; the window asks SDL for the
// matching context.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace twinhand::gl_api {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersion = "#version 300 es\n";
inline constexpr bool kEs = true;
inline constexpr int kMajor = 3, kMinor = 0;
inline constexpr const char* kName = "OpenGL ES 3.0 (WebGL2)";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
inline constexpr bool kEs = false;
inline constexpr int kMajor = 3, kMinor = 3;
inline constexpr const char* kName = "OpenGL 3.3 core";
#endif

}  // namespace twinhand::gl_api
