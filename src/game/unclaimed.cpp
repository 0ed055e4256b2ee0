#include "game/unclaimed.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/drop_fate.h"
#include "game/late_stake.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/round_record.h"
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
// shown as container 0. Nothing when no such field is open.
std::optional<std::vector<CoinStack>> CounterCoins(Stand& stand) {
  std::optional<std::vector<CoinStack>> found;
  const std::string main_name = client::ContainerName(stand.mem, 0);
  for (int32_t index : {1, 2}) {
    const std::string name = client::ContainerName(stand.mem, index);
    if (name.empty() || name == main_name) continue;
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    if (client::IsDepotField(stand.mem, view)) continue;
    std::vector<CoinStack>& coins = found ? *found : found.emplace();
    for (int32_t slot = 0; slot < LiveSlots(view); ++slot) {
      const int32_t item = client::SlotItemId(stand.mem, view, slot);
      if (!IsCoin(item)) continue;
      const int32_t count = client::SlotCount(stand.mem, view, slot);
      coins.push_back({index, slot, item, count <= 0 ? 1 : count});
    }
  }
  return found;
}

std::optional<int64_t> CounterWorthIfOpen(Stand& stand) {
  const auto coins = CounterCoins(stand);
  if (!coins) return std::nullopt;
  int64_t worth = 0;
  for (const CoinStack& stack : *coins) worth += CoinWorth(stack.item_id) * stack.count;
  return worth;
}

// The moves that take `worth` off the counter and no more: crystal coins first, then platinum.
// They go highest slot first, so that a stack taken whole never shifts one still to come.
std::vector<CoinStack> PlanMoves(std::vector<CoinStack> coins, int64_t worth) {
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

void Book(Stand& stand, const std::string& owner, int64_t counter, int64_t kept, int64_t paid,
          int64_t shortfall, int64_t main_before) {
  if (!stand.rounds) return;
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = owner;
  record.command = "unclaimed";
  record.counter = counter;
  record.taken = kept;
  record.paid = paid;
  record.shortfall = shortfall;
  record.result = RoundResult::Unclaimed;
  record.main_before = main_before;
  record.main_after = MainBpMoney(stand);
  stand.rounds->OnRound(record);
}

// Moves what is left of `owner`'s coins, up to `claimed`, into the main container as a round's
// loot would, and books what arrived. Moves a lag held are waited for until the server has
// dealt with them; what it did not carry out still lies on the counter and is taken once more.
void TakeIntoKeeping(Stand& stand, const std::string& owner, int64_t claimed, int tries = 2) {
  const std::vector<CoinStack> moves =
      PlanMoves(CounterCoins(stand).value_or(std::vector<CoinStack>{}), claimed);
  if (moves.empty()) return;
  CheckLateStake(stand, MainBpMoney(stand));
  const int64_t before = MainBpMoney(stand);
  int64_t sent = 0;
  for (const CoinStack& m : moves)
    sent += LootStack(stand, m.container, m.item_id, m.slot, m.count);
  stand.Sleep(stand.Int("Edit23"));
  int64_t arrived = MainBpMoney(stand) - before;
  std::optional<SettledReading> settled;
  if (arrived < sent) settled = AwaitDropsDealtWith(stand);
  if (settled) arrived = settled->main_money - before;
  const int64_t kept = std::clamp<int64_t>(arrived, 0, sent);
  stand.mem.todbg("UNCLAIMED: " + IntToStr(claimed) + " of " + owner +
                  " left on the counter, taken into keeping " + IntToStr(kept));
  stand.state.Kept[owner] += kept;
  Book(stand, owner, claimed, kept, 0, 0, before);
  if (!settled) return SettleLootArrival(stand, owner, sent, arrived);
  if (kept < sent && tries > 1) TakeIntoKeeping(stand, owner, sent - kept, tries - 1);
}

// A player the stand keeps coins for is back on the spot: they go back onto the counter.
void HandBackKept(Stand& stand, const std::string& player) {
  auto kept = stand.state.Kept.find(player);
  if (kept == stand.state.Kept.end()) return;
  const int64_t owed = kept->second;
  const int64_t before = MainBpMoney(stand);
  const int64_t paid = HandBack(stand, owed).left;
  stand.mem.todbg("UNCLAIMED: " + IntToStr(owed) + " kept for " + player + " handed back " +
                  IntToStr(paid));
  if (paid < owed) {
    kept->second = owed - paid;
    PlayAlarm(stand);
  } else {
    stand.state.Kept.erase(kept);
  }
  Book(stand, player, owed, 0, paid, owed - paid, before);
}

}  // namespace

int64_t CounterWorth(Stand& stand) { return CounterWorthIfOpen(stand).value_or(0); }

void WatchCounter(Stand& stand) {
  model::MainState::CounterClaim& claim = stand.state.Claim;
  if (claim.owner.empty()) return;
  const std::optional<int64_t> worth = CounterWorthIfOpen(stand);
  if (!worth) return;
  claim.worth = CurrentPlayer(stand) == claim.owner ? *worth : std::min(claim.worth, *worth);
}

void KeepUnclaimedCoins(Stand& stand) {
  const std::string player = CurrentPlayer(stand);
  if (player.empty()) return;
  model::MainState::CounterClaim& claim = stand.state.Claim;
  if (claim.owner != player) {
    if (!claim.owner.empty() && claim.worth > 0) {
      TakeIntoKeeping(stand, claim.owner, std::min(claim.worth, CounterWorth(stand)));
    }
    HandBackKept(stand, player);
  }
  claim.owner = player;
  claim.worth = CounterWorth(stand);
}

void ClaimAfterRound(Stand& stand, const std::string& player, int64_t before, int64_t taken,
                     int64_t paid) {
  model::MainState::CounterClaim& claim = stand.state.Claim;
  claim.owner = player;
  claim.worth = std::clamp<int64_t>(before - taken + paid, 0, CounterWorth(stand));
}

}  // namespace zarvik::game
