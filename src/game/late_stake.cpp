#include "game/late_stake.h"

#include <algorithm>

#include "client/containers.h"
#include "common/convert.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/round_record.h"

namespace zarvik::game {
namespace {

void HandBackLate(Stand& stand, int64_t late) {
  model::MainState::LateStakeWatch& watch = stand.state.LateStake;
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = watch.player;
  record.command = "late";
  record.counter = late;
  record.taken = late;
  record.result = RoundResult::LateStake;
  record.main_before = watch.main_money;
  watch.outstanding -= late;
  record.paid = HandBack(stand, late).left;
  record.shortfall = std::max<int64_t>(0, late - record.paid);
  stand.mem.todbg("LATE STAKE: " + IntToStr(late) + " of " + watch.player +
                  " arrived after its round, handed back " + IntToStr(record.paid));
  if (record.shortfall > 0) PlayAlarm(stand);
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
  HandBackLate(stand, std::min(main_money - watch.main_money, watch.outstanding));
}

}  // namespace zarvik::game
