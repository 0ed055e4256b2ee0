#pragma once
// What the readers of server messages share: the bytes, the item types that say how long an
// item is on the wire, and the first reason a message did not read.
#include <string>

#include "protocol/item_types.h"
#include "protocol/server_messages.h"
#include "protocol/wire.h"

namespace zarvik::protocol::detail {

struct ParseContext {
  WireReader& r;
  const ItemTypes& items;
  std::string error;

  bool ok() const { return r.ok() && error.empty(); }
  void Fail(const std::string& why) {
    if (error.empty()) error = why;
  }
};

WireItem ReadItem(ParseContext& c);
// The rest of an item whose client id is already read.
WireItem ReadItemAfterId(ParseContext& c, uint16_t client_id);
Outfit ReadOutfit(ParseContext& c);
// A thing in a tile or added to one: a creature (0x61, 0x62) or an item.
Thing ReadThing(ParseContext& c);
// One square of a map description; returns how many squares after it are empty.
int ReadTile(ParseContext& c, TileDescription& tile);
// The squares of `window`, skipping empty ones as the stream says.
void ReadWindow(ParseContext& c, const MapWindow& window, std::vector<TileDescription>& tiles);

}  // namespace zarvik::protocol::detail
