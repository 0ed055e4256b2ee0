#include "platform/posix/config_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace zarvik::platform {
namespace {

std::optional<std::string> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HomeFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> UserConfigDirectory() {
  if (auto xdg = AbsoluteEnv("XDG_CONFIG_HOME")) return xdg;
  std::optional<std::string> home = AbsoluteEnv("HOME");
  if (!home) home = HomeFromPasswordDatabase();
  if (!home) return std::nullopt;
  return *home + "/.config";
}

std::optional<std::string> ZarvikConfigDirectory() {
  std::optional<std::string> config = UserConfigDirectory();
  if (!config) return std::nullopt;
  return *config + "/zarvik";
}

}  // namespace zarvik::platform
