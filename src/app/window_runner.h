#pragma once
// The windowed game, and offscreen screenshots.
#include "app/options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace twinhand {

// Opens the window and plays until it is closed. Returns the exit code.
int RunWindow(World& world, const Options& options, Log& log);
// Renders offscreen (no display needed), runs the game to options.at seconds with the bot (or a
// replay) at 60 frames per second, and writes that frame as PNG to options.screenshot.
int TakeScreenshot(World& world, const Options& options, Log& log);

}  // namespace twinhand
