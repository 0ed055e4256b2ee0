#include "game/late_stake.h"

#include <algorithm>

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/round_record.h"

namespace zarvik::game {
namespace {

RoundRecord LateRecord(Stand& stand, int64_t late) {
  const model::MainState::LateStakeWatch& watch = stand.state.LateStake;
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = watch.player;
  record.command = "late";
  record.counter = late;
  record.taken = late;
  record.main_before = watch.main_money;
  return record;
}

// The player is still on the spot: the coins go back onto the counter, theirs again.
void HandBackLate(Stand& stand, RoundRecord& record) {
  const std::string& player = record.player;
  record.result = RoundResult::LateStake;
  record.paid = HandBack(stand, record.taken).left;
  record.shortfall = std::max<int64_t>(0, record.taken - record.paid);
  stand.mem.todbg("LATE STAKE: " + IntToStr(record.taken) + " of " + player +
                  " arrived after its round, handed back " + IntToStr(record.paid));
  if (record.shortfall > 0) PlayAlarm(stand);
  if (stand.state.Claim.owner == player) stand.state.Claim.worth += record.paid;
}

// The player has left the spot: coins dropped onto the counter now would be the next player's,
// so they are kept for them.
void KeepLate(Stand& stand, RoundRecord& record) {
  record.result = RoundResult::Unclaimed;
  stand.state.Kept[record.player] += record.taken;
  stand.mem.todbg("LATE STAKE: " + IntToStr(record.taken) + " of " + record.player +
                  " arrived after they left the spot, taken into keeping");
}

void SettleLate(Stand& stand, int64_t late) {
  model::MainState::LateStakeWatch& watch = stand.state.LateStake;
  RoundRecord record = LateRecord(stand, late);
  watch.outstanding -= late;
  if (CurrentPlayer(stand) == watch.player) {
    HandBackLate(stand, record);
  } else {
    KeepLate(stand, record);
  }
  watch.main_money = MainBpMoney(stand);
  record.main_after = watch.main_money;
  if (stand.rounds) stand.rounds->OnRound(record);
}

}  // namespace

void WatchLateStake(Stand& stand, const std::string& player, int64_t missing, int64_t main_money) {
  model::MainState::LateStakeWatch& watch = stand.state.LateStake;
  if (missing > 0) {
    watch.outstanding += missing;
    watch.player = player;
  }
  if (watch.outstanding <= 0) return;
  watch.main_name = client::ContainerName(stand.mem, 0);
  watch.main_money = main_money;
}

void CheckLateStake(Stand& stand, int64_t main_money) {
  model::MainState::LateStakeWatch& watch = stand.state.LateStake;
  if (watch.outstanding <= 0) return;
  // The platinum backpack shown in place of the main container is no money arriving.
  if (client::ContainerName(stand.mem, 0) != watch.main_name) return;
  if (main_money <= watch.main_money) {
    watch.main_money = main_money;
    return;
  }
  SettleLate(stand, std::min(main_money - watch.main_money, watch.outstanding));
}

void SettleLootArrival(Stand& stand, const std::string& player, int64_t sent, int64_t arrived) {
  const int64_t main_after = MainBpMoney(stand);
  WatchLateStake(stand, player, sent - std::max<int64_t>(0, arrived), main_after);
  if (arrived > sent) {
    stand.state.LateStake.main_money = main_after - (arrived - sent);
    CheckLateStake(stand, main_after);
  }
}

}  // namespace zarvik::game
