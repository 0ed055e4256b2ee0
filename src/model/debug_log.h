#pragma once
// The debug log: time-stamped lines "<short date> <long time>: text", kept in memory, saved to
// "dbg.txt" on request. Listeners see every line as it is added.
//
// The kept lines are capped (kMaxLines, oldest dropped first). A busy stand writes some 10,000
// to 20,000 lines a day (an advert every 15 s alone is 5,760), so 100,000 lines keep the last
// several days for a saved log to explain what happened overnight, while memory stays around
// 10 MB and the log view, which shows the same lines, stays responsive. Without a cap a stand
// left running for weeks would grow without bound.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/clock.h"

namespace zarvik::model {

class DebugLog {
 public:
  static constexpr size_t kMaxLines = 100000;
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
  void Notify(const std::string& line);

  platform::Clock& clock_;
  size_t max_lines_;
  std::deque<std::string> lines_;
  size_t total_added_ = 0;
  std::map<int, Listener> listeners_;
  int next_listener_ = 1;
};

}  // namespace zarvik::model
