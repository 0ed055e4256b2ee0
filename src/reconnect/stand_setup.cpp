#include "reconnect/stand_setup.h"

#include "client/containers.h"

namespace zarvik::reconnect {

bool PositionAccepted(game::Stand& stand, const SelfPosition& position) {
  if (!stand.connecter.Checked("sCheckBox1")) return true;
  return PositionText(position) == stand.connecter.Text("sEdit3");
}

void OpenStandContainers(game::Stand& stand, const StandSquares& squares, int64_t wait_ms) {
  // The map use names container window 0, so the locker opens as container 0 ...
  stand.out.SendUseMapItem(squares.x, squares.row, squares.z, squares.locker);
  stand.Sleep(wait_ms);
  // ... and the depot chest in its first slot replaces it there as the main container.
  stand.out.SendUseItem(0, client::kDepotChest, 0);
  stand.Sleep(wait_ms);
  stand.out.SendBrowseField(squares.x, squares.row, squares.z);
  stand.Sleep(wait_ms);
  stand.out.SendBrowseField(squares.counter_x, squares.row, squares.z);
}

}  // namespace zarvik::reconnect
