#pragma once
// Tibia.exe's optional log file: what the simulated client received and did, one line each,
// flushed at once so that a test can read it while the client runs.
#include <cstdio>
#include <string>

namespace zarvik::win::tibia {

class EventLog {
 public:
  EventLog() = default;
  explicit EventLog(const std::string& path);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Line(int64_t time_ms, const std::string& text);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace zarvik::win::tibia
