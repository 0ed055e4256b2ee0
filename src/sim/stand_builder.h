#pragma once
// Builds the stand as the help window describes it: the own character beside a depot, container
// 0 its bag with crystal coins and the brown backpack of platinum coins, and the two browse
// fields, the depot field (locker in slot 0, then the die and the tool) and the counter field
// (the square between the two depots, where players lay their stakes).
//
// South side (the default), with the character at (x, y, z):
//   betting spot (x-2, y)      the character (x, y)
//   next depot   (x-2, y+1)    counter (x-1, y+1)      depot (x, y+1)
// The North side uses the row y-1 instead (lockers 3499 there).
#include <cstdint>
#include <string>

#include "sim/world.h"

namespace zarvik::sim {

enum class MainContainer {
  kBag,         // a "Bag" carried in the backpack slot
  kDepotChest,  // the depot chest 3502 inside the locker, as a login re-opens it
};

struct StandOptions {
  std::string name = "Stand Keeper";
  int32_t level = 120;
  Position self{32000, 31000, 7};
  bool north = false;
  int32_t look_type = 128;  // the outfit worn, owned without addons
  int32_t capacity_oz = 1520;
  MainContainer main = MainContainer::kBag;
  int32_t main_capacity = 20;
  // Crystal coins in container 0 (stacks of up to 100, slot 0 first) and the slot of the brown
  // backpack among them (at least 1; it goes after the coin stacks when there are fewer).
  int32_t crystal = 50;
  int32_t backpack_slot = 1;
  // Platinum coins inside the brown backpack, in stacks of up to 100.
  int32_t platinum = 500;
  // Loose platinum coins in container 0 (after the backpack).
  int32_t loose_platinum = 0;
  int32_t die_face = 1;  // 1 to 6; 0 leaves the die out
  int32_t tool_id = 2949;
  bool die_before_tool = true;    // depot field slot 1 the die, slot 2 the tool
  bool depot_field_first = true;  // window 1 the depot field, window 2 the counter field
  bool open_windows = true;       // false: logged in, nothing open yet
  bool wear_party_hat = false;
  // Money left in the depot besides the main container (when main is the bag, the depot chest
  // holds this much in crystal coins).
  int32_t depot_crystal = 0;
};

// Replaces the world's contents with the stand. The world's site, self, login position, tiles,
// containers and windows are all set; the chat line is left empty.
void BuildStand(World& world, const StandOptions& options = {});

// The browse-field container number of a square, as the server numbers it.
int32_t FieldNumber(Position pos);

}  // namespace zarvik::sim
