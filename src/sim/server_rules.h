#pragma once
// Rules the simulated server shares between its message handlers: finding the item a message
// names, reach, and putting items into containers and onto tiles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/byte_reader.h"
#include "sim/world.h"

namespace zarvik::sim {

// Where an item lies: one element of a list of items, plus what that list belongs to.
struct ItemPlace {
  std::vector<Item>* list = nullptr;
  size_t index = 0;
  ContainerId container = 0;     // the container whose list it is; 0 for a tile
  std::optional<Position> tile;  // set when the list is a tile's
  bool fixed = false;            // a locker: it never moves
  Item& item() const { return (*list)[index]; }
};

// The item in a container window's slot, checked against the id the message names. On failure
// `why` says what was wrong.
std::optional<ItemPlace> SlotItem(World& world, const WirePosition& pos, uint16_t item_id,
                                  std::string& why);
// The item of that id on the square.
std::optional<ItemPlace> TileItem(World& world, Position pos, uint16_t item_id, std::string& why);

// Whether the own character can reach the square with its hands (next to it, same floor).
bool InReach(const World& world, Position pos);
// Whether the own character can throw onto the square (in view, same floor).
bool InThrowRange(const World& world, Position pos);

// Items that enter a container go to slot 0; false when it is full.
bool HasRoom(const World& world, ContainerId container);

std::string Describe(const Item& item);
std::string PositionText(Position pos);

}  // namespace zarvik::sim
