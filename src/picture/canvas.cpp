#include "picture/canvas.h"

#include <algorithm>
#include <cmath>

#include "picture/font.h"

namespace zarvik::picture {
namespace {

uint8_t Mix(uint8_t under, uint8_t over, uint8_t alpha) {
  return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

Canvas::Canvas(int32_t width, int32_t height, Color background)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = background.r;
    rgba_[i + 1] = background.g;
    rgba_[i + 2] = background.b;
    rgba_[i + 3] = background.a;
  }
}

Color Canvas::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Canvas::Plot(int32_t x, int32_t y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  rgba_[i] = Mix(rgba_[i], c.r, c.a);
  rgba_[i + 1] = Mix(rgba_[i + 1], c.g, c.a);
  rgba_[i + 2] = Mix(rgba_[i + 2], c.b, c.a);
  rgba_[i + 3] = std::max(rgba_[i + 3], c.a);
}

void Canvas::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color) {
  const int32_t x0 = std::max(0, x), y0 = std::max(0, y);
  const int32_t x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int32_t py = y0; py < y1; ++py) {
    for (int32_t px = x0; px < x1; ++px) Plot(px, py, color);
  }
}

void Canvas::FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, Color color) {
  if (w <= 0 || h <= 0) return;
  FillRect(x, y, w, 1, color);
  if (h > 1) FillRect(x, y + h - 1, w, 1, color);
  FillRect(x, y + 1, 1, h - 2, color);
  if (w > 1) FillRect(x + w - 1, y + 1, 1, h - 2, color);
}

void Canvas::FillCircle(int32_t cx, int32_t cy, int32_t radius, Color color) {
  for (int32_t dy = -radius; dy <= radius; ++dy) {
    for (int32_t dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius + radius) Plot(cx + dx, cy + dy, color);
    }
  }
}

void Canvas::FillPolygon(const std::vector<std::pair<int32_t, int32_t>>& corners, Color color) {
  if (corners.size() < 3) return;
  int32_t top = corners[0].second, bottom = top;
  for (const auto& [x, y] : corners) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // Scan lines through pixel centres: each crosses a convex outline at most twice.
  for (int32_t y = std::max(0, top); y <= std::min(height_ - 1, bottom); ++y) {
    double left = 1e9, right = -1e9;
    const double yc = y + 0.5;
    for (size_t i = 0; i < corners.size(); ++i) {
      const auto [ax, ay] = corners[i];
      const auto [bx, by] = corners[(i + 1) % corners.size()];
      if ((yc < ay && yc < by) || (yc > ay && yc > by) || ay == by) continue;
      const double x = ax + (yc - ay) * (bx - ax) / static_cast<double>(by - ay);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    for (int32_t x = static_cast<int32_t>(std::lround(left));
         x < static_cast<int32_t>(std::lround(right)); ++x) {
      Plot(x, y, color);
    }
  }
}

void Canvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, Color color) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  if (length < 1) return FillCircle(x0, y0, thickness / 2, color);
  // A thick line is the rectangle around it.
  const double nx = -dy / length * thickness / 2.0, ny = dx / length * thickness / 2.0;
  auto at = [](double x, double y) {
    return std::pair{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
  };
  FillPolygon(
      {at(x0 + nx, y0 + ny), at(x1 + nx, y1 + ny), at(x1 - nx, y1 - ny), at(x0 - nx, y0 - ny)},
      color);
}

void Canvas::Arrow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, Color color) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  if (length < 1) return;
  const double ux = dx / length, uy = dy / length;
  const double head = 4.0 + 2.5 * thickness;
  const double bx = x1 - ux * head, by = y1 - uy * head;
  Line(x0, y0, static_cast<int32_t>(std::lround(bx)), static_cast<int32_t>(std::lround(by)),
       thickness, color);
  auto at = [](double x, double y) {
    return std::pair{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
  };
  FillPolygon({at(x1, y1), at(bx - uy * head * 0.6, by + ux * head * 0.6),
               at(bx + uy * head * 0.6, by - ux * head * 0.6)},
              color);
}

int32_t Canvas::Text(int32_t x, int32_t y, std::string_view text, Color color,
                     int32_t pixel_height) {
  return Font::Sans().Draw(*this, x, y, text, color, pixel_height);
}

int32_t Canvas::TextWidth(std::string_view text, int32_t pixel_height) {
  return Font::Sans().Width(text, pixel_height);
}

}  // namespace zarvik::picture
