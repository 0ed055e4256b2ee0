#pragma once
// A clock that lets an onlooker look at the world while the stand waits. The stand's waits
// block (nothing of the stand runs meanwhile), but the simulated world moves on during them:
// this clock calls the watcher as each Sleep starts and again at every time the watcher asks
// for within it, so that a picture of the world (the World window, the headless frames) can
// follow a round's loot and payout. The watcher must not call into the stand.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.h"

namespace zarvik::model {

class WatchedClock : public platform::Clock {
 public:
  // Looks at the world at `now_ms` and says when it wants to look next; nothing: not before
  // the next wait.
  using Watcher = std::function<std::optional<int64_t>(int64_t now_ms)>;

  explicit WatchedClock(platform::Clock& inner) : inner_(inner) {}
  void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }

  platform::LocalTime Now() override { return inner_.Now(); }
  int64_t MonotonicMs() override { return inner_.MonotonicMs(); }
  void Sleep(int64_t ms) override;

 private:
  platform::Clock& inner_;
  Watcher watcher_;
};

}  // namespace zarvik::model
