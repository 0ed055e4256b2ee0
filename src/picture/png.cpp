#include "picture/png.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

#include "common/file_io.h"

namespace zarvik::picture {
namespace {

constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterUp = 2;

}  // namespace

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
  // zlib takes lengths as uInt; a chunk is far smaller than that, but feed it in pieces anyway.
  uLong crc = crc32(0L, Z_NULL, 0);
  for (size_t at = 0; at < data.size();) {
    const auto piece = static_cast<uInt>(std::min<size_t>(data.size() - at, 1u << 30));
    crc = crc32(crc, data.data() + at, piece);
    at += piece;
  }
  return static_cast<uint32_t>(crc);
}

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  // The fastest level: after the "Up" filter a frame is mostly runs of zeros, and the better
  // levels cost twice the time for a file a third smaller. zlib's output is the same for the
  // same input and level, so the frames of one scenario stay byte-identical between runs.
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                Z_BEST_SPEED) != Z_OK) {
    throw std::runtime_error("zlib could not compress a picture");
  }
  out.resize(size);
  return out;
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
  // Every row but the first filtered "Up" (each byte less the one above it): the picture is
  // mostly rows like the row above, which become runs of zeros that zlib packs at once.
  const std::vector<uint8_t>& rgba = canvas.rgba();
  const size_t stride = width * 4;
  std::vector<uint8_t> rows(height * (stride + 1));
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + y * (stride + 1);
    row[0] = y == 0 ? kFilterNone : kFilterUp;
    const uint8_t* pixels = rgba.data() + y * stride;
    for (size_t i = 0; i < stride; ++i) {
      row[1 + i] = y == 0 ? pixels[i] : static_cast<uint8_t>(pixels[i] - pixels[i - stride]);
    }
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
