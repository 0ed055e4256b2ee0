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

// $<variable> when it is absolute, else <home>/<fallback>.
std::optional<std::string> UserDirectory(const char* variable, const char* fallback) {
  if (auto xdg = AbsoluteEnv(variable)) return xdg;
  std::optional<std::string> home = AbsoluteEnv("HOME");
  if (!home) home = HomeFromPasswordDatabase();
  if (!home) return std::nullopt;
  return *home + "/" + fallback;
}

std::optional<std::string> Inside(std::optional<std::string> directory) {
  if (!directory) return std::nullopt;
  return *directory + "/zarvik";
}

}  // namespace

std::optional<std::string> UserConfigDirectory() {
  return UserDirectory("XDG_CONFIG_HOME", ".config");
}

std::optional<std::string> ZarvikConfigDirectory() { return Inside(UserConfigDirectory()); }

std::optional<std::string> UserDataDirectory() {
  return UserDirectory("XDG_DATA_HOME", ".local/share");
}

std::optional<std::string> ZarvikDataDirectory() { return Inside(UserDataDirectory()); }

}  // namespace zarvik::platform
