#include "game/stand_guard.h"

#include "client/battle_list.h"
#include "client/containers.h"
#include "common/convert.h"
#include "game/money.h"

namespace zarvik::game {
namespace {

std::string SquareText(const model::MapSquare& s) {
  return IntToStr(s.x) + "," + IntToStr(s.y) + "," + IntToStr(s.z);
}

void Note(Stand& stand, const model::MapSquare& at) {
  stand.state.StandSquare = {at, stand.state.ClientWindow, false};
}

// Reads that failed say nothing of where the character is.
bool Failed(const model::MapSquare& at) { return at == model::MapSquare{}; }

}  // namespace

model::MapSquare SelfSquare(Stand& stand) {
  const int32_t self = stand.state.SelfIndex;
  return {client::CreatureX(stand.mem, self), client::CreatureY(stand.mem, self),
          client::CreatureZ(stand.mem, self)};
}

void NoteStandSquareIfDue(Stand& stand) {
  if (!stand.state.StandSquare.Due(stand.state.ClientWindow)) return;
  const model::MapSquare at = SelfSquare(stand);
  if (Failed(at)) return;
  Note(stand, at);
  stand.guard.moved_reported = false;
}

void NoteStandSquareHere(Stand& stand) {
  const model::MapSquare at = SelfSquare(stand);
  if (!Failed(at)) Note(stand, at);
}

bool OnItsSquare(Stand& stand) {
  GuardState& g = stand.guard;
  if (stand.state.StandSquare.Due(stand.state.ClientWindow)) {
    NoteStandSquareIfDue(stand);
    return true;
  }
  const model::MapSquare at = SelfSquare(stand);
  if (Failed(at)) return true;
  const model::MapSquare home = *stand.state.StandSquare.square;
  if (at == home) {
    if (g.moved_reported) {
      g.moved_reported = false;
      stand.mem.todbg("STAND BACK: on its square " + SquareText(at) + " again");
      // What it owes the player on the spot goes back at once, as if they had just stepped up.
      stand.custody.share_seen.clear();
    }
    return true;
  }
  if (!g.moved_reported) {
    g.moved_reported = true;
    stand.mem.todbg("STAND MOVED: at " + SquareText(at) + ", off its square " +
                    SquareText(home) +
                    ": no stake is taken and nothing dropped until it stands there again");
    PlayAlarm(stand);
  }
  return false;
}

bool StopIfToolTaken(Stand& stand, int32_t face) {
  GuardState& g = stand.guard;
  // Without the die the depot field is not what it was (closed, or the die taken): the dice
  // check speaks for it.
  if (face == 0) return false;
  // The tool's id is read where its step needs it; a bad one is reported there.
  const auto tool = TryStrToInt(stand.main.Text("Edit4"));
  if (!tool) return false;
  if (client::CountInFields(stand.mem, *tool) >= 0) {
    g.tool_seen = true;
    return false;
  }
  if (!g.tool_seen) return false;
  stand.mem.todbg("TOOL TAKEN: the tool " + IntToStr(*tool) +
                  " is no longer in the depot field, the game stops");
  stand.main.SetChecked("CheckBox5", false);
  PlayAlarm(stand);
  return true;
}

void ForgetArrangement(Stand& stand) {
  stand.guard = GuardState{};
  stand.state.StandSquare.stale = true;
}

}  // namespace zarvik::game
