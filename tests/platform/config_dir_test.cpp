// Where the key file goes: the base-directory convention, with a home-relative fallback.
#include "platform/posix/config_dir.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace zarvik::platform {
namespace {

using testing::ScopedEnv;

TEST(ConfigDir, XdgConfigHomeWinsWhenAbsolute) {
  ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg-here");
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(UserConfigDirectory(), "/tmp/xdg-here");
  EXPECT_EQ(ZarvikConfigDirectory(), "/tmp/xdg-here/zarvik");
}

TEST(ConfigDir, HomeDotConfigOtherwise) {
  for (const char* xdg_value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    SCOPED_TRACE(xdg_value ? xdg_value : "(unset)");
    ScopedEnv xdg("XDG_CONFIG_HOME", xdg_value);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(ZarvikConfigDirectory(), "/home/someone/.config/zarvik");
  }
}

TEST(ConfigDir, WithoutHomeThePasswordDatabaseIsAsked) {
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const auto dir = ZarvikConfigDirectory();
  // Every account the tests run under has an absolute home in the database; if not, nullopt.
  if (dir) {
    EXPECT_EQ(dir->front(), '/');
    EXPECT_TRUE(dir->ends_with("/.config/zarvik")) << *dir;
  }
}

}  // namespace
}  // namespace zarvik::platform
