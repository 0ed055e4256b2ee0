#include "reconnect/stand_setup.h"

#include "client/containers.h"

namespace zarvik::reconnect {

bool PositionAccepted(game::Stand& stand, const SelfPosition& position) {
  if (!stand.connecter.Checked("sCheckBox1")) return true;
  return PositionText(position) == stand.connecter.Text("sEdit3");
}

// The container number the server gives the browse field of a square.
int32_t FieldNumber(int32_t x, int32_t y) { return 0xF - ((x % 3) * 3 + (y % 3)); }

void OpenStandContainers(game::Stand& stand, const StandSquares& squares, int64_t wait_ms) {
  // The locker is used from the depot field, where it is always the first slot: a use on the
  // map would have to name its stack position, which the die, the tool and anything thrown onto
  // the depot push down.
  stand.out.SendBrowseField(squares.x, squares.row, squares.z);
  stand.Sleep(wait_ms);
  // The use names container window 0, so the locker opens as container 0 ...
  stand.out.SendUseItem(FieldNumber(squares.x, squares.row), squares.locker, 0);
  stand.Sleep(wait_ms);
  // ... and the depot chest in its first slot replaces it there as the main container.
  stand.out.SendUseItem(0, client::kDepotChest, 0);
  stand.Sleep(wait_ms);
  // Browsing the depot field again closes it; browsed once more it comes after container 0,
  // and the counter field after it.
  stand.out.SendBrowseField(squares.x, squares.row, squares.z);
  stand.Sleep(wait_ms);
  stand.out.SendBrowseField(squares.x, squares.row, squares.z);
  stand.Sleep(wait_ms);
  stand.out.SendBrowseField(squares.counter_x, squares.row, squares.z);
}

}  // namespace zarvik::reconnect
