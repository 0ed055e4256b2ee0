#pragma once
// Draws the world picture: the squares as a top-down grid with their captions, items as icons
// with counts, the creatures as discs with their names and a notch where they face, the moves
// just made as arrows, and beside and below the grid the wallets and the last chat lines.
#include <cstdint>

#include "picture/canvas.h"
#include "picture/world_scene.h"

namespace zarvik::picture {

// Every pixel of the drawing made `scale` pixels square (the font is small).
Canvas DrawScene(const WorldScene& scene, int32_t scale = 2);

}  // namespace zarvik::picture
