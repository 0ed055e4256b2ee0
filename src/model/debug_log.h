#pragma once
// The debug log: time-stamped lines "<short date> <long time>: text", kept in memory, saved to
// "dbg.txt" on request. The kept lines are capped (kMaxLines, oldest dropped first) so that a
// stand left running for weeks stays bounded; listeners see every line as it is added.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/clock.h"

namespace zarvik::model {

class DebugLog {
 public:
  static constexpr size_t kMaxLines = 20000;
  using Listener = std::function<void(const std::string& line)>;

  explicit DebugLog(platform::Clock& clock, size_t max_lines = kMaxLines);

  // Appends one line per text line: a text with line breaks becomes several lines.
  void Add(const std::string& text);
  // Writes every kept line, CR LF after each, replacing the file; FileError on failure.
  void Save(const std::string& path = "dbg.txt") const;
  void Clear();

  const std::deque<std::string>& Lines() const { return lines_; }
  // Lines added since start, dropped ones included.
  size_t TotalAdded() const { return total_added_; }

  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  platform::Clock& clock_;
  size_t max_lines_;
  std::deque<std::string> lines_;
  size_t total_added_ = 0;
  std::map<int, Listener> listeners_;
  int next_listener_ = 1;
};

}  // namespace zarvik::model
