#include "presence/outfit.h"

#include "client/address_math.h"
#include "client/battle_list.h"
#include "common/convert.h"

namespace zarvik::presence {

int32_t OwnOutfitAddress(game::Stand& stand) {
  // EntryAddress and AddressSum wrap like the client's 32-bit addresses: an entry size from the
  // address table or an index from a stale battle list cannot overflow.
  return client::AddressSum(client::EntryAddress(stand.mem, stand.state.SelfIndex),
                            client::kEntryOutfit);
}

// The addons the character wears now: the server refuses a change to addons it does not own,
// so these are the only ones sure to pass. Anything but a pair of addon bits (a failed read
// gives 0) is taken as none, which every outfit the character owns accepts.
int32_t OwnAddons(game::Stand& stand) {
  const int32_t entry = client::EntryAddress(stand.mem, stand.state.SelfIndex);
  const int32_t addons = stand.mem.MemReadInteger(client::AddressSum(entry, client::kEntryAddons));
  return addons >= 0 && addons <= 3 ? addons : 0;
}

void Timer4Timer(game::Stand& stand) {
  stand.timers.Timer4().SetInterval(int64_t{stand.main.Position("UpDown1")} * 1000);
  if (!stand.main.Checked("CheckBox6") || !stand.state.Attached()) return;
  const int32_t look_type = stand.mem.MemReadInteger(OwnOutfitAddress(stand));
  stand.out.SendSetOutfit(look_type, OwnAddons(stand));
}

void UpDown1Click(game::Stand& stand) {
  stand.main.SetText("Label22", "Outfit time: " + IntToStr(stand.main.Position("UpDown1")));
}

}  // namespace zarvik::presence
