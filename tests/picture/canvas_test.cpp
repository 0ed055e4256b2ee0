// The canvas: shapes clip at the edges, colours blend by their alpha, text is DejaVu Sans,
// anti-aliased, and the painter draws it at the canvas's resolution.
#include "picture/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "picture/painter.h"

namespace zarvik::picture {
namespace {

int32_t Painted(const Canvas& c, Color background) {
  int32_t n = 0;
  for (int32_t y = 0; y < c.height(); ++y) {
    for (int32_t x = 0; x < c.width(); ++x) {
      const Color p = c.Pixel(x, y);
      n += p.r != background.r || p.g != background.g || p.b != background.b;
    }
  }
  return n;
}

TEST(Canvas, ShapesReachingPastTheEdgesAreClipped) {
  const Color white{255, 255, 255};
  struct Case {
    const char* name;
    void (*draw)(Canvas&, Color);
  };
  const Case cases[] = {
      {"rect", [](Canvas& c, Color w) { c.FillRect(-5, -5, 100, 100, w); }},
      {"frame", [](Canvas& c, Color w) { c.FrameRect(-1, -1, 8, 30, w); }},
      {"circle", [](Canvas& c, Color w) { c.FillCircle(9, 9, 8, w); }},
      {"line", [](Canvas& c, Color w) { c.Line(-20, 5, 40, 5, 3, w); }},
      {"arrow", [](Canvas& c, Color w) { c.Arrow(-10, -10, 30, 30, 2, w); }},
      {"text", [](Canvas& c, Color w) { c.Text(6, 6, "Wq", w, 10); }},
  };
  for (const Case& test : cases) {
    Canvas c(10, 10);
    test.draw(c, white);
    EXPECT_GT(Painted(c, {}), 0) << test.name;
  }
  Canvas empty(0, 0);
  empty.FillRect(0, 0, 5, 5, white);
  empty.Text(0, 0, "x", white, 10);
  EXPECT_TRUE(empty.rgba().empty());
}

TEST(Canvas, ColoursBlendByTheirAlpha) {
  Canvas c(2, 1, {0, 0, 200});
  c.Plot(0, 0, {255, 0, 0, 255});
  c.Plot(1, 0, {255, 0, 0, 51});  // a fifth
  EXPECT_EQ(c.Pixel(0, 0).r, 255);
  EXPECT_EQ(c.Pixel(0, 0).b, 0);
  EXPECT_EQ(c.Pixel(1, 0).r, 51);
  EXPECT_EQ(c.Pixel(1, 0).b, 160);
  EXPECT_EQ(c.Pixel(1, 0).a, 255);
}

// The box of pixels the text inked, and how many of them are only partly covered.
struct Ink {
  int32_t left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, partial = 0;
};
Ink InkOf(const Canvas& c) {
  Ink ink;
  for (int32_t y = 0; y < c.height(); ++y) {
    for (int32_t x = 0; x < c.width(); ++x) {
      const uint8_t r = c.Pixel(x, y).r;
      if (r == 0) continue;
      ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
             std::max(ink.bottom, y), ink.partial + (r < 255)};
    }
  }
  return ink;
}

TEST(Canvas, TextIsAntiAliasedAndStaysInsideTheWidthAndLineItReports) {
  for (const int32_t height : {10, 20, 40}) {
    Canvas c(400, 80);
    const int32_t width = c.Text(5, 5, "Wqj, 123!", {255, 255, 255}, height);
    EXPECT_EQ(width, Canvas::TextWidth("Wqj, 123!", height)) << height;
    const Ink ink = InkOf(c);
    EXPECT_GE(ink.left, 5) << height;
    EXPECT_LT(ink.right, 5 + width) << height;
    EXPECT_GE(ink.top, 5) << height;
    EXPECT_LE(ink.bottom, 5 + height) << height;  // descenders stay inside the line
    EXPECT_GT(ink.partial, 0) << height;          // edges are blended, not a bitmap's
  }
  EXPECT_GT(Canvas::TextWidth("Sir Lance", 20), Canvas::TextWidth("Sir Lance", 10));
}

TEST(Canvas, LatinOneLettersAreDrawnAsThemselves) {
  // The client's names and chat are Latin-1: an e with an accent is neither an e nor a blank.
  const auto drawn = [](const char* text) {
    Canvas c(40, 30);
    c.Text(2, 2, text, {255, 255, 255}, 20);
    return c.rgba();
  };
  EXPECT_NE(drawn("\xe9"), drawn("e"));
  EXPECT_NE(drawn("\xe9"), Canvas(40, 30).rgba());
  EXPECT_EQ(drawn("\xe9"), drawn("\xe9"));  // the glyph kept for the next drawing is the same
}

TEST(Painter, DrawsAtTheCanvasResolutionNotByEnlargingPixels) {
  Canvas small(60, 20), large(120, 40);
  Painter(small, 1).Text(2, 2, "Ash", {255, 255, 255});
  Painter(large, 2).Text(2, 2, "Ash", {255, 255, 255});
  // Enlarged pixels would come in equal squares of four; drawn at twice the size they do not.
  int32_t squares_unequal = 0;
  for (int32_t y = 0; y + 1 < large.height(); y += 2) {
    for (int32_t x = 0; x + 1 < large.width(); x += 2) {
      const uint8_t a = large.Pixel(x, y).r;
      squares_unequal += a != large.Pixel(x + 1, y).r || a != large.Pixel(x, y + 1).r ||
                         a != large.Pixel(x + 1, y + 1).r;
    }
  }
  EXPECT_GT(squares_unequal, 0);
  EXPECT_NEAR(Painter(large, 2).TextWidth("Ash"), Painter(small, 1).TextWidth("Ash"), 1);
}

}  // namespace
}  // namespace zarvik::picture
