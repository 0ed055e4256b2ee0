#pragma once
// The server's rules for the own character's session, as the 10.98 server keeps them: the idle
// kick, the daily server save with logins refused while it is coming, the flood check on the
// connection, and the character that stays in the game for a while after its connection drops.
// The simulated client asks it what to do and carries it out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "sim/scheduler.h"

namespace zarvik::sim {

namespace rules {
// Idle: a warning after this many minutes without walking, turning, using or saying, and the
// kick a minute (and a think of 1 s) later.
inline constexpr int32_t kIdleKickMinutes = 15;
// The server save: logins are refused this long before everyone is thrown out. The players are
// warned as it begins, two minutes later and a minute before (serversave.lua).
inline constexpr int64_t kSaveWarningMs = 5 * 60000;
inline constexpr int64_t kSaveSecondWarningMs = 2 * 60000;
inline constexpr int64_t kSaveLastWarningMs = 4 * 60000;
inline constexpr const char* kSaveIn5 = "Server is saving game in 5 minutes. Please logout.";
inline constexpr const char* kSaveIn3 = "Server is saving game in 3 minutes. Please logout.";
inline constexpr const char* kSaveIn1 = "Server is saving game in one minute. Please logout.";
// The status message class of the server's warnings (MESSAGE_STATUS_WARNING).
inline constexpr uint8_t kStatusWarning = 18;
inline constexpr const char* kStartingUp = "Gameworld is starting up. Please wait.";
// More messages in a second than this (counted over up to 3 whole seconds) close the connection.
inline constexpr uint32_t kMaxPacketsPerSecond = 25;
// A character whose connection dropped stays in the game this long (no answer to the ping).
inline constexpr int64_t kNoPongLogoutMs = 60000;
}  // namespace rules

struct ServerOptions {
  // Minutes without activity before the idle warning (the kick comes a minute later); 0: never.
  int32_t idle_kick_minutes = rules::kIdleKickMinutes;
  // Minute of the day (local time) of the daily server save; none: no save.
  std::optional<int32_t> save_at_minute;
  // After the own character leaves the game, another player stands on its login square this
  // long (0: nobody does).
  int64_t login_square_taken_ms = 0;
};

class ServerSession {
 public:
  struct Hooks {
    std::function<void(const std::string& event)> tell;
    // A warning to the character in the game (a status message, when it is in the game).
    std::function<void(const std::string& text)> warn;
    // The idle kick throws the character out of the game.
    std::function<void()> idle_kick;
    // The save throws everyone out of the game: the character and every other player.
    std::function<void()> save;
  };
  ServerSession(const ServerOptions& options, Scheduler& scheduler, platform::Clock& clock,
                Hooks hooks);

  // The character entered the game (or took over the one still there) at `now_ms`.
  void LoggedIn(int64_t now_ms);
  // The character left the game: no idle count, no flood count.
  void LoggedOut();
  // Walking, turning, a use, a say or an action the server postponed: the idle count restarts.
  void Active(int64_t now_ms);
  // A message reached the server at `reached_ms`: true when the flood check closes the
  // connection over it.
  bool Flooded(int64_t reached_ms);
  // The connection dropped at `now_ms`: the character stays in the game a minute.
  void ConnectionDropped(int64_t now_ms);
  // Whether a login at `now_ms` takes over the character still in the game.
  bool CharacterStillThere(int64_t now_ms) const;
  // Why a login is refused now; empty: it is not.
  std::string LoginRefusal() const;

 private:
  void ScheduleIdle(int64_t now_ms);
  void ScheduleSave(int64_t at_ms);

  ServerOptions options_;
  Scheduler& scheduler_;
  Hooks hooks_;
  bool in_game_ = false;
  uint64_t idle_serial_ = 0;
  bool starting_up_ = false;
  int64_t counting_since_s_ = 0;
  uint32_t packets_ = 0;
  int64_t still_there_until_ms_ = -1;
};

}  // namespace zarvik::sim
