#pragma once
// What this build of the game is: its version (CMake's project(VERSION)) and the platform it was
// built for, as --version and the analytics events show them.
namespace twinhand {

[[nodiscard]] const char* BuildVersion();
// "linux", "web" (a page) or "node" (the browser build's command-line game).
[[nodiscard]] const char* BuildPlatform();

}  // namespace twinhand
