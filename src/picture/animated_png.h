#pragma once
// An animated PNG (APNG) written frame by frame to a file: viewers that know the format play
// it, the others show its first frame. Every frame has the first one's size.
#include <cstdint>
#include <fstream>
#include <string>

#include "picture/canvas.h"

namespace zarvik::picture {

class AnimatedPngFile {
 public:
  // FileError when the file cannot be created.
  AnimatedPngFile(const std::string& path, int32_t delay_ms);
  // FileError when writing fails; std::invalid_argument for a frame of another size.
  void Add(const Canvas& frame);
  // Writes the end and the frame count (no frames: no file); nothing can be added afterwards.
  void Finish();
  int64_t frames() const { return frames_; }

 private:
  void Chunk(const char (&type)[5], const std::vector<uint8_t>& data);
  void Check();

  std::string path_;
  std::ofstream out_;
  int32_t delay_ms_;
  int32_t width_ = 0, height_ = 0;
  std::streampos control_at_ = 0;  // where the animation control chunk is, to count in the end
  uint32_t sequence_ = 0;
  int64_t frames_ = 0;
};

}  // namespace zarvik::picture
