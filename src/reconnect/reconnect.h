#pragma once
// Logging the character in again through the client's login screen, and setting the stand up
// afterwards: containers re-opened, tool and die thrown back onto the depot, the game switched on.
#include <cstdint>
#include <string>

#include "game/stand.h"

namespace zarvik::reconnect {

// Blocks for at least 22 seconds (two 10 s waits for the server, 100 ms per typed character and
// the container waits). The password goes only to the client's window, never to the debug log.
// With "If position is different, exit" ticked and the character elsewhere than "sEdit3", it
// stops after the login: nothing is opened and the game stays as it was.
void Reconnect(game::Stand& stand, const std::string& login, const std::string& password,
               int32_t character_index);

}  // namespace zarvik::reconnect
