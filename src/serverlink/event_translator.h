#pragma once
// The real server's messages as the simulated client's events. The server names a thing on a
// square by its stack position among everything there (ground, items on top, creatures, the
// other items newest first); the client's events count the square's items only, top first. So
// the translator keeps each square in view as the server stacks it, and the creatures it knows
// by id (a creature seen before comes by id alone).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/item_types.h"
#include "protocol/server_messages.h"
#include "sim/server_events.h"

namespace zarvik::serverlink {

class EventTranslator {
 public:
  explicit EventTranslator(const protocol::ItemTypes& items) : items_(items) {}

  // A new session: `character` is the name chosen on the character list.
  void Reset(std::string character);
  // The events a message makes; none for the messages the client's memory does not show.
  std::vector<sim::ServerEvent> Translate(const protocol::ServerMessage& message);

 private:
  struct Entry {
    bool creature = false;
    uint32_t creature_id = 0;
    protocol::WireItem item;
  };
  using Stack = std::vector<Entry>;  // as the server stacks it: stack position = index

  void On(const protocol::SelfAppearMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::MapMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::UpdateTileMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::AddThingMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::UpdateItemMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::CreatureTurnMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::RemoveThingMsg& m, std::vector<sim::ServerEvent>& out);
  void On(const protocol::MoveCreatureMsg& m, std::vector<sim::ServerEvent>& out);

  // The square's items before the stack position (the client's index of the item there).
  int32_t ItemIndex(const Stack& stack, size_t stack_position) const;
  bool IsGround(const protocol::WireItem& item) const;
  sim::event::ItemView View(const protocol::WireItem& item) const;
  // Forgets a square, telling the client its items are gone.
  void ClearSquare(const protocol::Position& pos, std::vector<sim::ServerEvent>& out);
  void AddThing(const protocol::Position& pos, size_t stack_position, const protocol::Thing& thing,
                std::vector<sim::ServerEvent>& out);
  void TellCreature(const protocol::WireCreature& c, const protocol::Position& pos,
                    std::vector<sim::ServerEvent>& out);

  const protocol::ItemTypes& items_;
  std::string character_;
  std::map<protocol::Position, Stack> squares_;
  struct Known {
    std::string name;
    sim::Outfit outfit;
  };
  std::map<uint32_t, Known> creatures_;
};

}  // namespace zarvik::serverlink
