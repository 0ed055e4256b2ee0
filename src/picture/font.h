#pragma once
// Text in DejaVu Sans, anti-aliased by stb_truetype from the copy of the font built into the
// program. A size is a pixel height: the font's ascent to descent spans that many pixels. Bytes
// are read as Latin-1, the game client's own encoding of names and chat.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvik::picture {

class Canvas;
struct Color;

class Font {
 public:
  // The built-in DejaVu Sans, read once.
  static const Font& Sans();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // How many pixels wide the text is at the size.
  int32_t Width(std::string_view text, int32_t pixel_height) const;
  // Draws the text with the top of its line at y, blended by each pixel's coverage; the width
  // it took.
  int32_t Draw(Canvas& canvas, int32_t x, int32_t y, std::string_view text, Color color,
               int32_t pixel_height) const;

 private:
  struct Face;
  // A rendered glyph: its coverage box relative to the pen on the baseline.
  struct Glyph {
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
  };
  explicit Font(const unsigned char* data);
  const Glyph& Rendered(int32_t codepoint, int32_t pixel_height) const;
  // Calls `at` with each character's codepoint and pen position, and returns the width.
  template <typename At>
  int32_t Walk(std::string_view text, int32_t pixel_height, At at) const;

  std::unique_ptr<Face> face_;
  // The pictures redraw the same few sizes and characters many times a second.
  mutable std::map<std::pair<int32_t, int32_t>, Glyph> glyphs_;
};

}  // namespace zarvik::picture
