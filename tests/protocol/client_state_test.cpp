// A whole recorded connection replayed through the parser into the client's state: what the
// client knows at the end is what happened in the session.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"
#include "protocol/client_state.h"
#include "protocol/game_parser.h"

namespace zarvik::protocol {
namespace {

const testing::RecordedSession& Session() {
  static const testing::RecordedSession session = testing::LoadSession();
  return session;
}

// Replays `who`'s packets; `until` stops before the packet that holds a message of that opcode
// for the `nth` time (0: to the end).
ClientState Replay(const std::string& who, uint8_t until = 0, int nth = 1) {
  ClientState state(Session().items);
  GameParser parser(Session().items);
  int seen = 0;
  for (const auto& [owner, packet] : Session().packets) {
    if (owner != who) continue;
    const ParseResult r = parser.Parse(packet);
    EXPECT_TRUE(r.ok()) << r.Describe();
    for (size_t i = 0; i < r.messages.size(); ++i) {
      if (until != 0 && packet[r.starts[i]] == until && ++seen == nth) return state;
      state.Apply(r.messages[i]);
    }
  }
  return state;
}

int CountCoins(const std::vector<StackEntry>& stack) {
  return static_cast<int>(std::count_if(stack.begin(), stack.end(), [](const StackEntry& e) {
    return !e.is_creature && (e.item.client_id == 3035 || e.item.client_id == 3043);
  }));
}

TEST(ClientState, TheStandSeesTheBoothAndItsVisitor) {
  ASSERT_FALSE(Session().packets.empty());
  const ClientState state = Replay("stand", 0x14);  // up to the stand's own logout, if any
  const KnownCreature* me = state.Own();
  ASSERT_TRUE(me);
  EXPECT_EQ(me->name, "Stand Keeper");
  EXPECT_EQ(me->position, (Position{394, 207, 7}));
  EXPECT_EQ(me->direction, 3) << "it turned west";
  EXPECT_EQ(me->outfit.look_type, 128);
  // Ann came, walked to the spot and back, and logged out: known, out of view.
  const KnownCreature* ann = state.CreatureNamed("Ann");
  ASSERT_TRUE(ann);
  EXPECT_FALSE(ann->in_view);
  EXPECT_EQ(CountCoins(state.Stack({393, 208, 7})), 0) << "her coin was looted";
  // Container up from the bag in the backpack slot: the server shows the stand's own square as
  // a browse field in its place.
  ASSERT_TRUE(state.containers().count(0));
  EXPECT_EQ(state.containers().at(0).name, "Browse Field");
  // The die and the lyre still on the depot square.
  const auto& depot = state.Stack({394, 208, 7});
  EXPECT_TRUE(std::any_of(depot.begin(), depot.end(), [](const StackEntry& e) { return e.item.client_id == 5792; }));
}

TEST(ClientState, TheCoinGoesFromTheCounterIntoTheBag) {
  // Before the browse field (container 14 for the counter's square) loses it, the coin lies on
  // top of the counter's pile.
  const ClientState before = Replay("stand", 0x72);
  const auto& counter = before.Stack({393, 208, 7});
  ASSERT_EQ(CountCoins(counter), 1);
  EXPECT_EQ(counter.back().item, (WireItem{3035, 1}));
  ASSERT_TRUE(before.containers().count(14));
  EXPECT_EQ(before.containers().at(14).name, "Browse Field");
  // Before the container up replaces it, the bag holds it.
  const ClientState after = Replay("stand", 0x6E, 3);
  ASSERT_TRUE(after.containers().count(0));
  const OpenContainer& bag = after.containers().at(0);
  EXPECT_EQ(bag.name, "bag");
  EXPECT_EQ(bag.items.at(0), (WireItem{3035, 1})) << "added at slot 0";
  EXPECT_EQ(CountCoins(after.Stack({393, 208, 7})), 0);
  const ClientState& state = before;
  const KnownCreature* ann = state.CreatureNamed("Ann");
  ASSERT_TRUE(ann);
  EXPECT_TRUE(ann->in_view);
  EXPECT_EQ(ann->position, (Position{392, 207, 7})) << "on the betting spot";
}

TEST(ClientState, APlayerFollowsHerOwnSteps) {
  // Ann's own connection: her position moves with the rows of the map she is sent.
  const ClientState state = Replay("ann", 0x14);
  const KnownCreature* me = state.Own();
  ASSERT_TRUE(me);
  EXPECT_EQ(me->name, "Ann");
  EXPECT_EQ(me->position, (Position{392, 204, 7})) << "back where she logged in";
  // Her wallet: the backpack she opened, one platinum coin lighter.
  const auto pack = std::find_if(state.containers().begin(), state.containers().end(),
                                 [](const auto& c) { return c.second.name == "backpack"; });
  ASSERT_NE(pack, state.containers().end());
  EXPECT_EQ(pack->second.items.at(0), (WireItem{3035, 99}));
}

}  // namespace
}  // namespace zarvik::protocol
