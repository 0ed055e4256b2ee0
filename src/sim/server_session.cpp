#include "sim/server_session.h"

#include <algorithm>

#include "common/convert.h"

namespace zarvik::sim {
namespace {
constexpr int64_t kMinuteMs = 60000;
constexpr int64_t kDayMs = 24 * 60 * kMinuteMs;
constexpr int64_t kThinkMs = 1000;

int64_t MsOfDay(const platform::LocalTime& t) {
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}
}  // namespace

ServerSession::ServerSession(const ServerOptions& options, Scheduler& scheduler,
                             platform::Clock& clock, Hooks hooks)
    : options_(options), scheduler_(scheduler), hooks_(std::move(hooks)) {
  if (!options_.save_at_minute) return;
  const int64_t now = clock.MonotonicMs();
  const int64_t wanted = *options_.save_at_minute * kMinuteMs;
  const int64_t until = ((wanted - MsOfDay(clock.Now())) % kDayMs + kDayMs) % kDayMs;
  ScheduleSave(now + until);
}

void ServerSession::LoggedIn(int64_t now_ms) {
  in_game_ = true;
  still_there_until_ms_ = -1;
  counting_since_s_ = now_ms / 1000;
  packets_ = 0;
  ScheduleIdle(now_ms);
}

void ServerSession::LoggedOut() {
  in_game_ = false;
  ++idle_serial_;
}

void ServerSession::Active(int64_t now_ms) {
  if (in_game_) ScheduleIdle(now_ms);
}

void ServerSession::ScheduleIdle(int64_t now_ms) {
  const uint64_t serial = ++idle_serial_;
  const int32_t minutes = options_.idle_kick_minutes;
  if (minutes <= 0) return;
  scheduler_.At(now_ms + minutes * kMinuteMs, [this, serial, minutes] {
    if (serial != idle_serial_) return;
    hooks_.warn("You have been idle for " + IntToStr(minutes) +
                " minutes. You will be disconnected in one minute if you are still idle then.");
  });
  scheduler_.At(now_ms + (minutes + 1) * kMinuteMs + kThinkMs, [this, serial] {
    if (serial != idle_serial_) return;
    hooks_.tell("the server kicks the idle character");
    hooks_.idle_kick();
  });
}

void ServerSession::ScheduleSave(int64_t at_ms) {
  scheduler_.At(at_ms, [this, at_ms] {
    starting_up_ = true;
    hooks_.warn(rules::kSaveIn5);
    scheduler_.At(at_ms + rules::kSaveSecondWarningMs, [this] { hooks_.warn(rules::kSaveIn3); });
    scheduler_.At(at_ms + rules::kSaveLastWarningMs, [this] { hooks_.warn(rules::kSaveIn1); });
    scheduler_.At(at_ms + rules::kSaveWarningMs, [this] {
      hooks_.tell("the server saves and throws everyone out");
      hooks_.save();
      still_there_until_ms_ = -1;
      starting_up_ = false;
    });
    ScheduleSave(at_ms + kDayMs);
  });
}

bool ServerSession::Flooded(int64_t reached_ms) {
  const int64_t now_s = reached_ms / 1000;
  const int64_t passed = std::max<int64_t>(1, now_s - counting_since_s_ + 1);
  if (++packets_ / passed > rules::kMaxPacketsPerSecond) return true;
  if (passed > 2) {
    counting_since_s_ = now_s;
    packets_ = 0;
  }
  return false;
}

void ServerSession::ConnectionDropped(int64_t now_ms) {
  LoggedOut();
  still_there_until_ms_ = now_ms + rules::kNoPongLogoutMs;
}

bool ServerSession::CharacterStillThere(int64_t now_ms) const {
  return still_there_until_ms_ >= 0 && now_ms < still_there_until_ms_;
}

std::string ServerSession::LoginRefusal() const { return starting_up_ ? rules::kStartingUp : ""; }

}  // namespace zarvik::sim
