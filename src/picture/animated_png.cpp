#include "picture/animated_png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/errors.h"
#include "picture/png.h"

namespace zarvik::picture {
namespace {

std::vector<uint8_t> AnimationControl(int64_t frames) {
  std::vector<uint8_t> data;
  Put32(data, static_cast<uint32_t>(frames));
  Put32(data, 0);  // played over and over
  return data;
}

}  // namespace

AnimatedPngFile::AnimatedPngFile(const std::string& path, int32_t delay_ms)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc), delay_ms_(delay_ms) {
  if (!out_) throw FileError("cannot write " + path + ": " + std::strerror(errno));
}

void AnimatedPngFile::Chunk(const char (&type)[5], const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes;
  AppendChunk(bytes, type, data);
  out_.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void AnimatedPngFile::Add(const Canvas& frame) {
  if (frames_ == 0) {
    width_ = frame.width();
    height_ = frame.height();
    const std::vector<uint8_t> signature = PngSignature();
    out_.write(reinterpret_cast<const char*>(signature.data()),
               static_cast<std::streamsize>(signature.size()));
    Chunk("IHDR", PngHeader(frame));
    control_at_ = out_.tellp();
    Chunk("acTL", AnimationControl(0));  // counted in Finish
  } else if (frame.width() != width_ || frame.height() != height_) {
    throw std::invalid_argument("a frame of another size");
  }
  std::vector<uint8_t> control;
  Put32(control, sequence_++);
  Put32(control, static_cast<uint32_t>(width_));
  Put32(control, static_cast<uint32_t>(height_));
  Put32(control, 0);  // x offset
  Put32(control, 0);  // y offset
  control.insert(control.end(), {static_cast<uint8_t>(delay_ms_ >> 8),
                                 static_cast<uint8_t>(delay_ms_ & 0xFF), 0x03, 0xE8});  // ms/1000
  control.insert(control.end(), {0, 0});  // leave the frame, draw it over everything
  Chunk("fcTL", control);
  std::vector<uint8_t> image = PngImageData(frame);
  if (frames_ == 0) {
    Chunk("IDAT", image);
  } else {
    std::vector<uint8_t> data;
    Put32(data, sequence_++);
    data.insert(data.end(), image.begin(), image.end());
    Chunk("fdAT", data);
  }
  ++frames_;
  Check();
}

void AnimatedPngFile::Finish() {
  if (!out_.is_open()) return;
  if (frames_ == 0) {
    // Nothing to show: no file rather than one no viewer can read.
    out_.close();
    std::remove(path_.c_str());
    return;
  }
  Chunk("IEND", {});
  out_.seekp(control_at_);
  Chunk("acTL", AnimationControl(frames_));
  Check();
  out_.close();
}

void AnimatedPngFile::Check() {
  if (!out_) throw FileError("cannot write " + path_);
}

}  // namespace zarvik::picture
