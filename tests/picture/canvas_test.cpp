// The canvas: shapes clip at the edges, colours blend by their alpha, text is the font's.
#include "picture/canvas.h"

#include <gtest/gtest.h>

#include "picture/font.h"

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
      {"text", [](Canvas& c, Color w) { c.Text(6, 6, "Wq", w); }},
  };
  for (const Case& test : cases) {
    Canvas c(10, 10);
    test.draw(c, white);
    EXPECT_GT(Painted(c, {}), 0) << test.name;
  }
  Canvas empty(0, 0);
  empty.FillRect(0, 0, 5, 5, white);
  empty.Text(0, 0, "x", white);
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

TEST(Canvas, TextDrawsTheFontsColumnsAndScalingKeepsThem) {
  Canvas c(12, 8);
  EXPECT_EQ(c.Text(0, 0, "l!", {255, 255, 255}), 12);
  const auto& l = Glyph('l');
  for (int32_t column = 0; column < kGlyphWidth; ++column) {
    for (int32_t row = 0; row < kGlyphHeight; ++row) {
      EXPECT_EQ(c.Pixel(column, row).r != 0, ((l[static_cast<size_t>(column)] >> row) & 1) != 0)
          << column << "," << row;
    }
  }
  EXPECT_EQ(&Glyph('\x7f'), &Glyph('?'));
  EXPECT_EQ(&Glyph('\xe9'), &Glyph('?'));
  const Canvas big = c.Scaled(3);
  ASSERT_EQ(big.width(), 36);
  for (int32_t y = 0; y < big.height(); ++y) {
    for (int32_t x = 0; x < big.width(); ++x) {
      EXPECT_EQ(big.Pixel(x, y).r, c.Pixel(x / 3, y / 3).r);
    }
  }
}

}  // namespace
}  // namespace zarvik::picture
