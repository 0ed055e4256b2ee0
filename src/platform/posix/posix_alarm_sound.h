#pragma once
// The alarm on POSIX systems: the WAV file is handed to a command-line sound player found on
// PATH (paplay, pw-play or aplay), started directly with an argument list, never through a
// shell, and left to play on its own. As with the Windows sound call, a new alarm stops the one
// still playing, so a stand that alarms every second has at most one player running. Ended
// players are collected without waiting on every call, so none is left behind as a zombie.
//
// When the file cannot be read or no player can be started, the default alert sounds: the
// terminal bell, written to stderr.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/alarm_sound.h"

namespace zarvik::platform {

class PosixAlarmSound : public AlarmSound {
 public:
  // A player program and the arguments that come before the file's name.
  struct Player {
    std::string program;
    std::vector<std::string> args;
  };
  using FindProgramFn = std::function<std::optional<std::string>(std::string_view program)>;
  using AlertFn = std::function<void()>;

  // paplay, then pw-play, then "aplay -q".
  static std::vector<Player> DefaultPlayers();
  // Writes "\a" to stderr.
  static void TerminalBell();

  PosixAlarmSound();
  // For tests: which players to try, how to find them, and what the default alert does.
  PosixAlarmSound(std::vector<Player> players, FindProgramFn find, AlertFn alert);
  // Stops a sound still playing and collects every player.
  ~PosixAlarmSound() override;
  PosixAlarmSound(const PosixAlarmSound&) = delete;
  PosixAlarmSound& operator=(const PosixAlarmSound&) = delete;

  void PlayAsync(const std::string& wav_file) override;

  // Collects the players that have ended, without waiting.
  void ReapFinished();
  // Players started and not collected yet, the one playing included.
  size_t Unreaped() const { return children_.size(); }
  // The argument list of the player last started; empty when the default alert sounded.
  const std::vector<std::string>& LastCommand() const { return last_command_; }

 private:
  void StopCurrent();
  bool TryPlayers(const std::string& file_argument);
  std::optional<pid_t> Spawn(const std::vector<std::string>& argv);

  std::vector<Player> players_;
  FindProgramFn find_;
  AlertFn alert_;
  std::vector<pid_t> children_;
  pid_t current_ = -1;
  std::vector<std::string> last_command_;
};

}  // namespace zarvik::platform
