// Where the key file and the journals go: the base-directory convention, with a home-relative
// fallback, for the configuration and the data directory alike.
#include "platform/posix/config_dir.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace zarvik::platform {
namespace {

using testing::ScopedEnv;

struct Directory {
  const char* variable;
  const char* fallback;  // under the home directory
  std::optional<std::string> (*ours)();
};

const Directory kDirectories[] = {
    {"XDG_CONFIG_HOME", "/.config/zarvik", ZarvikConfigDirectory},
    {"XDG_DATA_HOME", "/.local/share/zarvik", ZarvikDataDirectory},
};

TEST(ConfigDir, TheVariableWinsWhenAbsolute) {
  for (const Directory& d : kDirectories) {
    SCOPED_TRACE(d.variable);
    ScopedEnv xdg(d.variable, "/tmp/xdg-here");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(d.ours(), "/tmp/xdg-here/zarvik");
  }
  ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg-here");
  EXPECT_EQ(UserConfigDirectory(), "/tmp/xdg-here");
}

TEST(ConfigDir, UnderHomeOtherwise) {
  for (const Directory& d : kDirectories) {
    for (const char* xdg_value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
      SCOPED_TRACE(std::string(d.variable) + "=" + (xdg_value ? xdg_value : "(unset)"));
      ScopedEnv xdg(d.variable, xdg_value);
      ScopedEnv home("HOME", "/home/someone");
      EXPECT_EQ(d.ours(), std::string("/home/someone") + d.fallback);
    }
  }
}

TEST(ConfigDir, WithoutHomeThePasswordDatabaseIsAsked) {
  for (const Directory& d : kDirectories) {
    SCOPED_TRACE(d.variable);
    ScopedEnv xdg(d.variable, nullptr);
    ScopedEnv home("HOME", nullptr);
    const auto dir = d.ours();
    // Every account the tests run under has an absolute home in the database; if not, nullopt.
    if (dir) {
      EXPECT_EQ(dir->front(), '/');
      EXPECT_TRUE(dir->ends_with(d.fallback)) << *dir;
    }
  }
}

}  // namespace
}  // namespace zarvik::platform
