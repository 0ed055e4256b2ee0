#pragma once
// The stand's waits as the desktop program makes them. A wait still blocks the stand (nothing of
// it runs meanwhile), but the windows must not freeze with it: the wait is slept in short pieces,
// and between them the shell's pump paints the windows, answers the system and lets the close
// button and Alt+F4 through. Input to the controls stays queued until the wait is over, and the
// handler entry point refuses to start a handler while a wait runs, so that no handler ever runs
// inside another's wait. Without a pump (the headless runner, the tests) a wait is the inner
// clock's own.
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace zarvik::app {

class PumpedClock : public platform::Clock {
 public:
  // The longest piece slept between two pumps: the windows answer within it.
  static constexpr int64_t kPieceMs = 50;

  explicit PumpedClock(platform::Clock& inner) : inner_(inner) {}
  // `pump` handles what is waiting for the windows now and returns; it must not wait itself.
  void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }
  // Whether a wait is running (and the pump may be running inside it).
  bool Waiting() const { return waiting_; }

  platform::LocalTime Now() override { return inner_.Now(); }
  int64_t MonotonicMs() override { return inner_.MonotonicMs(); }
  void Sleep(int64_t ms) override;

 private:
  platform::Clock& inner_;
  std::function<void()> pump_;
  bool waiting_ = false;
};

}  // namespace zarvik::app
