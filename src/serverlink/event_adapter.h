#pragma once
// Turns the server's parsed messages into the simulated client's server events. It keeps the
// client's own view of the squares (protocol::ClientState) to name what a stack position holds:
// the creature a move or removal is about, and an item's place counted as the events count it
// (the square's items only, top first: ground and creatures left out). A map message or a
// square's new description tells the client the items of every square it changes, so the
// client knows a square's items from the moment it comes into view.
#include <string>
#include <vector>

#include "protocol/client_state.h"
#include "protocol/server_messages.h"
#include "sim/server_events.h"

namespace zarvik::serverlink {

class EventAdapter {
 public:
  explicit EventAdapter(const protocol::ItemTypes& items) : items_(items), state_(items) {}

  // The events one message makes, in order; the state is updated after.
  std::vector<sim::ServerEvent> Adapt(const protocol::ServerMessage& message);
  // The name the client chose on its character list, for the login's event.
  void set_character(std::string name) { character_ = std::move(name); }
  const protocol::ClientState& state() const { return state_; }

 private:
  sim::event::ItemView View(const protocol::WireItem& item) const;
  // A stack's items (StackEntry or Thing) as the events count them.
  template <class Entry>
  std::vector<sim::event::ItemView> ItemsOf(const std::vector<Entry>& stack) const;
  void TellSquare(const protocol::Position& p, const std::vector<sim::event::ItemView>& was,
                  const std::vector<sim::event::ItemView>& now, std::vector<sim::ServerEvent>& out) const;
  void TellSquares(const protocol::ClientState& before, const protocol::ClientState& after,
                   std::vector<sim::ServerEvent>& out) const;
  uint8_t ItemIndex(const protocol::Position& p, size_t stackpos) const;
  void CreaturesOf(const protocol::TileDescription& tile, std::vector<sim::ServerEvent>& out) const;
  sim::event::AddCreature Added(const protocol::WireCreature& c, const protocol::Position& p) const;

  const protocol::ItemTypes& items_;
  protocol::ClientState state_;
  std::string character_;
};

}  // namespace zarvik::serverlink
