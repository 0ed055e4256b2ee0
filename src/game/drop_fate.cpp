#include "game/drop_fate.h"

#include <functional>

#include "client/containers.h"
#include "game/item_operations.h"
#include "game/money.h"

namespace zarvik::game {
namespace {

constexpr int kTries = 4;
constexpr int64_t kPollMs = 100;
// A use is carried out within the server's 2 s task expiry or never; a little more covers the
// latency.
constexpr int64_t kOpenWaitMs = 2500;
// The server holds an action back until the one before is this long past, and a newer action
// replaces the one held: the opening waits so long that a drop held so goes ahead.
constexpr int64_t kTimeBetweenActionsMs = 250;
// A container up never expires: it is carried out once the lag is over.
constexpr int64_t kUpWaitMs = 10000;

int64_t OrZero(int32_t count) { return count < 0 ? 0 : count; }

bool WaitUntil(Stand& stand, const std::function<bool()>& done, int64_t max_ms) {
  for (int64_t waited = 0; !done(); waited += kPollMs) {
    if (waited >= max_ms) return false;
    stand.Sleep(kPollMs);
  }
  return true;
}

}  // namespace

bool AwaitMainContainerShown(Stand& stand) {
  return WaitUntil(stand, [&] { return ShowsMainContainer(stand); }, kUpWaitMs);
}

std::optional<SettledReading> AwaitDropsDealtWith(Stand& stand) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    stand.Sleep(kTimeBetweenActionsMs);
    if (!ShowsMainContainer(stand) || !OpenPcBackpack(stand)) return std::nullopt;
    if (!WaitUntil(
            stand, [&] { return !ShowsMainContainer(stand); }, kOpenWaitMs))
      continue;
    SettledReading reading;
    reading.backpack_platinum = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
    stand.out.SendContainerUp();
    if (!AwaitMainContainerShown(stand)) return std::nullopt;
    reading.main_money = MainBpMoney(stand);
    return reading;
  }
  return std::nullopt;
}

}  // namespace zarvik::game
