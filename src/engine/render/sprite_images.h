#pragma once
// The images the renderer makes at start-up instead of loading them: plain shapes in white
// (tinted by whoever draws them), a gold coin and a gold star.
//   white     a plain square
//   rounded   a rounded rectangle, drawn nine-sliced so its corners keep their size
//   circle    a disc;  ring  a circle outline;  softdot  a disc fading out (particles)
//   sunburst  a ring with sixteen rays, long and short by turns (award images)
//   star      a gold five-pointed star;  gear  a cog wheel (the settings button)
//   coin      a gold coin with a rim
#include <cstdint>
#include <string_view>
#include <vector>

namespace twinhand {

struct SpriteImage {
    int width = 0;
    int height = 0;
    int border = 0;                  // nine-slice border in pixels (0: stretched whole)
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// False when no image of that name is made here.
bool MakeSpriteImage(std::string_view name, SpriteImage& out);

}  // namespace twinhand
