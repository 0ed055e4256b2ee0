#include "game/unclaimed.h"

#include <algorithm>
#include <vector>

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/custody_step.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/round_record.h"
#include "game/round_settings.h"
#include "game/slot_scan.h"
#include "game/stake.h"

namespace zarvik::game {
namespace {

struct CoinStack {
  int32_t container = 0;  // index in the open-container list
  int32_t slot = 0;
  int32_t item_id = 0;
  int32_t count = 0;
};

// The coin stacks of the counter's field: the browse field that is neither the depot's nor
// shown as container 0.
std::vector<CoinStack> CounterStacks(Stand& stand) {
  std::vector<CoinStack> found;
  const std::string main_name = client::ContainerName(stand.mem, 0);
  for (int32_t index : {1, 2}) {
    const std::string name = client::ContainerName(stand.mem, index);
    if (name.empty() || name == main_name) continue;
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    if (client::IsDepotField(stand.mem, view)) continue;
    for (int32_t slot = 0; slot < LiveSlots(view); ++slot) {
      const int32_t item = client::SlotItemId(stand.mem, view, slot);
      if (!IsCoin(item)) continue;
      const int32_t count = client::SlotCount(stand.mem, view, slot);
      found.push_back({index, slot, item, count <= 0 ? 1 : count});
    }
  }
  return found;
}

// The moves that take `worth` off the counter and no more: crystal coins first, then platinum.
// They go highest slot first, so that a stack taken whole never shifts one still to come.
std::vector<CoinStack> PlanMoves(const std::vector<CoinStack>& coins, int64_t worth) {
  std::vector<CoinStack> moves;
  for (int32_t kind : {client::kCrystalCoin, client::kPlatinumCoin}) {
    for (const CoinStack& stack : coins) {
      if (stack.item_id != kind) continue;
      const int64_t fits = worth / CoinWorth(kind);
      const int32_t n = static_cast<int32_t>(std::min<int64_t>(stack.count, fits));
      if (n <= 0) continue;
      moves.push_back({stack.container, stack.slot, kind, n});
      worth -= CoinWorth(kind) * n;
    }
  }
  std::sort(moves.begin(), moves.end(), [](const CoinStack& a, const CoinStack& b) {
    return a.container != b.container ? a.container > b.container : a.slot > b.slot;
  });
  return moves;
}

RoundRecord Row(Stand& stand, const std::string& owner, int64_t counter) {
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = owner;
  record.command = "unclaimed";
  record.counter = counter;
  record.result = RoundResult::Unclaimed;
  record.main_before = stand.custody.books.Expected(Place::kMain).value_or(0);
  return record;
}

// Moves the owner's coins off the counter into the bag, as a round's loot would. What the
// server did not carry out still lies on the counter, the owner's, and is taken at a later tick.
void TakeIntoKeeping(Stand& stand, const RoundSettings& settings, const std::string& owner,
                     int64_t worth) {
  const std::vector<CoinStack> moves = PlanMoves(CounterStacks(stand), worth);
  if (moves.empty()) return;
  RoundRecord record = Row(stand, owner, worth);
  std::vector<int64_t> sent;
  for (const CoinStack& m : moves) {
    sent.push_back(LootStack(stand, settings, owner, m.container, m.item_id, m.slot, m.count));
  }
  stand.Sleep(settings.first_wait_ms);
  if (AnyPending(stand, sent)) AwaitFence(stand);
  const Collected c = Collect(stand, sent);
  stand.mem.todbg("UNCLAIMED: " + IntToStr(worth) + " of " + owner +
                  " left on the counter, taken into keeping " + IntToStr(c.arrived));
  record.taken = c.arrived;
  BookRow(stand, record);
}

// The owner's share of the bag goes back onto the counter.
void HandBackShare(Stand& stand, const RoundSettings& settings, const std::string& owner) {
  const int64_t owed = stand.custody.books.Share(owner);
  RoundRecord record = Row(stand, owner, owed);
  const int64_t paid = HandBack(stand, settings, owner, owed).paid;
  stand.mem.todbg("UNCLAIMED: " + IntToStr(owed) + " kept for " + owner + " handed back " +
                  IntToStr(paid));
  if (paid < owed) PlayAlarm(stand);
  record.paid = paid;
  record.shortfall = owed - paid;
  BookRow(stand, record);
}

}  // namespace

void KeepAndHandBack(Stand& stand) {
  ReconcileNow(stand);
  StandCustody& c = stand.custody;
  const std::string player = CurrentPlayer(stand);
  if (player.empty()) {
    c.on_spot.clear();
    return;
  }
  const bool stepped_up = player != c.on_spot;
  std::vector<std::pair<std::string, int64_t>> others;
  for (const CounterLot& lot : c.books.CounterLots()) {
    if (lot.owner.empty() || lot.owner == player) continue;
    const auto it = std::find_if(others.begin(), others.end(),
                                 [&](const auto& o) { return o.first == lot.owner; });
    if (it == others.end()) {
      others.emplace_back(lot.owner, lot.worth);
    } else {
      it->second += lot.worth;
    }
  }
  const int64_t share = c.books.Share(player);
  const bool hand_back = share > 0 && (stepped_up || share > c.share_seen[player]);
  if (!others.empty() || hand_back) {
    const RoundSettings settings = ReadRoundSettings(stand);
    for (const auto& [owner, worth] : others) TakeIntoKeeping(stand, settings, owner, worth);
    if (hand_back) HandBackShare(stand, settings, player);
  }
  c.on_spot = player;
  c.share_seen[player] = c.books.Share(player);
}

}  // namespace zarvik::game
