#include "headless/frames.h"

#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "picture/png.h"
#include "picture/scene_drawing.h"
#include "picture/world_scene.h"
#include "sim/sim_client.h"
#include "sim/world_snapshot.h"

namespace zarvik::headless {
namespace {

std::string FrameName(int64_t index) {
  std::string digits = std::to_string(index);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return digits + ".png";
}

// The first multiple of the period at or after `ms`.
int64_t Aligned(int64_t ms) {
  return (ms + FrameWriter::kPeriodMs - 1) / FrameWriter::kPeriodMs * FrameWriter::kPeriodMs;
}

}  // namespace

FrameWriter::FrameWriter(FrameSpan span, sim::SimClient& client)
    : span_(std::move(span)), client_(client), next_due_(Aligned(span_.from_ms)) {
  std::error_code error;
  std::filesystem::create_directories(span_.dir, error);
  if (error || !std::filesystem::is_directory(span_.dir)) {
    throw FileError("cannot make the frames folder " + span_.dir +
                    (error ? ": " + error.message() : ""));
  }
}

std::optional<int64_t> FrameWriter::NextDue() const {
  if (next_due_ > span_.to_ms) return std::nullopt;
  return next_due_;
}

void FrameWriter::At(int64_t now_ms) {
  if (now_ms < next_due_ || next_due_ > span_.to_ms) return;
  client_.CatchUp();
  const picture::Canvas canvas =
      picture::DrawScene(picture::BuildScene(sim::TakeSnapshot(std::as_const(client_))));
  picture::WritePng((std::filesystem::path(span_.dir) / FrameName(written_)).string(), canvas);
  ++written_;
  next_due_ = now_ms / kPeriodMs * kPeriodMs + kPeriodMs;
}

}  // namespace zarvik::headless
