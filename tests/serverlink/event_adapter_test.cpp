// The recorded session on the real server replayed through the event adapter into the simulated
// client's state: what the client knows of every square is what the protocol client saw there.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "fixture.h"
#include "protocol/game_parser.h"
#include "serverlink/event_adapter.h"
#include "sim/client_state.h"

namespace zarvik::serverlink {
namespace {

using ItemList = std::vector<sim::event::ItemView>;

// A square's items as the client's events count them: no ground, no creatures, top first.
ItemList ItemsOf(const std::vector<protocol::StackEntry>& stack, const protocol::ItemTypes& types) {
  ItemList items;
  for (const protocol::StackEntry& e : stack) {
    if (e.is_creature) continue;
    const protocol::ItemType* type = types.ByClientId(e.item.client_id);
    if (type && type->ground) continue;
    items.push_back({e.item.client_id, type && type->stackable ? e.item.count : 1});
  }
  return items;
}

std::string Describe(const ItemList& items) {
  std::ostringstream out;
  for (const auto& i : items) out << i.id << "x" << i.count << " ";
  return out.str();
}

// Every square either side knows of, whose items differ; empty when they agree.
std::string Differences(const EventAdapter& adapter, const sim::ClientState& client,
                        const protocol::ItemTypes& types) {
  std::set<sim::Position> squares;
  for (const auto& [p, stack] : adapter.state().tiles()) squares.insert({p.x, p.y, p.z});
  for (const auto& [p, items] : client.tiles()) squares.insert(p);
  std::ostringstream out;
  for (const sim::Position& p : squares) {
    const protocol::Position wire{static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y),
                                  static_cast<uint8_t>(p.z)};
    const ItemList seen = ItemsOf(adapter.state().Stack(wire), types);
    const auto told = client.tiles().find(p);
    const ItemList known = told == client.tiles().end() ? ItemList{} : told->second;
    if (seen != known) {
      out << "(" << p.x << "," << p.y << "," << p.z << ") server: " << Describe(seen)
          << "client: " << Describe(known) << "\n";
    }
  }
  return out.str();
}

TEST(EventAdapter, TheClientsSquaresAreWhatTheServerShowed) {
  const protocol::testing::RecordedSession session = protocol::testing::LoadSession();
  for (const std::string who : {"stand", "ann"}) {
    SCOPED_TRACE(who);
    EventAdapter adapter(session.items);
    protocol::GameParser parser(session.items);
    sim::ClientState client;
    int message = 0;
    for (const auto& [owner, packet] : session.packets) {
      if (owner != who) continue;
      const protocol::ParseResult r = parser.Parse(packet);
      ASSERT_TRUE(r.ok()) << r.Describe();
      for (size_t i = 0; i < r.messages.size(); ++i) {
        for (const sim::ServerEvent& e : adapter.Adapt(r.messages[i])) client.Apply(e, "12:00");
        ++message;
        if (!client.logged_in()) continue;
        const std::string differences = Differences(adapter, client, session.items);
        ASSERT_TRUE(differences.empty()) << "after message " << message << " (0x" << std::hex
                                         << int(packet[r.starts[i]]) << "):\n" << differences;
      }
    }
    EXPECT_GT(message, 0);
  }
}

}  // namespace
}  // namespace zarvik::serverlink
