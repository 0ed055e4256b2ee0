#include "game/round_controller.h"

#include <algorithm>
#include <optional>

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/custody_step.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/payout.h"
#include "game/roll_watch.h"
#include "game/stake.h"
#include "game/stand_guard.h"
#include "game/templates.h"
#include "game/unclaimed.h"
#include "game/round_settings.h"

namespace zarvik::game {
namespace {

// The ledger wants the money after the round, read only when someone listens.
void FinishRecord(Stand& stand, RoundRecord& record) {
  if (stand.rounds) record.main_after = MainBpMoney(stand);
  BookFinishedRow(stand, record);
}

void Lose(Stand& stand, const RoundSettings& settings, const RoundRecord& record) {
  TransferShare(stand, record.player, "", record.taken);
  SayTemplate(stand, "Edit13");
  if (client::CountInMainBp(stand.mem, settings.lost_item) >= 0) {
    stand.Sleep(100);
    UseItemById(stand, settings.lost_item);
  }
}

PayoutResult Pay(Stand& stand, const RoundSettings& settings, Game game, const RoundRecord& record) {
  return game == Game::Numbers ? PayOutNumbers(stand, settings, record.player, record.taken)
                               : PayOut(stand, settings, record.player, record.taken);
}

// Hands the player's share of the bag back onto the counter; what was paid.
void HandBackShare(Stand& stand, const RoundSettings& settings, RoundRecord& record) {
  const int64_t owed = stand.custody.books.Share(record.player);
  record.paid = owed > 0 ? HandBack(stand, settings, record.player, owed).paid : 0;
  record.shortfall = std::max<int64_t>(0, owed - record.paid);
}

// The server took part of the stake or none of it (the main container full, a move refused, or
// still held up when the stand stopped waiting): no game for part of a stake. What arrived goes
// back onto the counter beside the rest; what arrives later is the player's and goes back too.
// The operator hears of it once, and again only after a stake has been taken whole.
void HandBackUntakenStake(Stand& stand, const RoundSettings& settings, RoundRecord& record,
                          const Collected& loot) {
  record.result = RoundResult::NothingTaken;
  record.taken = loot.arrived;
  HandBackShare(stand, settings, record);
  SayTemplate(stand, "Edit2");
  bool& reported = stand.custody.stake_not_taken_reported;
  if (reported && record.shortfall == 0 && loot.pending == 0) return;
  reported = true;
  stand.mem.todbg("STAKE NOT TAKEN: " + IntToStr(loot.arrived) + " of " + IntToStr(loot.sent) +
                  " reached the main container, handed back " + IntToStr(record.paid));
  PlayAlarm(stand);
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
void HandBackWithoutFace(Stand& stand, const RoundSettings& settings, RoundRecord& record) {
  record.result = RoundResult::NoDie;
  HandBackShare(stand, settings, record);
  stand.mem.todbg("NO DIE FACE: stake " + IntToStr(record.taken) + " handed back " +
                  IntToStr(record.paid));
  PlayAlarm(stand);
}

// Someone next to the depot rolled the die between the stand's use and its reading: the face is
// theirs, not the stand's, and plays no game. The stake goes back onto the counter.
void HandBackForeignRoll(Stand& stand, const RoundSettings& settings, RoundRecord& record,
                         const std::string& roller) {
  record.result = RoundResult::ForeignRoll;
  HandBackShare(stand, settings, record);
  const std::string who = roller.empty() ? "someone" : roller;
  stand.mem.todbg("FOREIGN ROLL: " + who + " rolled the die before the stand read it, no game; " +
                  "stake " + IntToStr(record.taken) + " of " + record.player + " handed back " +
                  IntToStr(record.paid));
  PlayAlarm(stand);
}

// After the stake is in: roll, read the face, pay or announce the loss.
void Settle(Stand& stand, const RoundSettings& settings, Game game, RoundRecord& record) {
  // The roll's line is the stand's own too.
  KeepCommandBeforeOwnLine(stand);
  RollWatch watch(stand);
  UseItemInFields(stand, ReadDiceRoll(stand) + client::kDieBase);
  watch.Wait(settings.second_wait_ms);
  record.face = ReadDiceRoll(stand);
  if (const auto roller = watch.Foreign()) {
    HandBackForeignRoll(stand, settings, record, *roller);
  } else if (!IsFace(record.face)) {
    HandBackWithoutFace(stand, settings, record);
  } else if (Wins(game, record.command, record.face)) {
    stand.mem.todbg(" " + IntToStr(record.counter) + " LAST STATE: " + stand.main.Text("Edit3"));
    const PayoutResult paid = Pay(stand, settings, game, record);
    record.result = RoundResult::Win;
    record.paid = paid.paid;
    record.shortfall = paid.shortfall;
  } else {
    record.result = RoundResult::Loss;
    Lose(stand, settings, record);
  }
  stand.Sleep(settings.second_wait_ms);
}

// The round's loot, once the round's wait is over: a move not seen yet is waited for until a
// fence shows whether the server carried it out.
Collected AwaitStake(Stand& stand, const std::vector<int64_t>& loot) {
  if (AnyPending(stand, loot)) AwaitFence(stand);
  return Collect(stand, loot);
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
  // Off its square the stand's spot and counter are other squares: no stake is taken.
  if (!OnItsSquare(stand)) {
    record.result = RoundResult::OffSquare;
    if (stand.rounds) record.main_before = MainBpMoney(stand);
    FinishRecord(stand, record);
    return true;
  }
  // Coins on their way off the counter (a keeping held up by lag) still lie there, and are not
  // the player's to stake: the round first learns what became of them.
  if (CounterLotsInFlight(stand)) AwaitFence(stand);
  // An opening of the backpack still on its way would take the loot into the backpack: no game
  // until it has settled; the stake stays on the counter.
  if (!OpeningSettled(stand)) {
    SayTemplate(stand, "Edit2");
    record.result = RoundResult::NothingTaken;
    if (stand.rounds) record.main_before = MainBpMoney(stand);
    FinishRecord(stand, record);
    return true;
  }
  // Coins the player may have laid while the stand could not see the counter: the bet claims them.
  ClaimUnseenLay(stand, player, min_bid, max_bid);
  // Another's coins that came back onto the counter since the tick took them into keeping (the
  // server dropped the moves) are taken again, so that the round counts the player's own.
  KeepOthersCoins(stand, player);
  const CountedStake counted = CountStake(stand);
  const int64_t stake = counted.Worth();
  record.counter = stake;
  const int64_t own = stand.custody.books.OnCounter(player);
  if (stake > own && stake >= min_bid && stake <= max_bid) {
    // Someone else's coins lie among those the round would take: no game on them.
    stand.mem.todbg("STAKE NOT THEIRS: " + IntToStr(stake) + " counted, " + IntToStr(own) +
                    " of it " + player + "'s");
    SayTemplate(stand, "Edit2");
    record.result = RoundResult::NothingTaken;
    if (stand.rounds) record.main_before = MainBpMoney(stand);
    FinishRecord(stand, record);
    return true;
  }
  if (stake < min_bid || stake > max_bid) {
    SayTemplate(stand, "Edit2");
    record.result = RoundResult::RefusedAtLimits;
    if (stand.rounds) record.main_before = MainBpMoney(stand);
    FinishRecord(stand, record);
    return false;
  }
  // Every setting the round works with, converted before any coin moves: a bad value refuses
  // the round here with the stake still lying on the counter, and the error is shown.
  const RoundSettings settings = ReadRoundSettings(stand);
  if (!IsFace(ReadDiceRoll(stand))) {
    RefuseWithoutDie(stand, record);
    FinishRecord(stand, record);
    return true;
  }
  stand.Sleep(settings.first_wait_ms);
  // A container up held by lag (a restack's, a money count's) leaves the platinum backpack
  // showing in place of the main container.
  AwaitMainContainerShown(stand);
  const int32_t before = MainBpMoney(stand);
  stand.main.SetText("Edit3", IntToStr(before));
  record.main_before = before;
  const int64_t unmatched = stand.custody.unmatched;
  const std::vector<int64_t> loot = LootCounted(stand, settings, player, counted);
  stand.Sleep(settings.first_wait_ms);
  const Collected arrived = AwaitStake(stand, loot);
  record.stake_mismatch = stand.custody.unmatched != unmatched;
  if (arrived.sent == 0) {
    SayTemplate(stand, "Edit2");
    record.result = RoundResult::NothingTaken;
  } else if (arrived.arrived < arrived.sent) {
    HandBackUntakenStake(stand, settings, record, arrived);
  } else {
    record.taken = arrived.arrived;
    stand.custody.stake_not_taken_reported = false;
    Settle(stand, settings, game, record);
  }
  // What the round could not pay is the player's share, handed back on their next visit or
  // when it grows; the round has told the operator of it already.
  stand.custody.share_seen[player] = stand.custody.books.Share(player);
  FinishRecord(stand, record);
  return true;
}

namespace {

// The game a command asks for, of those the stand offers now.
std::optional<Game> GameOf(Stand& stand, const std::string& cmd) {
  if (stand.main.Checked("CheckBox18")) {
    const auto face = TryStrToInt(cmd);
    if (face && *face >= 1 && *face <= 6) return Game::Numbers;
  }
  if (stand.main.Checked("CheckBox21")) {
    if (cmd == "odd") return Game::Odd;
    if (cmd == "even") return Game::Even;
  }
  if (cmd == "l" || cmd == "low") return Game::Low;
  if (cmd == "h" || cmd == "high") return Game::High;
  return std::nullopt;
}

// A bet the stand's own line hid, whose player left the spot before the tick came to it: no
// round, nothing taken, booked as what it is.
void BookMissed(Stand& stand, const PlayerCommand& said) {
  const std::optional<Game> game = GameOf(stand, said.gone_command);
  if (!game) return;
  stand.mem.todbg("MISSED: " + said.gone + "'s \"" + said.gone_command +
                  "\" came before the stand's own line, and " + said.gone + " has left the spot");
  if (!stand.rounds) return;
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = said.gone;
  record.game = *game;
  record.command = said.gone_command;
  record.result = RoundResult::Missed;
  record.main_before = record.main_after = MainBpMoney(stand);
  stand.rounds->OnRound(record);
}

// While the tick acts on a line, the stand's answers to it keep nothing; an abandoned handler
// forgets the line too.
class ActingOn {
 public:
  ActingOn(Stand& stand, const std::string& line) : state_(stand.state) { state_.ActingOn = line; }
  ~ActingOn() { state_.ActingOn.clear(); }
  ActingOn(const ActingOn&) = delete;
  ActingOn& operator=(const ActingOn&) = delete;

 private:
  model::MainState& state_;
};

}  // namespace

void PlayCommand(Stand& stand, int32_t min_bid, int32_t max_bid) {
  const PlayerCommand said = TakePlayerCommand(stand);
  if (!said.gone.empty()) BookMissed(stand, said);
  // One line starts at most one round: the winnings lying on the counter are no new stake.
  if (said.line != stand.state.ActedLine) stand.state.ActedLine.clear();
  if (!stand.state.ActedLine.empty()) return;
  const ActingOn acting(stand, said.line);
  const std::string& cmd = said.command;
  if (!cmd.empty()) stand.mem.todbg("Player: " + cmd);
  if (cmd == "min" || cmd == "min?") SayTemplate(stand, "Edit2");
  const std::optional<Game> game = GameOf(stand, cmd);
  if (!game) return;
  PlayRound(stand, *game, said.player, cmd, min_bid, max_bid);
  // A round refused on a bad setting has not acted on the line.
  if (ReadChatLine(stand) == said.line) stand.state.ActedLine = said.line;
}

}  // namespace zarvik::game
