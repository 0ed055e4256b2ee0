// Our zlib writer and PNG files, checked against zlib's own inflate and checksums.
#include "picture/png.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_io.h"
#include "common/random.h"
#include "picture/animated_png.h"
#include "picture/deflate.h"

namespace zarvik::picture {
namespace {

std::vector<uint8_t> Inflate(const std::vector<uint8_t>& compressed, size_t size) {
  std::vector<uint8_t> out(size + 16);
  uLongf length = static_cast<uLongf>(out.size());
  EXPECT_EQ(
      uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size())),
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
      {"every byte value",
       [] {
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

struct PngChunk {
  std::string type;
  std::vector<uint8_t> data;
};

// The chunks after the signature, each checked against its CRC.
std::vector<PngChunk> Chunks(const std::vector<uint8_t>& png) {
  std::vector<PngChunk> chunks;
  EXPECT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Read32(png, at);
    if (at + 12 + length > png.size()) {
      ADD_FAILURE() << "a chunk runs past the end";
      break;
    }
    const uint8_t* body = png.data() + at + 4;
    PngChunk chunk{std::string(body, body + 4), std::vector<uint8_t>(body + 4, body + 4 + length)};
    EXPECT_EQ(Read32(png, at + 8 + length), crc32(0, body, length + 4)) << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  return chunks;
}

std::vector<uint8_t> Rows(const Canvas& canvas) {
  std::vector<uint8_t> rows;
  for (int32_t y = 0; y < canvas.height(); ++y) {
    rows.push_back(0);
    for (int32_t x = 0; x < canvas.width(); ++x) {
      const Color p = canvas.Pixel(x, y);
      rows.insert(rows.end(), {p.r, p.g, p.b, p.a});
    }
  }
  return rows;
}

TEST(Png, ChunksCarryTheirCrcAndTheRowsInflateToThePixels) {
  Canvas canvas(3, 2, {10, 20, 30});
  canvas.Plot(2, 1, {200, 100, 50});
  const std::vector<PngChunk> chunks = Chunks(EncodePng(canvas));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  const std::vector<uint8_t> want = {0, 10, 20, 30, 255, 10, 20, 30, 255, 10,  20,  30, 255,
                                     0, 10, 20, 30, 255, 10, 20, 30, 255, 200, 100, 50, 255};
  EXPECT_EQ(Rows(canvas), want);
  EXPECT_EQ(Inflate(chunks[1].data, want.size()), want);
}

class AnimatedPng : public ::testing::Test {
 protected:
  // One file per test and process: ctest runs the tests side by side, and other builds too.
  std::string path_ =
      (std::filesystem::temp_directory_path() /
       ("zarvik-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
        "-" + std::to_string(getpid()) + ".png"))
          .string();
  void TearDown() override { std::filesystem::remove(path_); }
};

TEST_F(AnimatedPng, FramesFollowEachOtherInSequenceWithTheirCountUpFront) {
  std::vector<Canvas> frames;
  for (uint8_t shade : {0, 90, 180}) {
    frames.emplace_back(4, 3, Color{shade, 20, 30});
    frames.back().Plot(shade / 90, 1, {255, 255, 255});
  }
  AnimatedPngFile file(path_, 250);
  for (const Canvas& frame : frames) file.Add(frame);
  EXPECT_THROW(file.Add(Canvas(5, 3)), std::invalid_argument);
  file.Finish();
  const std::string bytes = ReadFileBytes(path_);
  const std::vector<PngChunk> chunks = Chunks(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::vector<std::string> types;
  for (const PngChunk& c : chunks) types.push_back(c.type);
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL",
                                             "fdAT", "IEND"}));
  ASSERT_EQ(chunks.size(), 9u);
  EXPECT_EQ(chunks[1].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 0}));
  // Sequence numbers 0 to 4 over the frame controls and the frame data; 250/1000 s a frame.
  EXPECT_EQ(Read32(chunks[2].data, 0), 0u);
  EXPECT_EQ(Read32(chunks[4].data, 0), 1u);
  EXPECT_EQ(Read32(chunks[5].data, 0), 2u);
  EXPECT_EQ(Read32(chunks[6].data, 0), 3u);
  EXPECT_EQ(Read32(chunks[7].data, 0), 4u);
  EXPECT_EQ(std::vector<uint8_t>(chunks[2].data.begin() + 20, chunks[2].data.end()),
            (std::vector<uint8_t>{0, 250, 3, 232, 0, 0}));
  EXPECT_EQ(Inflate(chunks[3].data, 64), Rows(frames[0]));
  for (size_t i = 1; i < 3; ++i) {
    const std::vector<uint8_t>& fd = chunks[3 + 2 * i].data;
    EXPECT_EQ(Inflate(std::vector<uint8_t>(fd.begin() + 4, fd.end()), 64), Rows(frames[i])) << i;
  }
}

TEST_F(AnimatedPng, NoFramesLeaveNoFile) {
  AnimatedPngFile file(path_, 250);
  file.Finish();
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_THROW(AnimatedPngFile("/nonexistent-dir/x.png", 250), FileError);
}

}  // namespace
}  // namespace zarvik::picture
