// Finding a player program on PATH without a shell.
#include "platform/posix/program_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "temp_dir.h"

namespace zarvik::platform {
namespace {

using testing::TempDir;

void MakeFile(const std::string& path, mode_t mode) {
  std::ofstream(path) << "#!/bin/sh\n";
  chmod(path.c_str(), mode);
}

TEST(FindProgram, FirstExecutableFileAlongThePath) {
  TempDir a, b, c;
  MakeFile(a / "player", 0644);                     // not executable
  std::filesystem::create_directory(b / "player");  // a directory, not a file
  MakeFile(c / "player", 0755);
  const std::string list = a.path().string() + ":" + b.path().string() + ":" + c.path().string();
  EXPECT_EQ(FindProgram("player", list), c / "player");
  EXPECT_EQ(FindProgram("other", list), std::nullopt);
  EXPECT_EQ(FindProgram("", list), std::nullopt);
}

TEST(FindProgram, NameWithASlashIsOnlyChecked) {
  TempDir dir;
  MakeFile(dir / "player", 0755);
  EXPECT_EQ(FindProgram(dir / "player", ""), dir / "player");
  EXPECT_EQ(FindProgram(dir / "missing", "/usr/bin:/bin"), std::nullopt);
}

TEST(FindProgram, EmptyEntryIsTheWorkingDirectory) {
  TempDir dir;
  MakeFile(dir / "player", 0755);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(FindProgram("player", "/nonexistent::"), "./player");
  std::filesystem::current_path(old);
}

TEST(FindProgram, OnPathFindsTheShell) {
  EXPECT_TRUE(FindProgramOnPath("sh").has_value());
  EXPECT_EQ(FindProgramOnPath("zarvik-no-such-player"), std::nullopt);
}

}  // namespace
}  // namespace zarvik::platform
