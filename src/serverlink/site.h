#pragma once
// Where the real server's booth is, and how to reach the server.
#include <cstdint>
#include <string>

#include "protocol/wire.h"

namespace zarvik::serverlink {

struct ServerAddress {
  std::string host = "127.0.0.1";
  uint16_t login_port = 7171;
};

struct Site {
  protocol::Position spot{392, 207, 7};     // the betting spot
  protocol::Position counter{393, 208, 7};  // where stakes are laid and payouts dropped
  protocol::Position depot{394, 208, 7};    // the die and the tool
  int32_t hall_row = 204;                   // where players come from and go back to
  std::string stand_name = "Stand Keeper";
};

}  // namespace zarvik::serverlink
