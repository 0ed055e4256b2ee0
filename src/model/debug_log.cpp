#include "model/debug_log.h"

#include <vector>

#include "common/file_io.h"
#include "common/text.h"

namespace zarvik::model {

DebugLog::DebugLog(platform::Clock& clock, size_t max_lines)
    : clock_(clock), max_lines_(max_lines) {}

void DebugLog::Add(const std::string& text) {
  const std::string stamp = platform::LogTimeStamp(clock_.Now()) + ": ";
  std::vector<std::string> parts = SplitLines(text);
  if (parts.empty()) parts.emplace_back();
  for (size_t i = 0; i < parts.size(); ++i) {
    // The first line carries the time stamp; continuation lines are the text's own lines.
    std::string line = i == 0 ? stamp + parts[i] : parts[i];
    lines_.push_back(line);
    ++total_added_;
    while (lines_.size() > max_lines_) lines_.pop_front();
    Notify(line);
  }
}

void DebugLog::Notify(const std::string& line) {
  // A listener may add or remove listeners (a log view closing); walk a copy of the ids.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    // Called through a copy: a listener that removes itself must not destroy the closure it is
    // still running in.
    const auto listener = it->second;
    listener(line);
  }
}

void DebugLog::Save(const std::string& path) const {
  std::string bytes;
  for (const std::string& line : lines_) bytes += line + "\r\n";
  WriteFileBytes(path, bytes);
}

void DebugLog::Clear() { lines_.clear(); }

int DebugLog::AddListener(Listener listener) {
  listeners_.emplace(next_listener_, std::move(listener));
  return next_listener_++;
}

void DebugLog::RemoveListener(int id) { listeners_.erase(id); }

}  // namespace zarvik::model
