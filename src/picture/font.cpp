#include "picture/font.h"

#include <cmath>
#include <stdexcept>

#include "picture/canvas.h"
#include "stb/stb_truetype.h"

namespace zarvik::picture {

// The font file's bytes, embedded at build time (embedded_font.cmake).
extern const unsigned char kDejaVuSans[];

struct Font::Face {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0;
};

Font::Font(const unsigned char* data) : face_(std::make_unique<Face>()) {
  if (!stbtt_InitFont(&face_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    throw std::runtime_error("the built-in font cannot be read");
  }
  int line_gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &face_->ascent, &face_->descent, &line_gap);
}

Font::~Font() = default;

const Font& Font::Sans() {
  static const Font font(kDejaVuSans);
  return font;
}

const Font::Glyph& Font::Rendered(int32_t codepoint, int32_t pixel_height) const {
  const auto key = std::pair{codepoint, pixel_height};
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixel_height));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&face_->info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
  Glyph glyph{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), {}};
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
  if (!glyph.coverage.empty()) {
    stbtt_MakeCodepointBitmap(&face_->info, glyph.coverage.data(), glyph.width, glyph.height,
                              glyph.width, scale, scale, codepoint);
  }
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

template <typename At>
int32_t Font::Walk(std::string_view text, int32_t pixel_height, At at) const {
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixel_height));
  float pen = 0;
  int previous = 0;
  for (char c : text) {
    const int codepoint = static_cast<unsigned char>(c);
    if (previous != 0) {
      pen += scale * static_cast<float>(
                         stbtt_GetCodepointKernAdvance(&face_->info, previous, codepoint));
    }
    at(codepoint, static_cast<int32_t>(std::lround(pen)));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, codepoint, &advance, &bearing);
    pen += scale * static_cast<float>(advance);
    previous = codepoint;
  }
  return static_cast<int32_t>(std::ceil(pen));
}

int32_t Font::Width(std::string_view text, int32_t pixel_height) const {
  if (pixel_height <= 0) return 0;
  return Walk(text, pixel_height, [](int, int32_t) {});
}

int32_t Font::Draw(Canvas& canvas, int32_t x, int32_t y, std::string_view text, Color color,
                   int32_t pixel_height) const {
  if (pixel_height <= 0) return 0;
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixel_height));
  const int32_t baseline = y + static_cast<int32_t>(std::lround(scale * face_->ascent));
  return Walk(text, pixel_height, [&](int codepoint, int32_t pen) {
    const Glyph& glyph = Rendered(codepoint, pixel_height);
    for (int32_t row = 0; row < glyph.height; ++row) {
      for (int32_t column = 0; column < glyph.width; ++column) {
        const uint8_t cover =
            glyph.coverage[static_cast<size_t>(row) * static_cast<size_t>(glyph.width) +
                           static_cast<size_t>(column)];
        if (cover == 0) continue;
        Color ink = color;
        ink.a = static_cast<uint8_t>((color.a * cover + 127) / 255);
        canvas.Plot(x + pen + glyph.left + column, baseline + glyph.top + row, ink);
      }
    }
  });
}

}  // namespace zarvik::picture
