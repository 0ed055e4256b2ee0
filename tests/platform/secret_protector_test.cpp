// The stored password's protection: sealed bytes open only with the key of the run that sealed
// them, any change to them is caught, and the key file is private from the moment it exists.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix/sodium_secret_protector.h"
#include "temp_dir.h"

namespace zarvik::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr size_t kOverhead = 24 + 16;  // nonce and authenticator

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(SodiumSecretProtector, RoundTrip) {
  TempDir dir;
  SodiumSecretProtector protector(dir.path().string());
  for (const std::string& secret :
       {std::string("hunter22"), std::string(), std::string("with\0nul and \xff bytes", 21),
        std::string(5000, 'x')}) {
    const auto sealed = protector.Protect(secret);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), secret.size() + kOverhead);
    if (!secret.empty()) {
      EXPECT_EQ(sealed->find(secret), std::string::npos);
    }
    EXPECT_EQ(protector.Unprotect(*sealed), secret);
  }
}

TEST(SodiumSecretProtector, SameSecretSealsDifferentlyEachTime) {
  TempDir dir;
  SodiumSecretProtector protector(dir.path().string());
  const auto first = protector.Protect("hunter22");
  const auto second = protector.Protect("hunter22");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(protector.Unprotect(*second), "hunter22");
}

TEST(SodiumSecretProtector, KeyFileIsPrivateAndReusedByTheNextRun) {
  TempDir home;
  const std::string dir = home / "config/zarvik";  // neither level exists yet
  std::string sealed;
  {
    SodiumSecretProtector first_run(dir);
    sealed = first_run.Protect("hunter22").value();
  }
  const std::string key_path = dir + "/secret.key";
  EXPECT_EQ(ModeOf(key_path), 0600u);
  EXPECT_EQ(ModeOf(dir), 0700u);
  EXPECT_EQ(fs::file_size(key_path), 32u);
  const std::string key = ReadAll(key_path);
  EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "secret.key");  // no leftovers

  SodiumSecretProtector second_run(dir);
  EXPECT_EQ(second_run.Unprotect(sealed), "hunter22");
  ASSERT_TRUE(second_run.Protect("again"));
  EXPECT_EQ(ReadAll(key_path), key);
}

TEST(SodiumSecretProtector, KeyFileIsPrivateWhateverTheUmask) {
  TempDir home;
  const mode_t old = umask(0);
  SodiumSecretProtector protector(home / "zarvik");
  const bool sealed = protector.Protect("x").has_value();
  umask(old);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(ModeOf(home / "zarvik/secret.key"), 0600u);
  EXPECT_EQ(ModeOf(home / "zarvik"), 0700u);
}

TEST(SodiumSecretProtector, AnotherKeyCannotOpenIt) {
  TempDir mine, theirs;
  SodiumSecretProtector me(mine.path().string());
  SodiumSecretProtector other(theirs.path().string());
  const auto sealed = me.Protect("hunter22");
  ASSERT_TRUE(sealed);
  ASSERT_TRUE(other.Protect("their own"));  // they have a key of their own
  EXPECT_EQ(other.Unprotect(*sealed), std::nullopt);
}

TEST(SodiumSecretProtector, UnprotectWithoutAnyKeyMakesNone) {
  TempDir home;
  SodiumSecretProtector protector(home / "zarvik");
  EXPECT_EQ(protector.Unprotect(std::string(64, 'a')), std::nullopt);
  EXPECT_FALSE(fs::exists(home / "zarvik"));
}

TEST(SodiumSecretProtector, AnyChangedOrMissingByteFails) {
  TempDir dir;
  SodiumSecretProtector protector(dir.path().string());
  const std::string sealed = protector.Protect("hunter22").value();
  for (size_t i = 0; i < sealed.size(); ++i) {
    std::string tampered = sealed;
    tampered[i] = static_cast<char>(tampered[i] ^ 0x01);
    EXPECT_EQ(protector.Unprotect(tampered), std::nullopt) << "byte " << i;
  }
  EXPECT_EQ(protector.Unprotect(sealed.substr(0, sealed.size() - 1)), std::nullopt);
  EXPECT_EQ(protector.Unprotect(sealed + "x"), std::nullopt);
  EXPECT_EQ(protector.Unprotect(sealed.substr(0, kOverhead)), std::nullopt);
  EXPECT_EQ(protector.Unprotect(sealed.substr(0, kOverhead - 1)), std::nullopt);
  EXPECT_EQ(protector.Unprotect(""), std::nullopt);
  EXPECT_EQ(protector.Unprotect("hunter22"), std::nullopt);  // a plain value
}

// A key file that is not exactly one key, or that others could read or replace, is refused and
// left as it is: the user's key is never overwritten.
TEST(SodiumSecretProtector, RefusesAKeyFileItCannotTrust) {
  struct Case {
    const char* what;
    std::string contents;
    mode_t mode;
  };
  const Case cases[] = {
      {"empty", "", 0600},
      {"one byte short", std::string(31, 'k'), 0600},
      {"one byte long", std::string(33, 'k'), 0600},
      {"readable by others", std::string(32, 'k'), 0644},
      {"writable by the group", std::string(32, 'k'), 0620},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string key_path = dir / "secret.key";
    std::ofstream(key_path, std::ios::binary) << c.contents;
    chmod(key_path.c_str(), c.mode);
    SodiumSecretProtector protector(dir.path().string());
    EXPECT_EQ(protector.Protect("hunter22"), std::nullopt);
    EXPECT_EQ(protector.Unprotect(std::string(64, 'a')), std::nullopt);
    EXPECT_EQ(ReadAll(key_path), c.contents);
  }
}

TEST(SodiumSecretProtector, RefusesALinkOrADirectoryInPlaceOfTheKey) {
  TempDir good, linked, directory;
  SodiumSecretProtector owner(good.path().string());
  ASSERT_TRUE(owner.Protect("x"));
  fs::create_symlink(good / "secret.key", linked / "secret.key");
  EXPECT_EQ(SodiumSecretProtector(linked.path().string()).Protect("x"), std::nullopt);
  fs::create_directory(directory / "secret.key");
  EXPECT_EQ(SodiumSecretProtector(directory.path().string()).Protect("x"), std::nullopt);
}

TEST(SodiumSecretProtector, NoPlaceForAKeyMeansNoProtection) {
  TempDir home;
  std::ofstream(home / "file") << "not a directory";
  SodiumSecretProtector protector(home / "file/zarvik");
  EXPECT_EQ(protector.Protect("hunter22"), std::nullopt);
}

TEST(SodiumSecretProtector, DefaultDirectoryFollowsTheUsersConfigHome) {
  TempDir config;
  testing::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
  SodiumSecretProtector protector;
  EXPECT_EQ(protector.KeyPath(), config / "zarvik/secret.key");
  ASSERT_TRUE(protector.Protect("x"));
  EXPECT_TRUE(fs::exists(config / "zarvik/secret.key"));
}

}  // namespace
}  // namespace zarvik::platform
