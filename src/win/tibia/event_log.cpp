#include "win/tibia/event_log.h"

#include <cinttypes>

namespace zarvik::win::tibia {

EventLog::EventLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

EventLog::~EventLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void EventLog::Line(int64_t time_ms, const std::string& text) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%8" PRId64 " %s\n", time_ms, text.c_str());
  std::fflush(file_);
}

}  // namespace zarvik::win::tibia
