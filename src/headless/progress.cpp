#include "headless/progress.h"

#include <algorithm>
#include <ostream>

#include "common/convert.h"

namespace zarvik::headless {
namespace {

constexpr int32_t kBarWidth = 20;

std::string Two(int64_t v) { return (v < 10 ? "0" : "") + IntToStr(v); }

// "7:05", or "1:07:05" from an hour on.
std::string Clock(int64_t ms) {
  const int64_t s = std::max<int64_t>(0, ms) / 1000;
  if (s >= 3600) return IntToStr(s / 3600) + ":" + Two(s / 60 % 60) + ":" + Two(s % 60);
  return IntToStr(s / 60) + ":" + Two(s % 60);
}

}  // namespace

Progress::Progress(std::ostream& out, bool terminal, int64_t start_ms, int64_t end_ms,
                   std::function<int64_t()> wall_ms)
    : out_(out),
      terminal_(terminal),
      start_ms_(start_ms),
      end_ms_(end_ms),
      wall_ms_(std::move(wall_ms)),
      wall_start_(wall_ms_()) {}

std::string Progress::Line(int64_t done_ms, int64_t total_ms, int64_t rounds, int64_t left_ms) {
  const int64_t percent =
      total_ms > 0 ? std::clamp<int64_t>(done_ms * 100 / total_ms, 0, 100) : 100;
  const int64_t filled = percent * kBarWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kBarWidth - filled), '.');
  return "virtual " + Clock(done_ms) + " of " + Clock(total_ms) + "  rounds " + IntToStr(rounds) +
         "  [" + bar + "] " +
         (percent < 10    ? "  "
          : percent < 100 ? " "
                          : "") +
         IntToStr(percent) + "%  " + Clock(left_ms) + " left";
}

void Progress::Update(int64_t virtual_ms, int64_t rounds) {
  if (!terminal_) return;
  const int64_t wall = wall_ms_() - wall_start_;
  if (wall < kQuietMs || (last_draw_ >= 0 && wall - last_draw_ < kRedrawMs)) return;
  last_draw_ = wall;
  const int64_t done = virtual_ms - start_ms_, total = end_ms_ - start_ms_;
  // The time left at the pace so far.
  const int64_t left =
      done > 0 ? static_cast<int64_t>(static_cast<double>(wall) *
                                      static_cast<double>(total - done) / static_cast<double>(done))
               : 0;
  Draw(Line(done, total, rounds, left));
}

void Progress::Finish(int64_t virtual_ms, int64_t rounds) {
  if (!terminal_ || last_draw_ < 0) return;
  Draw(Line(virtual_ms - start_ms_, end_ms_ - start_ms_, rounds, 0));
  out_ << "\n" << std::flush;
}

void Progress::Draw(const std::string& line) {
  // Blanks over whatever of a longer line before is still showing.
  out_ << "\r" << line;
  if (line.size() < drawn_width_) out_ << std::string(drawn_width_ - line.size(), ' ');
  out_ << std::flush;
  drawn_width_ = std::max(drawn_width_, line.size());
}

}  // namespace zarvik::headless
