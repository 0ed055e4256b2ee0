#include "picture/painter.h"

#include <algorithm>
#include <cmath>

namespace zarvik::picture {

Painter::Painter(Canvas& canvas, double scale) : canvas_(canvas), scale_(std::max(scale, 0.1)) {}

int32_t Painter::Px(double units) const {
  return static_cast<int32_t>(std::lround(units * scale_));
}

void Painter::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color) {
  // Edges, not sizes, are rounded, so that rectangles side by side meet without a gap.
  canvas_.FillRect(Px(x), Px(y), Px(x + w) - Px(x), Px(y + h) - Px(y), color);
}

void Painter::FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color) {
  if (w <= 0 || h <= 0) return;
  const int32_t left = Px(x), top = Px(y), right = Px(x + w), bottom = Px(y + h);
  const int32_t line = std::max(1, Px(1));
  canvas_.FillRect(left, top, right - left, line, color);
  canvas_.FillRect(left, bottom - line, right - left, line, color);
  canvas_.FillRect(left, top + line, line, bottom - top - 2 * line, color);
  canvas_.FillRect(right - line, top + line, line, bottom - top - 2 * line, color);
}

void Painter::FillCircle(int32_t cx, int32_t cy, int32_t radius, Color color) {
  // Around the middle of the unit's square of pixels, as the unit's own pixel at scale 1.
  const auto middle = [this](int32_t units) {
    return static_cast<int32_t>(std::floor((units + 0.5) * scale_));
  };
  canvas_.FillCircle(middle(cx), middle(cy), Px(radius), color);
}

void Painter::FillPolygon(const std::vector<std::pair<int32_t, int32_t>>& corners, Color color) {
  std::vector<std::pair<int32_t, int32_t>> scaled;
  scaled.reserve(corners.size());
  for (const auto& [x, y] : corners) scaled.emplace_back(Px(x), Px(y));
  canvas_.FillPolygon(scaled, color);
}

void Painter::Arrow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness,
                    Color color) {
  canvas_.Arrow(Px(x0), Px(y0), Px(x1), Px(y1), std::max(1, Px(thickness)), color);
}

int32_t Painter::Text(int32_t x, int32_t y, std::string_view text, Color color) {
  canvas_.Text(Px(x), Px(y), text, color, Px(kTextHeight));
  return TextWidth(text);
}

int32_t Painter::TextWidth(std::string_view text) const {
  const int32_t pixels = Canvas::TextWidth(text, Px(kTextHeight));
  return static_cast<int32_t>(std::ceil(pixels / scale_));
}

}  // namespace zarvik::picture
