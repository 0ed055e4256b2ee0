// The client knows only what the server told it: a change of the world reaches the client's
// memory after the downlink latency, lag spikes hold either direction, and the client state
// follows the server's messages as the client does (battle-list entries, paged containers,
// replaced windows, a disconnection).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/client_state.h"
#include "sim/items.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

using event::ItemView;
using Slot = SimReader::Slot;

constexpr int kCounterWindow = 2;  // the stand's container 2 is the counter field

class Seam : public SimFixture {
 protected:
  std::vector<Slot> Counter() { return reader.ReadContainer(kCounterWindow).slots; }
  void LayCoins(int32_t count) {
    world().TileAt(world().site.Counter()).items.push_back({item::kPlatinumCoin, count, 0});
  }
};

TEST_F(Seam, AContainerChangeReachesTheMemoryOnlyAfterTheDownlinkLatency) {
  sim.faults().downlink_latency_ms = 300;
  ASSERT_TRUE(Counter().empty());
  LayCoins(7);
  EXPECT_TRUE(Counter().empty()) << "the server has not told the client yet";
  clock.Sleep(299);
  EXPECT_TRUE(Counter().empty());
  EXPECT_EQ(world().FieldItems(world().site.Counter()).size(), 1u) << "the server has it all along";
  clock.Sleep(1);
  EXPECT_EQ(Counter(), (std::vector<Slot>{{item::kPlatinumCoin, 7}}));
}

TEST_F(Seam, TheStandsOwnMoveShowsAfterTheWayThereAndTheWayBack) {
  sim.faults().latency_ms = 100;
  sim.faults().downlink_latency_ms = 250;
  LayCoins(7);
  clock.Sleep(250);
  ASSERT_EQ(Counter().size(), 1u);
  // The seven coins from counter slot 0 into container 0.
  EXPECT_EQ(Send(Bytes({0x78, 0xFF, 0xFF, 0x40 + FieldNumber(world().site.Counter()), 0x00, 0x00,
                        0xDB, 0x0B, 0x00, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0x07})),
            MessageOutcome::kPending);
  clock.Sleep(100);
  EXPECT_EQ(sim.messages().back().outcome, MessageOutcome::kApplied) << LastNote();
  EXPECT_TRUE(world().FieldItems(world().site.Counter()).empty());
  EXPECT_EQ(Counter().size(), 1u) << "the client still shows the coins";
  clock.Sleep(250);
  EXPECT_TRUE(Counter().empty());
}

TEST_F(Seam, ALagSpikeHoldsEitherDirectionUntilItEnds) {
  struct Case {
    const char* name;
    bool downlink;
  } cases[] = {{"Downlink", true}, {"Uplink", false}};
  for (const Case& c : cases) {
    model::VirtualClock own_clock;
    SimClient client(own_clock, 7);
    BuildStand(client.world());
    SimReader read(client, client.process(), client.layout());
    const int64_t now = own_clock.MonotonicMs();
    const TimeSpan spike{now, now + 5000};
    (c.downlink ? client.faults().downlink_lag_spikes : client.faults().lag_spikes) = {spike};
    // The character says something: the say goes up and its line comes back down.
    SendAsCaller(client, Bytes({0x96, 0x01, 0x01, 0x00, 'h'}));
    own_clock.Sleep(4999);
    EXPECT_EQ(read.Chat(), "") << c.name;
    own_clock.Sleep(1);
    EXPECT_NE(read.Chat(), "") << c.name;
  }
}

TEST_F(Seam, AKickReachesTheClientAfterTheDownlinkLatency) {
  ASSERT_EQ(reader.ReadContainer(0).name, "Bag");
  sim.faults().downlink_latency_ms = 500;
  sim.Kick();
  EXPECT_FALSE(world().logged_in);
  EXPECT_EQ(sim.Title(), "Tibia - Stand Keeper");
  EXPECT_EQ(reader.ReadContainer(0).name, "Bag");
  clock.Sleep(500);
  EXPECT_EQ(sim.Title(), "Tibia");
  EXPECT_TRUE(sim.client_state().windows().empty());
  EXPECT_TRUE(reader.BattleList().empty());
}

TEST_F(Seam, ClosingAWindowLeavesTheLaterOnesTheSameWindowObjects) {
  // A window opened again is a new object in the client (its stale slots are gone); one that
  // only moved up the list after another closed is not.
  const uint32_t counter_serial = sim.client_state().windows().at(2).serial;
  world().CloseWindow(world().windows().at(1).number);
  ASSERT_EQ(sim.client_state().windows().size(), 2u);
  EXPECT_EQ(sim.client_state().windows().at(1).serial, counter_serial);
}

