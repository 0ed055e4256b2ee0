#include "game/unclaimed.h"

#include <algorithm>
#include <vector>

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/custody_step.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/round_record.h"
#include "game/round_settings.h"
#include "game/slot_scan.h"
#include "game/stake.h"
#include "game/stand_guard.h"

namespace zarvik::game {
namespace {

// The moves that take `worth` off the counter and no more: crystal coins first, then platinum.
// They go highest slot first, so that a stack taken whole never shifts one still to come.
std::vector<CounterStack> PlanMoves(const std::vector<CounterStack>& coins, int64_t worth) {
  std::vector<CounterStack> moves;
  for (int32_t kind : {client::kCrystalCoin, client::kPlatinumCoin}) {
    for (const CounterStack& stack : coins) {
      if (stack.item_id != kind) continue;
      const int64_t fits = worth / CoinWorth(kind);
      const int32_t n = static_cast<int32_t>(std::min<int64_t>(stack.count, fits));
      if (n <= 0) continue;
      moves.push_back({stack.container, stack.slot, kind, n});
      worth -= CoinWorth(kind) * n;
    }
  }
  std::sort(moves.begin(), moves.end(), [](const CounterStack& a, const CounterStack& b) {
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
  const std::vector<CounterStack> moves = PlanMoves(ReadCounter(stand).value_or(std::vector<CounterStack>{}), worth);
  if (moves.empty()) return;
  RoundRecord record = Row(stand, owner, worth);
  std::vector<int64_t> sent;
  for (const CounterStack& m : moves) {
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

// The coins on the counter that the books say are someone's other than `player`'s, by owner.
std::vector<std::pair<std::string, int64_t>> OthersOnCounter(Stand& stand,
                                                             const std::string& player) {
  std::vector<std::pair<std::string, int64_t>> others;
  for (const CounterLot& lot : stand.custody.books.CounterLots()) {
    // In doubt whether the player laid them unseen: not taken from under their hand.
    if (lot.owner.empty() || lot.owner == player || lot.doubt == player) continue;
    const auto it = std::find_if(others.begin(), others.end(),
                                 [&](const auto& o) { return o.first == lot.owner; });
    if (it == others.end()) {
      others.emplace_back(lot.owner, lot.worth);
    } else {
      it->second += lot.worth;
    }
  }
  return others;
}

}  // namespace

void KeepOthersCoins(Stand& stand, const std::string& player) {
  const std::vector<std::pair<std::string, int64_t>> others = OthersOnCounter(stand, player);
  if (others.empty()) return;
  const RoundSettings settings = ReadRoundSettings(stand);
  for (const auto& [owner, worth] : others) TakeIntoKeeping(stand, settings, owner, worth);
}

void KeepAndHandBack(Stand& stand) {
  ReconcileNow(stand);
  StandCustody& c = stand.custody;
  // The platinum backpack opened after the stand had stopped waiting for it (a long lag), and
  // no container up is on its way: it stands in place of the main container, which nothing can
  // then be read from. Back up (a second up while one is on its way would leave the bag).
  const std::string shown = client::ContainerName(stand.mem, 0);
  if (!c.main_name.empty() && !shown.empty() && shown != c.main_name && !c.up_on_its_way &&
      !ShowsMainContainer(stand)) {
    stand.mem.todbg("PC BACKPACK LEFT OPEN: going back up to the main container");
    c.opening_unsettled = false;
    LeaveBackpack(stand);
    AwaitMainContainerShown(stand);
  }
  if (!OpeningSettled(stand)) return;
  // Lots still in flight from a procedure that stopped waiting for them (a long lag, a kick):
  // once for them, a fence shows whether they arrived, before anyone's coins are judged.
  const std::vector<Flight>& flights = c.books.InFlight();
  if (!flights.empty() && flights.back().seq > c.idle_fence_seq && ShowsMainContainer(stand)) {
    c.idle_fence_seq = flights.back().seq;
    AwaitFence(stand);
  }
  // Pushed off its square, the stand sees another square as the spot and drops onto another
  // square than the counter: nobody's coins are judged until it is back.
  if (!OnItsSquare(stand)) return;
  const std::string player = CurrentPlayer(stand);
  if (player.empty()) {
    c.on_spot.clear();
    return;
  }
  const bool stepped_up = player != c.on_spot;
  const std::vector<std::pair<std::string, int64_t>> others = OthersOnCounter(stand, player);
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
