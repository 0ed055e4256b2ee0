// PNG files, read back with zlib's inflate and checksums.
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
#include "picture/animated_png.h"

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

// The rows as a PNG decoder wants them: the first as it is (filter 0), every later one as its
// difference from the row above (filter 2, "Up").
std::vector<uint8_t> Rows(const Canvas& canvas) {
  std::vector<uint8_t> rows;
  for (int32_t y = 0; y < canvas.height(); ++y) {
    rows.push_back(y == 0 ? 0 : 2);
    for (int32_t x = 0; x < canvas.width(); ++x) {
      const Color p = canvas.Pixel(x, y);
      const Color above = y == 0 ? Color{0, 0, 0, 0} : canvas.Pixel(x, y - 1);
      rows.insert(rows.end(), {static_cast<uint8_t>(p.r - above.r),
                               static_cast<uint8_t>(p.g - above.g),
                               static_cast<uint8_t>(p.b - above.b),
                               static_cast<uint8_t>(p.a - above.a)});
    }
  }
  return rows;
}

TEST(Png, ChunksCarryTheirCrcAndTheRowsInflateToThePixelsFilteredUp) {
  Canvas canvas(3, 2, {10, 20, 30});
  canvas.Plot(2, 1, {200, 100, 50});
  const std::vector<PngChunk> chunks = Chunks(EncodePng(canvas));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  // The first row as it is, the second as its difference from the first ("Up").
  const std::vector<uint8_t> want = {0, 10, 20, 30, 255, 10, 20, 30, 255, 10,  20, 30, 255,
                                     2, 0,  0,  0,  0,   0,  0,  0,  0,   190, 80, 20, 0};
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
