#include "reconnect/connecter_buttons.h"

#include "client/battle_list.h"
#include "game/stand_guard.h"
#include "reconnect/stand_setup.h"

namespace zarvik::reconnect {

void Button4Click(game::Stand& stand) {
  if (!stand.state.Attached()) return;
  const DepotSide side = NoteDepotSide(stand.main);
  const SelfPosition position = ReadSelfPosition(stand.mem);
  if (!PositionAccepted(stand, position)) return;
  stand.state.SelfIndex = client::FindSelfInBattleList(stand.mem);
  // The stand's containers are opened from here: this is its square now.
  game::NoteStandSquareHere(stand);
  OpenStandContainers(stand, SquaresAt(position, side), 500);
}

void CheckClick(game::Stand& stand) {
  stand.connecter.SetText("sEdit3", PositionText(ReadSelfPosition(stand.mem)));
}

}  // namespace zarvik::reconnect
