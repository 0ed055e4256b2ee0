#include "picture/png.h"

#include <array>

#include "common/file_io.h"
#include "picture/deflate.h"

namespace zarvik::picture {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void AppendChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(std::span(out).subspan(start)));
}

uint32_t Crc32(std::span<const uint8_t> data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t byte : data) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> PngSignature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

std::vector<uint8_t> PngHeader(const Canvas& canvas) {
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(canvas.width()));
  Put32(header, static_cast<uint32_t>(canvas.height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  return header;
}

std::vector<uint8_t> PngImageData(const Canvas& canvas) {
  const auto width = static_cast<size_t>(canvas.width());
  const auto height = static_cast<size_t>(canvas.height());
  // Every row unfiltered: the compressor finds the runs and the repeated rows by itself.
  std::vector<uint8_t> rows;
  rows.reserve(height * (width * 4 + 1));
  const std::vector<uint8_t>& rgba = canvas.rgba();
  for (size_t y = 0; y < height; ++y) {
    rows.push_back(0);
    const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y * width * 4);
    rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(width * 4));
  }
  return ZlibCompress(rows);
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
  std::vector<uint8_t> out = PngSignature();
  AppendChunk(out, "IHDR", PngHeader(canvas));
  AppendChunk(out, "IDAT", PngImageData(canvas));
  AppendChunk(out, "IEND", {});
  return out;
}

void WritePng(const std::string& path, const Canvas& canvas) {
  const std::vector<uint8_t> bytes = EncodePng(canvas);
  WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace zarvik::picture
