#pragma once
// The progress of a long headless run on a terminal: the virtual time reached, the rounds
// played and a bar with the time left, redrawn in place. Nothing at all is written when the
// output is not a terminal, nor for a run that ends within its first seconds.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace zarvik::headless {

class Progress {
 public:
  static constexpr int64_t kQuietMs = 2000;  // wall time before the bar first shows
  static constexpr int64_t kRedrawMs = 200;

  // `wall_ms` is the host's monotonic wall time.
  Progress(std::ostream& out, bool terminal, int64_t start_ms, int64_t end_ms,
           std::function<int64_t()> wall_ms);
  void Update(int64_t virtual_ms, int64_t rounds);
  // The last line, kept, when a bar was shown.
  void Finish(int64_t virtual_ms, int64_t rounds);

  // "virtual 12:30 of 60:00  rounds 42  [#####...............]  20%  0:07 left"
  static std::string Line(int64_t done_ms, int64_t total_ms, int64_t rounds, int64_t left_ms);

 private:
  void Draw(const std::string& line);

  std::ostream& out_;
  bool terminal_;
  int64_t start_ms_, end_ms_;
  std::function<int64_t()> wall_ms_;
  int64_t wall_start_;
  int64_t last_draw_ = -1;
  size_t drawn_width_ = 0;
};

}  // namespace zarvik::headless
