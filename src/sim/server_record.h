#pragma once
// What the simulated server recorded that leaves no trace in client memory.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/world.h"

namespace zarvik::sim {

struct ServerRecord {
  int32_t outfit_requests = 0;
  std::vector<Outfit> outfits_set;  // every set-outfit message as received
  int32_t teleport_effects = 0;
  int32_t party_hat_uses = 0;
  int32_t tool_uses = 0;
  std::vector<int32_t> used_items;  // ids of used items that have no effect of their own
  std::vector<int32_t> die_faces;     // every face the own character rolled
  std::vector<int32_t> player_rolls;  // every face another player rolled
  int32_t pushes = 0;                 // times another player pushed the own character
  std::vector<Direction> turns;     // every turn of the own character
  int32_t steps = 0;                // squares the own character walked
  int32_t logins = 0;
  int32_t kicks = 0;
  int32_t idle_kicks = 0;   // of them, the idle kick's
  int32_t save_kicks = 0;   // ... and the server save's
  int32_t disconnects = 0;  // connections the server closed (flooding, a message cut short)
  std::vector<std::string> privileges_enabled;
};

}  // namespace zarvik::sim
