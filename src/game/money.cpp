#include "game/money.h"

#include "client/containers.h"
#include "game/item_operations.h"

namespace zarvik::game {
namespace {

// A minus-one count as an amount: absent is none.
int32_t OrZero(int32_t count) { return count == -1 ? 0 : count; }

int32_t Money(int32_t platinum, int32_t crystal) { return platinum + 100 * crystal; }

}  // namespace

int32_t MainBpMoney(Stand& stand) {
  const int32_t p = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
  const int32_t c = OrZero(client::CountInMainBp(stand.mem, client::kCrystalCoin));
  return Money(p, c);
}

int32_t CounterMoney(Stand& stand) {
  const int32_t p = OrZero(client::CountOnCounter(stand.mem, client::kPlatinumCoin));
  const int32_t c = OrZero(client::CountOnCounter(stand.mem, client::kCrystalCoin));
  return Money(p, c);
}

// The platinum coins inside the backpack show only while it is open in place of container 0.
int32_t TotalMoney(Stand& stand) {
  const int32_t loose = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
  int32_t in_backpack = 0;
  if (EnterPcBackpack(stand, stand.Int("Edit22"))) {
    in_backpack = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
    LeaveBackpack(stand);
    stand.Sleep(stand.Int("Edit22"));
  }
  const int32_t crystal = OrZero(client::CountInMainBp(stand.mem, client::kCrystalCoin));
  const int32_t platinum = loose + in_backpack;
  if (stand.main.Checked("CheckBox11") && platinum == 0) PlayAlarm(stand);
  return Money(platinum, crystal);
}

int32_t ReadDiceRoll(Stand& stand) {
  int32_t roll = 0;
  for (int32_t face = 1; face <= 6; ++face) {
    if (client::FindDiceFace(stand.mem, client::kDieBase + face) == 0) roll = face;
  }
  return roll;
}

int32_t ReadDiceRollInMainBp(Stand& stand) {
  int32_t roll = 0;
  for (int32_t face = 1; face <= 6; ++face) {
    if (client::CountInMainBp(stand.mem, client::kDieBase + face) == 0) roll = face;
  }
  return roll;
}

void PlayAlarm(Stand& stand) { stand.sound.PlayAsync(kAlarmFile); }

}  // namespace zarvik::game