TEST_F(Seam, ABuiltStandIsANewSessionForTheClient) {
  StandOptions other;
  other.name = "Other Keeper";
  BuildStand(world(), other);
  EXPECT_EQ(sim.Title(), "Tibia - Other Keeper");
  EXPECT_EQ(reader.BattleList().size(), 1u);
  EXPECT_EQ(reader.ReadContainer(0).name, "Bag");
}

// --- the client state, event by event -----------------------------------------------------

ServerEvent Appear(uint32_t id, const std::string& name) {
  return event::AddCreature{id, name, {100, 100, 7}, {}, Direction::kSouth};
}

std::vector<uint32_t> EntryIds(const ClientState& state) {
  std::vector<uint32_t> ids;
  for (const ClientCreature& c : state.battle_list()) ids.push_back(c.id);
  return ids;
}

TEST(ClientStateEvents, ACreatureTakesItsOwnEntryElseAHiddenOnesNeverTheOwnCharacters) {
  ClientState state;
  state.Apply(event::LoginSuccess{1, "Me"}, "12:00");
  for (const ServerEvent& e : {Appear(2, "Ann"), Appear(1, "Me"), Appear(3, "Bob")}) {
    state.Apply(e, "12:00");
  }
  state.Apply(event::RemoveCreature{2, {}}, "12:00");
  EXPECT_EQ(EntryIds(state), (std::vector<uint32_t>{2, 1, 3}));
  EXPECT_FALSE(state.battle_list()[0].visible) << "a creature out of view keeps its entry";
  state.Apply(Appear(4, "Cid"), "12:00");
  EXPECT_EQ(EntryIds(state), (std::vector<uint32_t>{4, 1, 3}));
  state.Apply(event::RemoveCreature{3, {}}, "12:00");
  state.Apply(Appear(3, "Bob"), "12:00");
  EXPECT_EQ(EntryIds(state), (std::vector<uint32_t>{4, 1, 3})) << "its own old entry";
  state.Apply(event::MoveCreature{1, {100, 100, 7}, {101, 100, 7}}, "12:00");
  EXPECT_EQ(state.self().pos.x, 101);
}

TEST(ClientStateEvents, ContainerSlotsFollowTheMessages) {
  ClientState state;
  state.Apply(event::LoginSuccess{1, "Me"}, "12:00");
  const ItemView a{3035, 5}, b{3043, 1}, c{3031, 9}, d{2949, 1};
  event::OpenContainer field;
  field.cid = 5;
  field.capacity = 3;
  field.browse_field = true;
  field.items = {a, b, c};
  state.Apply(field, "12:00");
  const uint32_t serial = state.FindWindow(5)->serial;
  struct Step {
    const char* name;
    ServerEvent event;
    std::vector<ItemView> after;
  } steps[] = {
      {"a full page drops its last item", event::AddContainerItem{5, 0, d}, {d, a, b}},
      {"an update changes one slot", event::UpdateContainerItem{5, 1, {3035, 6}}, {d, {3035, 6}, b}},
      {"a remove brings the page's next item up", event::RemoveContainerItem{5, 0, c},
       {{3035, 6}, b, c}},
      {"a slot past the items changes nothing", event::RemoveContainerItem{5, 7, std::nullopt},
       {{3035, 6}, b, c}},
      {"another container's number changes nothing", event::AddContainerItem{6, 0, d},
       {{3035, 6}, b, c}},
  };
  for (const Step& s : steps) {
    state.Apply(s.event, "12:00");
    EXPECT_EQ(state.FindWindow(5)->items, s.after) << s.name;
  }
  state.Apply(field, "12:00");
  EXPECT_NE(state.FindWindow(5)->serial, serial) << "opened again: a new window object";
  EXPECT_EQ(state.windows().size(), 1u);
}

TEST(ClientStateEvents, OutsideTheGameTheClientHearsNothingAndShowsNoWindow) {
  ClientState state;
  state.Apply(event::LoginSuccess{1, "Me"}, "12:00");
  state.Apply(event::OpenContainer{0, {2853, 1}, "Bag", 20, true, false, {}}, "12:00");
  state.Apply(event::CreatureSay{"Ann", 45, event::kSpeakYell, {}, "hi"}, "12:01");
  EXPECT_EQ(state.chat_line(), "12:01 Ann [45] yells: HI");
  state.Apply(event::Disconnect{"Gameworld is starting up. Please wait."}, "12:02");
  EXPECT_EQ(state.Title(), "Tibia");
  EXPECT_TRUE(state.windows().empty());
  EXPECT_TRUE(state.battle_list().empty());
  EXPECT_EQ(state.disconnect_message(), "Gameworld is starting up. Please wait.");
  state.Apply(event::CreatureSay{"Ann", 45, event::kSpeakSay, {}, "h"}, "12:03");
  EXPECT_EQ(state.chat_line(), "12:01 Ann [45] yells: HI");
}

}  // namespace
}  // namespace zarvik::sim::testing
