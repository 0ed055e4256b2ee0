#include "game/round_controller.h"

#include <algorithm>

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/drop_fate.h"
#include "game/item_operations.h"
#include "game/late_stake.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/stake.h"
#include "game/templates.h"
#include "game/unclaimed.h"

namespace zarvik::game {
namespace {

void Emit(Stand& stand, const RoundRecord& record) {
  if (stand.rounds) stand.rounds->OnRound(record);
}

// What of the counter is the player's now; the ledger wants the money after the round, read
// only when someone listens.
void FinishRecord(Stand& stand, RoundRecord& record, int64_t on_counter) {
  ClaimAfterRound(stand, record.player, on_counter, record.taken, record.paid);
  if (!stand.rounds) return;
  record.main_after = MainBpMoney(stand);
  Emit(stand, record);
}

void Lose(Stand& stand) {
  SayTemplate(stand, "Edit13");
  const int32_t lost_item = stand.Int("lostid");
  if (client::CountInMainBp(stand.mem, lost_item) >= 0) {
    stand.Sleep(100);
    UseItemById(stand, lost_item);
  }
}

PayoutResult Pay(Stand& stand, Game game, int64_t taken) {
  return game == Game::Numbers ? PayOutNumbers(stand, taken) : PayOut(stand, taken);
}

// The stake is what the loot moved off the counter, checked against what arrived in the main
// container. A disagreement (a move refused or still on its way, money moving for another
// reason) is written to the debug log and sounds the alarm; the round then plays for no more
// than both agree on.
int64_t CheckedStake(Stand& stand, RoundRecord& record, int64_t sent, int64_t arrived) {
  if (arrived == sent || arrived == 0) return arrived;
  record.stake_mismatch = true;
  stand.mem.todbg("STAKE MISMATCH: " + IntToStr(sent) + " left the counter, " + IntToStr(arrived) +
                  " arrived");
  PlayAlarm(stand);
  return std::clamp<int64_t>(arrived, 0, sent);
}

// What the loot brought into the main container. A move the server has not carried out by the
// end of the round's wait may still be held back by lag: its task expiry is waited out, after
// which it never will be.
int64_t ArrivedWithinExpiry(Stand& stand, int64_t before, int64_t sent) {
  const int64_t arrived = int64_t{MainBpMoney(stand)} - before;
  if (arrived >= sent) return arrived;
  stand.Sleep(kServerExpiryWaitMs);
  return int64_t{MainBpMoney(stand)} - before;
}

// The server took part of the stake or none of it (the main container full, a move refused or
// dropped as stale): no game for part of a stake. What arrived goes back onto the counter beside
// the rest. The operator hears of it once, and again only after a stake has been taken whole.
void HandBackUntakenStake(Stand& stand, RoundRecord& record, int64_t sent, int64_t arrived) {
  record.result = RoundResult::NothingTaken;
  record.taken = arrived;
  record.paid = arrived > 0 ? HandBack(stand, arrived).left : 0;
  record.shortfall = std::max<int64_t>(0, arrived - record.paid);
  SayTemplate(stand, "Edit2");
  if (stand.state.StakeNotTakenReported && record.shortfall == 0) return;
  stand.state.StakeNotTakenReported = true;
  stand.mem.todbg("STAKE NOT TAKEN: " + IntToStr(arrived) + " of " + IntToStr(sent) +
                  " reached the main container, handed back " + IntToStr(record.paid));
  PlayAlarm(stand);
}

// Every setting a round converts on its way, converted before any coin moves: a bad value
// refuses the round here with the stake still lying on the counter, and the error is shown.
void CheckRoundSettings(Stand& stand) {
  for (const char* control :
       {"Edit23", "Edit19", "Edit26", "Edit24", "lostid", "winid", "Edit20", "Edit22"}) {
    stand.Int(control);
  }
  if (stand.main.Checked("CheckBox12")) stand.Int("Edit21");
  if (stand.main.Checked("CheckBox14")) stand.Int("Edit25");
}

bool IsFace(int32_t roll) { return roll >= 1 && roll <= 6; }

// No die to read: no game. The alarm sounds and the round ends before it takes anything.
void RefuseWithoutDie(Stand& stand, RoundRecord& record) {
  stand.mem.todbg("NO DIE: no round, the stake stays on the counter");
  PlayAlarm(stand);
  record.result = RoundResult::NoDie;
  if (stand.rounds) record.main_before = MainBpMoney(stand);
}

// The roll showed no face (the die gone, or pushed out of the slots it is read from): nothing is
// settled, the stake goes back onto the counter.
void HandBackWithoutFace(Stand& stand, RoundRecord& record) {
  record.result = RoundResult::NoDie;
  record.paid = HandBack(stand, record.taken).left;
  record.shortfall = std::max<int64_t>(0, record.taken - record.paid);
  stand.mem.todbg("NO DIE FACE: stake " + IntToStr(record.taken) + " handed back " +
                  IntToStr(record.paid));
  PlayAlarm(stand);
}

// After the stake is in: roll, read the face, pay or announce the loss.
void Settle(Stand& stand, Game game, RoundRecord& record) {
  UseItemInFields(stand, ReadDiceRoll(stand) + client::kDieBase);
  stand.Sleep(stand.Int("Edit24"));
  record.face = ReadDiceRoll(stand);
  if (!IsFace(record.face)) {
    HandBackWithoutFace(stand, record);
  } else if (Wins(game, record.command, record.face)) {
    stand.mem.todbg(" " + IntToStr(record.counter) + " LAST STATE: " + stand.main.Text("Edit3"));
    const PayoutResult paid = Pay(stand, game, record.taken);
    record.result = RoundResult::Win;
    record.paid = paid.paid;
    record.shortfall = paid.shortfall;
  } else {
    record.result = RoundResult::Loss;
    Lose(stand);
  }
  stand.Sleep(stand.Int("Edit24"));
}

}  // namespace

bool Wins(Game game, const std::string& command, int32_t roll) {
  switch (game) {
    case Game::Numbers:
      return TryStrToInt(command) == roll;
    case Game::Odd:
      return roll % 2 != 0;
    case Game::Even:
      return roll % 2 == 0;
    case Game::Low:
      return roll < 4;
    case Game::High:
      return roll > 3;
  }
  return false;
}

bool PlayRound(Stand& stand, Game game, const std::string& player, const std::string& command,
               int32_t min_bid, int32_t max_bid) {
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = player;
  record.game = game;
  record.command = command;
  const int64_t on_counter = CounterWorth(stand);
  const CountedStake counted = CountStake(stand);
  const int64_t stake = counted.Worth();
  record.counter = stake;
  if (stake < min_bid || stake > max_bid) {
    SayTemplate(stand, "Edit2");
    record.result = RoundResult::RefusedAtLimits;
    if (stand.rounds) record.main_before = MainBpMoney(stand);
    FinishRecord(stand, record, on_counter);
    return false;
  }
  CheckRoundSettings(stand);
  if (!IsFace(ReadDiceRoll(stand))) {
    RefuseWithoutDie(stand, record);
    FinishRecord(stand, record, on_counter);
    return true;
  }
  stand.Sleep(stand.Int("Edit23"));
  // A container up held by lag (a restack's, a money count's) leaves the platinum backpack
  // showing in place of the main container; its money is no measure of the stake.
  AwaitMainContainerShown(stand);
  // A late stake that landed since the tick began is handed back before this round's books open.
  CheckLateStake(stand, MainBpMoney(stand));
  const int32_t before = MainBpMoney(stand);
  stand.main.SetText("Edit3", IntToStr(before));
  record.main_before = before;
  const int64_t sent = LootCounted(stand, counted);
  stand.Sleep(stand.Int("Edit23"));
  const int64_t arrived = ArrivedWithinExpiry(stand, before, sent);
  if (arrived < sent) {
    HandBackUntakenStake(stand, record, sent, std::max<int64_t>(0, arrived));
  } else {
    record.taken = CheckedStake(stand, record, sent, arrived);
    if (record.taken <= 0) {
      SayTemplate(stand, "Edit2");
      record.result = RoundResult::NothingTaken;
    } else {
      stand.state.StakeNotTakenReported = false;
      Settle(stand, game, record);
    }
  }
  FinishRecord(stand, record, on_counter);
  // What arrived beyond the loot of this round is an earlier round's late stake.
  SettleLootArrival(stand, player, sent, arrived);
  return true;
}

void PlayCommand(Stand& stand, int32_t min_bid, int32_t max_bid) {
  const PlayerCommand said = TakePlayerCommand(stand);
  stand.state.ActingOn = said.line;
  // One line starts at most one round: the winnings lying on the counter are no new stake.
  if (said.line != stand.state.ActedLine) stand.state.ActedLine.clear();
  if (!stand.state.ActedLine.empty()) return;
  const std::string& cmd = said.command;
  if (!cmd.empty()) stand.mem.todbg("Player: " + cmd);
  if (cmd == "min" || cmd == "min?") SayTemplate(stand, "Edit2");
  // A round refused on a bad setting has not acted on the line.
  auto play = [&](Game game) {
    const bool ended = PlayRound(stand, game, said.player, cmd, min_bid, max_bid);
    if (ReadChatLine(stand) == said.line) stand.state.ActedLine = said.line;
    return ended;
  };
  if (stand.main.Checked("CheckBox18")) {
    const auto face = TryStrToInt(cmd);
    if (face && *face >= 1 && *face <= 6 && play(Game::Numbers)) return;
  }
  if (stand.main.Checked("CheckBox21")) {
    if (cmd == "odd" && play(Game::Odd)) return;
    if (cmd == "even" && play(Game::Even)) return;
  }
  if ((cmd == "l" || cmd == "low") && play(Game::Low)) return;
  if (cmd == "h" || cmd == "high") play(Game::High);
}

}  // namespace zarvik::game
