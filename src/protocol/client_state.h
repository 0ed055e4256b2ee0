#pragma once
// What a game client knows, kept from the server's messages alone: the squares in view with
// their stacks, the creatures it has been told of, its open containers and its equipment.
// Stack positions count as the server counts them: ground, then the items always on top, then
// the creatures, then the other items, newest first.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/item_types.h"
#include "protocol/server_messages.h"

namespace zarvik::protocol {

struct StackEntry {
  bool is_creature = false;
  uint32_t creature_id = 0;
  WireItem item;
};

struct KnownCreature {
  uint32_t id = 0;
  std::string name;
  uint8_t type = 0;
  Position position;
  bool in_view = false;
  uint8_t health_percent = 100;
  uint8_t direction = 0;
  Outfit outfit;
};

struct OpenContainer {
  WireItem item;
  std::string name;
  uint8_t capacity = 0;
  bool has_parent = false;
  std::vector<WireItem> items;  // slot 0 first
};

class ClientState {
 public:
  explicit ClientState(const ItemTypes& items) : items_(items) {}

  void Apply(const ServerMessage& message);

  uint32_t own_id() const { return own_id_; }
  const KnownCreature* Own() const { return Creature(own_id_); }
  const KnownCreature* Creature(uint32_t id) const;
  const KnownCreature* CreatureNamed(const std::string& name) const;
  const std::map<uint32_t, KnownCreature>& creatures() const { return creatures_; }
  // The stack of a square, bottom first; empty when nothing is known there.
  const std::vector<StackEntry>& Stack(const Position& p) const;
  const std::map<Position, std::vector<StackEntry>>& tiles() const { return tiles_; }
  const std::map<uint8_t, OpenContainer>& containers() const { return containers_; }
  std::optional<WireItem> Equipment(uint8_t slot) const;

 private:
  void SetTile(const TileDescription& tile);
  void ClearWindow(const MapWindow& window);
  void Insert(const Position& p, size_t stackpos, const StackEntry& entry);
  void PlaceCreature(const Position& p, uint32_t id);
  void Remember(const WireCreature& creature, const Position& p);
  void RemoveAt(const Position& p, size_t stackpos);
  void Visit(const MapMsg& m);
  bool BelowCreatures(const StackEntry& e) const;

  const ItemTypes& items_;
  uint32_t own_id_ = 0;
  std::map<Position, std::vector<StackEntry>> tiles_;
  std::map<uint32_t, KnownCreature> creatures_;
  std::map<uint8_t, OpenContainer> containers_;
  std::map<uint8_t, WireItem> equipment_;
};

}  // namespace zarvik::protocol
