#pragma once
// The picture's own 5x7 bitmap font for printable ASCII: each glyph five columns, bit 0 the top
// row. Characters outside 32 to 126 draw as '?'.
#include <array>
#include <cstdint>

namespace zarvik::picture {

inline constexpr int32_t kGlyphWidth = 5;
inline constexpr int32_t kGlyphHeight = 7;

const std::array<uint8_t, kGlyphWidth>& Glyph(char c);

}  // namespace zarvik::picture
