#pragma once
// Logging the character in again through the client's login screen, and setting the stand up
// afterwards: containers re-opened, tool and die thrown back onto the depot, the game switched on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/stand.h"

namespace zarvik::reconnect {

// Blocks for at least 22 seconds (two 10 s waits for the server, 100 ms per typed character and
// the container waits). The password goes only to the client's window, never to the debug log.
// With "If position is different, exit" ticked and the character elsewhere than "sEdit3", it
// stops after the login: nothing is opened and the game stays as it was.
// A login that leaves the client at its login screen (a wrong password, a server that is down)
// is logged and goes no further: nothing is sent, no box raised; false then, else true.
bool Reconnect(game::Stand& stand, const std::string& login, const std::string& password,
               int32_t character_index);

// How much of the client's title is read.
inline constexpr size_t kTitleChars = 254;
// The client's title when no character is logged in: "Tibia", blanks around it ignored.
bool LoggedOut(const std::string& title);

}  // namespace zarvik::reconnect
