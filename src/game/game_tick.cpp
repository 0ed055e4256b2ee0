// Timer1's tick: everything but the round itself.
#include <limits>

#include "client/containers.h"
#include "common/convert.h"
#include "common/text.h"
#include "game/chat_reader.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/round_controller.h"
#include "game/stand_guard.h"
#include "game/templates.h"
#include "game/turn_keys.h"
#include "game/unclaimed.h"
#include "platform/types.h"

namespace zarvik::game {
namespace {

constexpr const char* kStartCaption = "Tibia Zarvik 2.99";
constexpr const char* kDiceMessage =
    "Zarvik have problem to detect dice! \r\n"
    "Try to open Browse Field in diffrent order. \r\n"
    "Zarvik nie znalazl kostki. Sprobuj otworzyc Browse Field w Innej kolejnosci";

// Tick counters count on for as long as the program runs; they never overflow.
void CountOn(int32_t& ticks) {
  ticks = ticks == std::numeric_limits<int32_t>::max() ? 0 : ticks + 1;
}

void UpdateTitle(Stand& stand) {
  if (!stand.main.Checked("CheckBox25") || stand.state.Caption != kStartCaption) return;
  const std::string name = stand.mem.getName();
  stand.state.Caption = name;
  stand.state.ApplicationTitle = name;
}

// Takes the die and the tool and ends the program; whether the exit time has come. The time is
// compared as hours and minutes, so "9:05" and "09:05" mean five past nine as "9:5" does.
bool ExitAtTime(Stand& stand, const platform::LocalTime& now) {
  if (!stand.main.Checked("CheckBox22")) return false;
  if (StrToHourMinute(Trim(stand.main.Text("Edit15"))) != HourMinute{now.hour, now.minute}) {
    return false;
  }
  LootItem(stand, ReadDiceRoll(stand) + client::kDieBase);
  stand.Sleep(200);
  LootItem(stand, stand.Int("Edit4"));
  stand.Sleep(200);
  stand.ui.ExitProcess(0);
  return true;
}

void CheckDice(Stand& stand, int32_t face) {
  if (!stand.main.Checked("CheckBox8") || face != 0) return;
  stand.main.SetChecked("CheckBox5", false);
  PlayAlarm(stand);
  stand.ui.ShowMessage(kDiceMessage);
}

void UpdateStatus(Stand& stand, int32_t face) {
  stand.main.SetText("Label1", "Main BP: " + client::ContainerName(stand.mem, 0));
  stand.main.SetText("Label10", "Last roll: " + IntToStr(face));
  stand.main.SetText("Label9", "Current player:" + CurrentPlayer(stand));
  stand.main.SetText("sLabelFX1", stand.main.Text("Label3"));
  CountOn(stand.state.UptimeTicks);
  stand.main.SetText("Label2", "Uptime: " + IntToStr(stand.state.UptimeTicks / 60) + "m");
}

// A period that does not convert, or a period of 0, stops the tick here whether or not its
// box is ticked.
bool Due(Stand& stand, std::string_view period) {
  return IntMod(stand.state.UptimeTicks, stand.Int(period)) == 0;
}

void Periodic(Stand& stand) {
  if (Due(stand, "Edit16") && stand.main.Checked("CheckBox20")) stand.out.SendUseInventoryItem();
  if (Due(stand, "Edit11") && stand.main.Checked("CheckBox15")) YellTemplate(stand, "Edit10");
  if (Due(stand, "Edit8")) {
    SayTemplate(stand, "Edit1");
    const int32_t tool = stand.Int("Edit4");
    if (client::CountInFields(stand.mem, tool) >= 0) UseItemInFields(stand, tool);
  }
}

void Arrival(Stand& stand) {
  model::MainState& state = stand.state;
  if (CurrentPlayer(stand) == state.LastPlayerName || CurrentPlayer(stand).empty()) return;
  if (stand.main.Checked("CheckBox23")) stand.out.SendTeleportEffect();
  stand.Sleep(100);
  state.FacingPlayer = 0;
  state.StandTicks = 0;
  state.LastPlayerName = CurrentPlayer(stand);
  SayTemplate(stand, "Edit6");
  stand.main.SetText("Edit3", IntToStr(TotalMoney(stand)));
}

void Facing(Stand& stand) {
  model::MainState& state = stand.state;
  if (state.FacingPlayer == 0 && !CurrentPlayer(stand).empty()) {
    SendTurnKeys(stand, platform::kVkLeft);
    state.FacingPlayer = 1;
  }
  if (state.FacingPlayer == 1 && CurrentPlayer(stand).empty()) {
    SendTurnKeys(stand, platform::kVkUp);
    state.FacingPlayer = 0;
    state.StandTicks = 0;
  }
}

void StandTime(Stand& stand) {
  model::MainState& state = stand.state;
  if (CurrentPlayer(stand) != state.LastPlayerName || state.LastPlayerName.empty()) return;
  CountOn(state.StandTicks);
  stand.main.SetText("Label53", "Player stand beside you " + IntToStr(state.StandTicks / 60) +
                                    " minutes " + IntToStr(state.StandTicks % 60) + " seconds");
}

}  // namespace

void Timer1Timer(Stand& stand) {
  UpdateTitle(stand);
  const platform::LocalTime now = stand.clock.Now();
  const std::string hour_minute = TimeText(now.hour, now.minute);
  stand.main.SetText("Label38", "Hour: " + hour_minute);
  if (ExitAtTime(stand, now)) return;  // the program has ended
  if (!stand.main.Checked("CheckBox5")) return;
  const int32_t main_money = MainBpMoney(stand);
  stand.main.SetText("Edit3", IntToStr(main_money));
  KeepAndHandBack(stand);
  const int32_t min_bid = stand.Int("Edit5");
  const int32_t max_bid = stand.Int("Edit7");
  // The dice check and the "Last roll: " label see one reading: nothing waits between them.
  const int32_t face = ReadDiceRoll(stand);
  CheckDice(stand, face);
  if (StopIfToolTaken(stand, face)) return;
  UpdateStatus(stand, face);
  Periodic(stand);
  Arrival(stand);
  Facing(stand);
  StandTime(stand);
  PlayCommand(stand, min_bid, max_bid);
}

}  // namespace zarvik::game
