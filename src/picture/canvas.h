#pragma once
// An RGBA picture in memory and the few shapes the world picture is made of. Coordinates are
// pixels from the top left; whatever falls outside the canvas is clipped.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zarvik::picture {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Canvas {
 public:
  Canvas(int32_t width, int32_t height, Color background = {});

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // Four bytes a pixel, row by row, top row first.
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  Color Pixel(int32_t x, int32_t y) const;

  // Blends the colour over the pixel by its alpha.
  void Plot(int32_t x, int32_t y, Color color);
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color);
  void FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color);
  void FillCircle(int32_t cx, int32_t cy, int32_t radius, Color color);
  // A convex polygon's inside, given its corners in order.
  void FillPolygon(const std::vector<std::pair<int32_t, int32_t>>& corners, Color color);
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, Color color);
  // A line with a head at (x1, y1).
  void Arrow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, Color color);
  // Text in the built-in font (picture/font.h), `pixel_height` tall, with the top of its line
  // at y; the width it took.
  int32_t Text(int32_t x, int32_t y, std::string_view text, Color color, int32_t pixel_height);
  static int32_t TextWidth(std::string_view text, int32_t pixel_height);

 private:
  int32_t width_, height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace zarvik::picture
