// Our zlib writer and PNG files, checked against zlib's own inflate and checksums.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "common/random.h"
#include "picture/deflate.h"
#include "picture/png.h"

namespace zarvik::picture {
namespace {

std::vector<uint8_t> Inflate(const std::vector<uint8_t>& compressed, size_t size) {
  std::vector<uint8_t> out(size + 16);
  uLongf length = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size())),
            Z_OK);
  out.resize(length);
  return out;
}

std::vector<uint8_t> Repeat(const std::string& unit, size_t times) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
  Rng rng(seed);
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng.Next(256));
  return out;
}

struct ZlibCase {
  const char* name;
  std::vector<uint8_t> data;
};

TEST(Zlib, WhatWeCompressZlibInflatesBackExactly) {
  std::vector<uint8_t> far = Noise(1000, 3);
  const std::vector<uint8_t> gap = Noise(31000, 4);
  far.insert(far.end(), gap.begin(), gap.end());
  far.insert(far.end(), far.begin(), far.begin() + 1000);  // a match just inside the window
  std::vector<uint8_t> beyond = Noise(40000, 5);
  beyond.insert(beyond.end(), beyond.begin(), beyond.begin() + 500);  // too far back to match
  const ZlibCase cases[] = {
      {"empty", {}},
      {"one byte", {0x42}},
      {"every byte value", [] {
         std::vector<uint8_t> v;
         for (int i = 0; i < 256; ++i) v.push_back(static_cast<uint8_t>(i));
         return v;
       }()},
      {"a run longer than a match", std::vector<uint8_t>(1000, 0xAA)},
      {"a match of every length", Repeat("ab", 200)},
      {"pixels", Repeat(std::string("\x1c\x1f\x24\xff", 4), 5000)},
      {"noise", Noise(70000, 1)},
      {"a match near the window's end", far},
      {"a repeat beyond the window", beyond},
  };
  for (const ZlibCase& c : cases) {
    const std::vector<uint8_t> packed = ZlibCompress(c.data);
    EXPECT_EQ(Inflate(packed, c.data.size()), c.data) << c.name;
    EXPECT_EQ(Adler32(c.data), adler32(1, c.data.data(), static_cast<uInt>(c.data.size())))
        << c.name;
  }
  EXPECT_LT(ZlibCompress(Repeat(std::string("\x1c\x1f\x24\xff", 4), 5000)).size(), 400u);
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

TEST(Png, ChunksCarryTheirCrcAndTheRowsInflateToThePixels) {
  Canvas canvas(3, 2, {10, 20, 30});
  canvas.Plot(2, 1, {200, 100, 50});
  const std::vector<uint8_t> png = EncodePng(canvas);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  std::vector<std::string> types;
  std::vector<uint8_t> idat;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Read32(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
    types.push_back(type);
    const uint8_t* body = png.data() + at + 4;
    EXPECT_EQ(Read32(png, at + 8 + length), crc32(0, body, length + 4)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(Read32(png, at + 8), 3u);
      EXPECT_EQ(Read32(png, at + 12), 2u);
      EXPECT_EQ(png[at + 16], 8);
      EXPECT_EQ(png[at + 17], 6);
    }
    if (type == "IDAT") idat.assign(body + 4, body + 4 + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  const std::vector<uint8_t> rows = Inflate(idat, 2 * (1 + 3 * 4));
  const std::vector<uint8_t> want = {0, 10, 20, 30, 255, 10, 20, 30, 255, 10,  20, 30, 255,
                                     0, 10, 20, 30, 255, 10, 20, 30, 255, 200, 100, 50, 255};
  EXPECT_EQ(rows, want);
}

}  // namespace
}  // namespace zarvik::picture
