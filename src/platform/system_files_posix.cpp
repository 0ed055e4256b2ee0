#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system_files.h"

namespace zarvik::platform::system_files {

std::FILE* Open(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

FileOutcome SyncToDisk(std::FILE* file) {
  if (fsync(fileno(file)) != 0) return FileOutcome::Failed(std::strerror(errno));
  return {};
}

std::filesystem::path NativePath(const std::string& path) { return path; }

}  // namespace zarvik::platform::system_files
