#pragma once
// The OpenGL API the renderer draws with, as the port chose it in CMakeLists.txt: OpenGL 3.3 core
// (desktops) or, with TWINHAND_GLES, OpenGL ES 3.0 (the browser, where emscripten maps it onto
// WebGL2, and phones). The shaders are written in the subset both share and get the API's version
// line; the window asks SDL for the matching context. The functions come through libepoxy where
// the port loads GL with it (TWINHAND_GL_EPOXY), else straight from <GLES3/gl3.h>.
#if !defined(TWINHAND_GLES) || !defined(TWINHAND_GL_EPOXY)
#error "TWINHAND_GLES and TWINHAND_GL_EPOXY come from the twinhand_render target (CMakeLists.txt)"
#endif
#if TWINHAND_GL_EPOXY
#include <epoxy/gl.h>
#else
#include <GLES3/gl3.h>
#endif

namespace twinhand::gl_api {

#if TWINHAND_GLES
inline constexpr const char* kShaderVersion = "#version 300 es\n";
inline constexpr bool kEs = true;
inline constexpr int kMajor = 3, kMinor = 0;
inline constexpr const char* kName = "OpenGL ES 3.0";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
inline constexpr bool kEs = false;
inline constexpr int kMajor = 3, kMinor = 3;
inline constexpr const char* kName = "OpenGL 3.3 core";
#endif

}  // namespace twinhand::gl_api
