#pragma once
// Drawing in a picture's own units onto a canvas `scale` times their size. Every shape and every
// letter is drawn at the canvas's own resolution, so the text stays crisp at any scale: the
// window picks the scale from its size and the screen's DPI, the headless frames use 2.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "picture/canvas.h"

namespace zarvik::picture {

class Painter {
 public:
  // The height of a line of text, in units; the text itself is as tall.
  static constexpr int32_t kLineHeight = 9;
  static constexpr int32_t kTextHeight = 10;

  Painter(Canvas& canvas, double scale);

  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color);
  // A frame one unit wide (at least one pixel).
  void FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color);
  void FillCircle(int32_t cx, int32_t cy, int32_t radius, Color color);
  void FillPolygon(const std::vector<std::pair<int32_t, int32_t>>& corners, Color color);
  void Arrow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, Color color);
  // Text with the top of its line at y; its width in units, rounded up.
  int32_t Text(int32_t x, int32_t y, std::string_view text, Color color);
  int32_t TextWidth(std::string_view text) const;

 private:
  int32_t Px(double units) const;

  Canvas& canvas_;
  double scale_;
};

}  // namespace zarvik::picture
