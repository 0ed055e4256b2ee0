#include "game/round_settings.h"

namespace zarvik::game {

RoundSettings ReadRoundSettings(Stand& stand) {
  RoundSettings s;
  s.first_wait_ms = stand.Int("Edit23");       // "Game 1st timer"
  s.loot_delay_ms = stand.Int("Edit19");       // "Loot delay:"
  s.loot_slot = stand.Int("Edit26");           // "loot pos"
  s.second_wait_ms = stand.Int("Edit24");      // "Game 2nd timer"
  s.lost_item = stand.Int("lostid");           // "Lost Item:"
  s.win_item = stand.Int("winid");             // "Win item:"
  s.drop_delay_ms = stand.Int("Edit20");       // "Drop item delay:"
  s.switch_backpack_ms = stand.Int("Edit22");  // "Switching bp delay"
  s.payout_row_south = stand.main.Checked("CheckBox2");          // "South"
  s.platinum_to_backpack = stand.main.Checked("CheckBox12");     // "Move PC to 2nd BP"
  if (s.platinum_to_backpack) s.platinum_to_backpack_delay_ms = stand.Int("Edit21");  // "pctobp delay"
  s.restack_after_payout = stand.main.Checked("CheckBox14");     // "Restack after payout"
  if (s.restack_after_payout) s.restack_delay_ms = stand.Int("Edit25");  // "Restack delay"
  return s;
}

}  // namespace zarvik::game
