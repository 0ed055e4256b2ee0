#pragma once
// Draws the world picture: the squares as a top-down grid with their captions, items as icons
// with counts, the creatures as discs with their names and a notch where they face, the moves
// just made as arrows, a frame on the squares the client still shows otherwise, and beside and
// below the grid the stand's money, how far the client lags, the wallets and the last chat
// lines.
#include <cstdint>
#include <string>

#include "picture/canvas.h"
#include "picture/world_scene.h"

namespace zarvik::picture {

// What the picture lays its squares on; a window shows it where the picture does not reach.
inline constexpr Color kSceneBackground{28, 31, 36};

// The picture's size in its own units (a unit is a pixel at scale 1).
struct SceneSize {
  int32_t width = 0, height = 0;
};
SceneSize MeasureScene(const WorldScene& scene);
// The largest scale at which the whole picture fits into width x height pixels (at least 0.25).
double ScaleToFit(const WorldScene& scene, int32_t width, int32_t height);

// The picture drawn `scale` times its size in units: shapes and text at the canvas's resolution.
Canvas DrawScene(const WorldScene& scene, double scale = 2);

// The panel's line on the client: "Client view: 120 ms behind", or "... up to date". Squares
// the client still shows otherwise get an amber frame.
std::string ClientViewText(const WorldScene& scene);

}  // namespace zarvik::picture
