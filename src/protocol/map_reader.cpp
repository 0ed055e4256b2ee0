// Things, tiles and map windows as the server describes them.
#include "protocol/parse_context.h"

namespace zarvik::protocol::detail {
namespace {

constexpr uint16_t kUnknownCreature = 0x61, kKnownCreature = 0x62;
constexpr uint16_t kTileEnd = 0xFF00;  // at or above: end of a square, low byte the empty ones
constexpr size_t kMostThingsInTile = 10;

void ReadCreatureBody(ParseContext& c, WireCreature& w) {
  WireReader& r = c.r;
  w.health_percent = r.U8();
  w.direction = r.U8();
  w.outfit = ReadOutfit(c);
  w.light_level = r.U8();
  w.light_color = r.U8();
  w.speed = r.U16();
  w.skull = r.U8();
  w.shield = r.U8();
  if (!w.known) w.guild_emblem = r.U8();
  w.creature_type = r.U8();
  w.speech_bubble = r.U8();
  w.mark = r.U8();
  w.helpers = r.U16();
  w.unpassable = r.U8() != 0;
}

}  // namespace

WireItem ReadItemAfterId(ParseContext& c, uint16_t client_id) {
  WireItem item{client_id, 0};
  const ItemType* type = c.items.ByClientId(client_id);
  if (!type) {
    c.Fail("unknown item " + std::to_string(client_id));
    return item;
  }
  c.r.U8();  // the mark, always unmarked from this server
  if (type->stackable || type->fluid) item.count = c.r.U8();
  if (type->animated) c.r.U8();
  return item;
}

WireItem ReadItem(ParseContext& c) { return ReadItemAfterId(c, c.r.U16()); }

Outfit ReadOutfit(ParseContext& c) {
  Outfit o;
  o.look_type = c.r.U16();
  if (o.look_type != 0) {
    o.head = c.r.U8();
    o.body = c.r.U8();
    o.legs = c.r.U8();
    o.feet = c.r.U8();
    o.addons = c.r.U8();
  } else {
    o.look_item = c.r.U16();
  }
  o.mount = c.r.U16();
  return o;
}

Thing ReadThing(ParseContext& c) {
  Thing t;
  const uint16_t id = c.r.U16();
  if (id == kUnknownCreature || id == kKnownCreature) {
    t.is_creature = true;
    WireCreature& w = t.creature;
    w.known = id == kKnownCreature;
    if (w.known) {
      w.id = c.r.U32();
    } else {
      w.remove_id = c.r.U32();
      w.id = c.r.U32();
      w.type = c.r.U8();
      w.name = c.r.String();
    }
    ReadCreatureBody(c, w);
    return t;
  }
  t.item = ReadItemAfterId(c, id);
  return t;
}

int ReadTile(ParseContext& c, TileDescription& tile) {
  if (c.r.PeekU16() >= kTileEnd) return c.r.U16() & 0xFF;
  c.r.U16();  // environmental effects
  while (c.ok()) {
    if (c.r.PeekU16() >= kTileEnd) return c.r.U16() & 0xFF;
    if (tile.things.size() == kMostThingsInTile) {
      c.Fail("more than ten things on a square");
      break;
    }
    tile.things.push_back(ReadThing(c));
  }
  return 0;
}

void ReadWindow(ParseContext& c, const MapWindow& window, std::vector<TileDescription>& tiles) {
  int skip = 0;
  for (const auto& [z, offset] : window.floors) {
    for (int nx = 0; nx < window.width; ++nx) {
      for (int ny = 0; ny < window.height; ++ny) {
        if (!c.ok()) return;
        if (skip > 0) {
          --skip;
          continue;
        }
        TileDescription tile;
        tile.position = {static_cast<uint16_t>(window.x + nx + offset),
                         static_cast<uint16_t>(window.y + ny + offset), z};
        skip = ReadTile(c, tile);
        if (!tile.things.empty()) tiles.push_back(std::move(tile));
      }
    }
  }
  if (skip > 0) c.Fail("map description skips past its squares");
}

}  // namespace zarvik::protocol::detail
