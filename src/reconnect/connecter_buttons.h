#pragma once
// The two buttons that act on the stand's containers without logging in: "Open BPs" on the main
// window and "Check" on the Auto-Connect window.
#include "game/stand.h"

namespace zarvik::reconnect {

// "Open BPs" (the main window's Button4): re-opens the locker, the depot chest and the two
// browse fields on the depot side, 500 ms apart, after the position test. Nothing without a
// client; nothing is dropped and the game is not switched on.
void Button4Click(game::Stand& stand);

// "Check" (Button1 of the Auto-Connect window): "sEdit3" becomes the current position text;
// with no client attached the failed reads give "0,0,0".
void CheckClick(game::Stand& stand);

}  // namespace zarvik::reconnect
