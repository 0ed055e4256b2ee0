#pragma once
// The auto-connect watcher, on the main window's `conn` timer: watching every second, pausing
// 30 s after a login after a kick, switched off for the rest of the run after a timed login.
#include "game/stand.h"

namespace zarvik::reconnect {

inline constexpr int64_t kWatchMs = 1000;
inline constexpr int64_t kPauseAfterKickMs = 30000;

// conn's handler. Acts only with a client attached and the Auto-Connect window's "Enabled"
// ticked. A login after a kick needs "Login after kick" and a client title that trims to
// "Tibia"; a timed login needs "Login on exact hour:", the hour and minute of the trimmed
// "sEdit1" ("10:5" or "10:05" at 10:05; no time: ConvertError) and a logged-out client too.
// A timed login that fails leaves the watcher on, to try again at its next beat.
void connTimer(game::Stand& stand);

}  // namespace zarvik::reconnect
