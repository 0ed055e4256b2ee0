#pragma once
// Logging the character in again through the client's login screen, and setting the stand up
// afterwards: containers re-opened, tool and die thrown back onto the depot, the game switched on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/stand.h"
#include "reconnect/stand_squares.h"

namespace zarvik::reconnect {

// Blocks for at least 22 seconds (two 10 s waits for the server, 100 ms per typed character and
// the container waits). The password goes only to the client's window, never to the debug log.
// With "If position is different, exit" ticked and the character elsewhere than "sEdit3", it
// stops after the login: nothing is opened and the game stays as it was.
// A login that leaves the client at its login screen (a wrong password, a server that is down)
// is logged and goes no further: nothing is sent, no box raised; false then, else true.
// A login onto another square than the stand's (someone stood on it) walks back first, for up
// to a minute; still off it, the debug log and the alarm say so, nothing is opened and the set-up
// waits for SetUpOnceBack.
bool Reconnect(game::Stand& stand, const std::string& login, const std::string& password,
               int32_t character_index);

// The set-up after a login: containers re-opened from the square the character stands on, tool
// and die thrown onto the depot, the game switched on.
void SetUpStand(game::Stand& stand, const DepotSide& side);

// While a login's set-up waits for the character to be back on the stand's square: one step
// towards it, and the set-up once it stands there. Whether a set-up was waiting.
bool SetUpOnceBack(game::Stand& stand);

// How much of the client's title is read.
inline constexpr size_t kTitleChars = 254;
// The client's title when no character is logged in: "Tibia", blanks around it ignored.
bool LoggedOut(const std::string& title);

}  // namespace zarvik::reconnect
