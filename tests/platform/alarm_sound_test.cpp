// The alarm hands the file to a player found on PATH and returns at once; without the file or
// a player it falls back to the bell. The players here are small scripts standing in for paplay.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/posix/posix_alarm_sound.h"
#include "temp_dir.h"

namespace zarvik::platform {
namespace {

using testing::TempDir;
using Players = std::vector<PosixAlarmSound::Player>;

class AlarmSoundTest : public ::testing::Test {
 protected:
  // A player program that writes its arguments, one per line, to "args" and then runs `tail`.
  std::string MakePlayer(const std::string& name, const std::string& tail = "exit 0") {
    const std::string path = dir_ / name;
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir_ / "args") << "'\n"
                        << tail << "\n";
    chmod(path.c_str(), 0755);
    return path;
  }

  std::string MakeWav(const std::string& name) {
    const std::string path = dir_ / name;
    std::ofstream(path) << "RIFF";
    return path;
  }

  // Looks programs up in `found` only.
  PosixAlarmSound::FindProgramFn Finder() {
    return [this](std::string_view program) -> std::optional<std::string> {
      auto it = found_.find(std::string(program));
      if (it == found_.end()) return std::nullopt;
      return it->second;
    };
  }

  PosixAlarmSound Sound(Players players) {
    return PosixAlarmSound(std::move(players), Finder(), [this] { ++alerts_; });
  }

  // Waits (briefly, for a real child process) until no more than `left` players are running.
  static bool WaitUntilUnreaped(PosixAlarmSound& sound, size_t left) {
    for (int i = 0; i < 1000; ++i) {
      sound.ReapFinished();
      if (sound.Unreaped() <= left) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::string Args() const {
    std::ifstream in(dir_ / "args");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  TempDir dir_;
  std::map<std::string, std::string> found_;
  int alerts_ = 0;
};

TEST_F(AlarmSoundTest, MissingFileSoundsTheDefaultAlert) {
  found_["paplay"] = MakePlayer("paplay");
  std::filesystem::create_directory(dir_ / "folder.wav");
  auto sound = Sound({{"paplay", {}}});
  for (const std::string& file : {dir_ / "alert.wav", dir_ / "folder.wav", std::string()}) {
    SCOPED_TRACE(file);
    const int before = alerts_;
    sound.PlayAsync(file);
    EXPECT_EQ(alerts_, before + 1);
    EXPECT_TRUE(sound.LastCommand().empty());
    EXPECT_EQ(sound.Unreaped(), 0u);
  }
}

TEST_F(AlarmSoundTest, NoPlayerSoundsTheDefaultAlert) {
  const std::string wav = MakeWav("alert.wav");
  auto sound = Sound(PosixAlarmSound::DefaultPlayers());
  sound.PlayAsync(wav);
  EXPECT_EQ(alerts_, 1);
  EXPECT_EQ(sound.Unreaped(), 0u);
}

TEST_F(AlarmSoundTest, PlaysTheFileWithTheFirstPlayerFoundAndCollectsIt) {
  const std::string wav = MakeWav("alert.wav");
  found_["aplay"] = MakePlayer("aplay");
  auto sound = Sound(PosixAlarmSound::DefaultPlayers());
  sound.PlayAsync(wav);
  EXPECT_EQ(alerts_, 0);
  EXPECT_EQ(sound.LastCommand(), (std::vector<std::string>{found_["aplay"], "-q", wav}));
  ASSERT_TRUE(WaitUntilUnreaped(sound, 0));
  EXPECT_EQ(Args(), "-q\n" + wav + "\n");
}

// The name reaches the player as one argument, exactly as given: no shell reads it.
TEST_F(AlarmSoundTest, FileNameIsPassedAsOneArgumentUntouched) {
  const std::string wav = MakeWav("a b;$(touch pwned)'.wav");
  found_["paplay"] = MakePlayer("paplay");
  auto sound = Sound({{"paplay", {}}});
  sound.PlayAsync(wav);
  ASSERT_TRUE(WaitUntilUnreaped(sound, 0));
  EXPECT_EQ(Args(), wav + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(AlarmSoundTest, NameThatLooksLikeAnOptionIsMadeAPath) {
  found_["paplay"] = MakePlayer("paplay");
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  MakeWav("-q.wav");
  auto sound = Sound({{"paplay", {}}});
  sound.PlayAsync("-q.wav");
  std::filesystem::current_path(old);
  ASSERT_EQ(sound.LastCommand().size(), 2u);
  EXPECT_EQ(sound.LastCommand()[1], "./-q.wav");
}

TEST_F(AlarmSoundTest, PlayerThatCannotStartIsSkipped) {
  const std::string wav = MakeWav("alert.wav");
  found_["paplay"] = dir_ / "not-there";
  found_["aplay"] = MakePlayer("aplay");
  auto sound = Sound(PosixAlarmSound::DefaultPlayers());
  sound.PlayAsync(wav);
  EXPECT_EQ(alerts_, 0);
  ASSERT_FALSE(sound.LastCommand().empty());
  EXPECT_EQ(sound.LastCommand()[0], found_["aplay"]);
  found_.erase("aplay");
  sound.PlayAsync(wav);
  EXPECT_EQ(alerts_, 1);
}

// Like the Windows sound call, a new alarm cuts the one still playing: one player at a time.
TEST_F(AlarmSoundTest, NewAlarmStopsTheOneStillPlaying) {
  const std::string wav = MakeWav("alert.wav");
  found_["paplay"] = MakePlayer("paplay", "exec sleep 30");
  auto sound = Sound({{"paplay", {}}});
  for (int i = 0; i < 5; ++i) sound.PlayAsync(wav);
  EXPECT_TRUE(WaitUntilUnreaped(sound, 1));
  EXPECT_EQ(sound.Unreaped(), 1u);
  EXPECT_EQ(alerts_, 0);
}

TEST_F(AlarmSoundTest, EndingStopsAndCollectsThePlayer) {
  const std::string wav = MakeWav("alert.wav");
  found_["paplay"] = MakePlayer("paplay", "exec sleep 30");
  const auto start = std::chrono::steady_clock::now();
  {
    auto sound = Sound({{"paplay", {}}});
    sound.PlayAsync(wav);
    EXPECT_EQ(sound.Unreaped(), 1u);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(AlarmSoundPlayers, PulseThenPipewireThenAlsa) {
  const auto players = PosixAlarmSound::DefaultPlayers();
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0].program, "paplay");
  EXPECT_EQ(players[1].program, "pw-play");
  EXPECT_EQ(players[2].program, "aplay");
  EXPECT_EQ(players[2].args, (std::vector<std::string>{"-q"}));
}

}  // namespace
}  // namespace zarvik::platform
