#include "headless/frames.h"

#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "common/text.h"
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

bool IsAnimation(const std::string& path) {
  return path.size() > 4 && LowerAscii(path.substr(path.size() - 4)) == ".png";
}

}  // namespace

FrameWriter::FrameWriter(FrameSpan span, sim::SimClient& client)
    : span_(std::move(span)), client_(client), next_due_(Aligned(span_.from_ms)) {
  if (IsAnimation(span_.path)) {
    animation_ = std::make_unique<picture::AnimatedPngFile>(span_.path, kPeriodMs);
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(span_.path, error);
  if (error || !std::filesystem::is_directory(span_.path)) {
    throw FileError("cannot make the frames folder " + span_.path +
                    (error ? ": " + error.message() : ""));
  }
}

void FrameWriter::Finish() {
  if (animation_) animation_->Finish();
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
  if (animation_) {
    animation_->Add(canvas);
  } else {
    picture::WritePng((std::filesystem::path(span_.path) / FrameName(written_)).string(), canvas);
  }
  ++written_;
  next_due_ = now_ms / kPeriodMs * kPeriodMs + kPeriodMs;
}

}  // namespace zarvik::headless
