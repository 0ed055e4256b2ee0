#include "game/coin_drops.h"

#include <algorithm>
#include <vector>

#include "client/containers.h"
#include "common/convert.h"
#include "game/custody_step.h"
#include "game/item_operations.h"
#include "game/slot_scan.h"
#include "game/stake.h"
#include "game/stand_guard.h"

namespace zarvik::game {
namespace {

// The original drops and at most two more for coins the server did not carry out.
constexpr int kPasses = 3;

// The seqs of one pass of drops.
using Sent = std::vector<int64_t>;

void SendDrop(Stand& stand, const RoundSettings& settings, const std::string& owner, Place from,
              int32_t item_id, int32_t slot, int32_t n, const Square& to, Sent& sent) {
  const int32_t number = client::ContainerNumber(stand.mem, 0);
  sent.push_back(SendCoinMove(stand, owner, from, Place::kCounter, CoinWorth(item_id) * n,
                              "drop " + IntToStr(item_id) + " count " + IntToStr(n), [&] {
                                stand.out.SendDropItem(number, item_id, slot, n, to.x, to.y, to.z);
                              }));
  stand.Sleep(settings.drop_delay_ms);
}

// No single stack holds the amount: take it from several stacks of container 0, the highest
// slot first so that emptying a slot never moves one still to come.
int32_t DropFromSeveralStacks(Stand& stand, const RoundSettings& settings, const std::string& owner,
                              Place from, int32_t item_id, int32_t count, const Square& to,
                              Sent& sent) {
  const client::ContainerView view = client::ReadContainer(stand.mem, 0);
  struct Stack {
    int32_t slot, count;
  };
  std::vector<Stack> stacks;
  for (int32_t slot = LiveSlots(view) - 1; slot >= 0; --slot) {
    if (client::SlotItemId(stand.mem, view, slot) != item_id) continue;
    const int32_t n = client::SlotCount(stand.mem, view, slot);
    if (n > 0) stacks.push_back({slot, n});
  }
  int32_t left = count;
  for (const Stack& stack : stacks) {
    if (left == 0) break;
    const int32_t n = std::min({left, stack.count, 100});
    SendDrop(stand, settings, owner, from, item_id, stack.slot, n, to, sent);
    left -= n;
  }
  return count - left;
}

int32_t DropCoinsInto(Stand& stand, const RoundSettings& settings, const std::string& owner,
                      Place from, int32_t item_id, int32_t count, const Square& to, Sent& sent) {
  if (count <= 0) return 0;
  // A payout pays from container 0 only: the coins just paid lie in the counter field, and
  // "dropping" those onto the square they already lie on would pay nothing.
  const auto found = FindFirstSlot(stand, {0}, [&](const client::ContainerView&, const SlotRef& s) {
    return s.item_id == item_id && std::max(1, s.count) >= count;
  });
  if (found && count <= 100) {
    SendDrop(stand, settings, owner, from, item_id, found->slot, count, to, sent);
    return count;
  }
  return DropFromSeveralStacks(stand, settings, owner, from, item_id, count, to, sent);
}

// `count` coins of one kind in portions of at most 100; stops once the stand runs dry. The
// coins sent.
int64_t DropPortions(Stand& stand, const RoundSettings& settings, const std::string& owner,
                     Place from, int32_t item_id, int64_t count, const Square& to, Sent& sent) {
  int64_t dropped = 0;
  while (count > dropped) {
    const int32_t portion = static_cast<int32_t>(std::min<int64_t>(100, count - dropped));
    const int32_t n = DropCoinsInto(stand, settings, owner, from, item_id, portion, to, sent);
    dropped += n;
    if (n < portion) break;
  }
  return dropped;
}

Sent DropOnce(Stand& stand, const RoundSettings& settings, const std::string& owner,
              int64_t amount, const Square& to) {
  Sent sent;
  const int64_t crystal = amount / 100;
  const int64_t crystal_sent =
      DropPortions(stand, settings, owner, Place::kMain, client::kCrystalCoin, crystal, to, sent);
  stand.Sleep(settings.switch_backpack_ms);
  int64_t owed = amount % 100 + (crystal - crystal_sent) * 100;
  if (owed <= 0) return sent;
  bool opened = EnterPcBackpack(stand, settings.switch_backpack_ms);
  // An opening held up past its wait may still be carried out, and a drop from container 0 would
  // then come out of the backpack: a fence settles it first (while none does, nothing more is
  // dropped and the rest stays the owner's), and the backpack is tried again.
  if (!opened && stand.custody.opening_unsettled) {
    if (!OpeningSettled(stand)) return sent;
    opened = EnterPcBackpack(stand, settings.switch_backpack_ms);
    if (!opened && stand.custody.opening_unsettled) return sent;
  }
  if (opened) {
    owed -= DropPortions(stand, settings, owner, Place::kBackpack, client::kPlatinumCoin, owed, to,
                         sent);
    LeaveBackpack(stand);
    stand.Sleep(settings.switch_backpack_ms);
  }
  DropPortions(stand, settings, owner, Place::kMain, client::kPlatinumCoin, owed, to, sent);
  return sent;
}

}  // namespace

int32_t DropCoins(Stand& stand, const RoundSettings& settings, const std::string& owner,
                  Place from, int32_t item_id, int32_t count, const Square& to) {
  Sent sent;
  return DropCoinsInto(stand, settings, owner, from, item_id, count, to, sent);
}

Dropped DropAmount(Stand& stand, const RoundSettings& settings, const std::string& owner,
                   int64_t amount, const Square& to) {
  Dropped dropped;
  // The square was worked out from where the character stands: off its own, it is not the
  // counter. What is not dropped stays the owner's.
  if (!OnItsSquare(stand)) return dropped;
  int64_t owed = amount;
  for (int pass = 0; pass < kPasses && owed > 0; ++pass) {
    if (pass > 0) {
      stand.mem.todbg("PAYOUT MADE GOOD: " + IntToStr(owed) +
                      " still owed once the server had dealt with the drops, dropped again");
    }
    const Sent sent = DropOnce(stand, settings, owner, owed, to);
    if (sent.empty()) break;
    if (AnyPending(stand, sent)) AwaitFence(stand);
    const Collected c = Collect(stand, sent);
    dropped.paid += c.arrived;
    owed -= c.arrived;
    if (c.pending > 0) {
      dropped.unsettled += c.pending;
      stand.mem.todbg("PAYOUT UNSETTLED: " + IntToStr(c.pending) +
                      " sent but not seen to leave, booked when it settles");
      break;
    }
    // A pass that saw everything it sent arrive found no more coins to send.
    if (c.arrived == c.sent) break;
  }
  return dropped;
}

}  // namespace zarvik::game
