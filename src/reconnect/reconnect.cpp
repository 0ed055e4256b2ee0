#include "reconnect/reconnect.h"

#include "client/battle_list.h"
#include "client/containers.h"
#include "game/enabled_checks.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/stand_guard.h"
#include "common/text.h"
#include "reconnect/home_square.h"
#include "reconnect/login_messages.h"
#include "reconnect/stand_setup.h"

namespace zarvik::reconnect {
namespace {

// How long a login onto a neighbouring square tries to walk back before it tells the operator;
// the watcher keeps trying after that.
constexpr int64_t kWalkBackMs = 60000;

using platform::kVkDown;
using platform::kVkEscape;
using platform::kVkReturn;
using platform::kVkTab;

// Closes whatever dialog the client shows (a "connection lost" box, an open menu) with Esc as a
// character and as a key, twice, then brings the window up so the click lands in it.
void ClearDialogs(game::Stand& stand, ClientInput& input) {
  input.CharCode(kVkEscape);
  stand.Sleep(50);
  input.KeyDown(kVkEscape);
  stand.Sleep(100);
  input.KeyUp(kVkEscape);
  stand.Sleep(100);
  input.KeyDown(kVkEscape);
  stand.Sleep(100);
  input.KeyUp(kVkEscape);
  input.CharCode(kVkEscape);
  stand.Sleep(100);
  stand.os.ShowWindowNormal(stand.state.ClientWindow);
  stand.Sleep(500);
  stand.os.ShowWindowNormal(stand.state.ClientWindow);
  stand.Sleep(500);
}

void ClickAccountField(game::Stand& stand, ClientInput& input, uint32_t point) {
  input.MouseMove(point);
  input.LeftDown(point);
  stand.Sleep(10);
  input.LeftUp(point);
  stand.Sleep(500);
}

void TypeAccount(game::Stand& stand, ClientInput& input, const std::string& login,
                 const std::string& password) {
  for (char c : login) {
    input.Char(c);
    stand.Sleep(100);
  }
  input.CharCode(kVkTab);
  for (char c : password) {
    stand.Sleep(100);
    input.Char(c);
  }
  stand.Sleep(100);
  input.CharCode(kVkReturn);
  stand.Sleep(10000);  // the server answers with the character list
}

// Indexes 0 and 1 both leave the list at the entry it shows first; each step past 1 is one
// Down arrow.
void ChooseCharacter(game::Stand& stand, ClientInput& input, int32_t character_index) {
  for (int32_t i = 1; i < character_index; ++i) {
    input.KeyDown(kVkDown);
    stand.Sleep(100);
    input.KeyUp(kVkDown);
    stand.Sleep(100);
  }
  input.CharCode(kVkReturn);
  stand.Sleep(10000);  // entering the game world
}

void ThrowToolAndDie(game::Stand& stand, const StandSquares& sq) {
  game::DropFromContainers(stand, stand.Int("Edit4"), 1, sq.x, sq.row, sq.z);
  stand.Sleep(500);
  // With no die in the main container the face is 0 and item 5791 is asked for: nothing moves.
  const int32_t die = client::kDieBase + game::ReadDiceRollInMainBp(stand);
  game::DropFromContainers(stand, die, 1, sq.x, sq.row, sq.z);
  stand.Sleep(500);
}

void SwitchGameOn(game::Stand& stand) {
  game::CheckBox5Click(stand);
  // Ticking runs the box's click rule, and with it the checks a second time, only when the box
  // was unticked.
  stand.main.SetChecked("CheckBox5", true);
}

}  // namespace

bool LoggedOut(const std::string& title) { return Trim(title) == "Tibia"; }

bool Reconnect(game::Stand& stand, const std::string& login, const std::string& password,
               int32_t character_index) {
  const DepotSide side = NoteDepotSide(stand.main);
  const platform::WindowHandle window = stand.state.ClientWindow;
  const uint32_t point = ClickPoint(stand.os.WindowRect(window), stand.os.CaptionHeight());
  ClientInput input(stand.os, window);

  ClearDialogs(stand, input);
  ClickAccountField(stand, input, point);
  TypeAccount(stand, input, login, password);
  ChooseCharacter(stand, input, character_index);
  // A wrong password, a server that is down: the client is still at its login screen, and the
  // set-up below would only send messages and raise boxes against a logged-out client.
  if (LoggedOut(stand.os.WindowTitle(window, kTitleChars))) {
    stand.mem.todbg("Login failed: the client still shows the login screen");
    return false;
  }

  // Someone stood on the stand's square: the server put the character next to it.
  if (!WalkToStandSquare(stand, input, kWalkBackMs)) {
    stand.state.SetUpPending = true;
    stand.mem.todbg("LOGIN OFF THE STAND'S SQUARE: " + WhereText(stand) +
                    "; nothing is opened and the game stays off until it stands there");
    game::PlayAlarm(stand);
    return true;
  }
  SetUpStand(stand, side);
  return true;
}

void SetUpStand(game::Stand& stand, const DepotSide& side) {
  stand.state.SetUpPending = false;
  const SelfPosition position = ReadSelfPosition(stand.mem);
  if (!PositionAccepted(stand, position)) return;
  stand.state.SelfIndex = client::FindSelfInBattleList(stand.mem);
  game::NoteStandSquareHere(stand);
  const StandSquares squares = SquaresAt(position, side);
  OpenStandContainers(stand, squares, 1000);
  stand.Sleep(500);
  ThrowToolAndDie(stand, squares);
  SwitchGameOn(stand);
}

bool SetUpOnceBack(game::Stand& stand) {
  if (!stand.state.SetUpPending) return false;
  ClientInput input(stand.os, stand.state.ClientWindow);
  if (!WalkToStandSquare(stand, input, 0)) return true;
  stand.mem.todbg("STAND'S SQUARE REACHED: " + WhereText(stand) + ", setting the stand up");
  SetUpStand(stand, NoteDepotSide(stand.main));
  return true;
}

}  // namespace zarvik::reconnect
