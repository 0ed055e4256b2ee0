#pragma once
// The world pictured as PNG frames for a span of a run: one every kPeriodMs of virtual time,
// numbered 00000.png, 00001.png... in the span's folder, or all in one animated PNG that plays
// them at the pace of the run. A frame that falls due while the stand is busy between two of
// its waits is taken as soon as it can be, and shows its own time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "headless/options.h"
#include "picture/animated_png.h"

namespace zarvik::sim {
class SimClient;
}

namespace zarvik::headless {

class FrameWriter {
 public:
  static constexpr int64_t kPeriodMs = 250;
  // Makes the folder, or creates the animated file; FileError when it cannot.
  FrameWriter(FrameSpan span, sim::SimClient& client);
  // Ends the animated file.
  void Finish();
  // Writes the frame due by `now_ms`, if one is.
  void At(int64_t now_ms);
  // When the next frame falls due; nothing once the span is over.
  std::optional<int64_t> NextDue() const;
  int64_t written() const { return written_; }

 private:
  FrameSpan span_;
  sim::SimClient& client_;
  std::unique_ptr<picture::AnimatedPngFile> animation_;
  int64_t next_due_;
  int64_t written_ = 0;
};

}  // namespace zarvik::headless
