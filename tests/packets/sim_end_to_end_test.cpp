// Every message sent to the simulated client, each found again in the client's memory through
// the readers the stand uses.
#include <gtest/gtest.h>

#include "client/addresses.h"
#include "client/attach.h"
#include "client/battle_list.h"
#include "client/client_fixture.h"
#include "client/clients.h"
#include "client/containers.h"
#include "packets/packets.h"
#include "sim/layout.h"
#include "sim/sim_client.h"
#include "sim/sim_desktop.h"
#include "sim/stand_builder.h"

namespace zarvik::packets {
namespace {

using client::kBrownBackpack;
using client::kCrystalCoin;
using client::kDieBase;
using client::kPlatinumCoin;

// The stand's side: the reader, the sender and the main window, over some client OS.
struct Rig {
  Rig(platform::ClientOs& os, platform::PacketLibrary& library, platform::Clock& clock)
      : log(clock),
        mem(os, addresses, state, log),
        out(mem, library, main, clock, rng),
        clock(clock) {}

  model::DebugLog log;
  model::MainState state;
  client::Addresses addresses;
  client::TMemory mem;
  model::Form main{model::Window::Main};
  test::RecordingUi ui;
  Rng rng;
  Packets out;
  platform::Clock& clock;

  void Attach(platform::WindowHandle window) {
    client::ChooseClient({mem, main, ui, clock, rng}, window);
  }
  std::string LastChatLine() {
    const int32_t p1 = mem.MemReadInteger(addresses.lastmsg);
    const int32_t p2 = mem.MemReadInteger(p1 + 20);
    return mem.MemReadString(mem.MemReadInteger(p2 + 72));
  }
  // The slot of container 0 holding the item, or -1.
  int32_t SlotInMainBp(int32_t item_id) {
    const client::ContainerView c = client::ReadContainer(mem, 0);
    for (int32_t k = 0; k < client::LiveSlots(c); ++k) {
      if (client::SlotItemId(mem, c, k) == item_id) return k;
    }
    return -1;
  }
  int32_t DepotIndex() { return client::IsDepotField(mem, client::ReadContainer(mem, 1)) ? 1 : 2; }
  int32_t CounterIndex() { return 3 - DepotIndex(); }
};

class SimEndToEnd : public ::testing::Test {
 protected:
  model::VirtualClock clock;
  sim::SimClient sim{clock, 7};
  Rig rig{sim, sim, clock};
  client::TMemory& mem = rig.mem;
  model::MainState& state = rig.state;
  model::Form& main = rig.main;
  test::RecordingUi& ui = rig.ui;
  Packets& out = rig.out;

  sim::StandOptions stand;
  sim::StandSite site;

  void Attach() {
    sim::BuildStand(sim.world(), stand);
    site = sim.world().site;
    rig.Attach(sim.window());
  }
  // Lets the server deal with what was sent.
  void Settle() { clock.Sleep(500); }
  std::string LastChatLine() { return rig.LastChatLine(); }
  int32_t SlotInMainBp(int32_t item_id) { return rig.SlotInMainBp(item_id); }
  int32_t DepotIndex() { return rig.DepotIndex(); }
  int32_t CounterIndex() { return rig.CounterIndex(); }
};

TEST_F(SimEndToEnd, AttachFindsTheOwnCharacter) {
  Attach();
  EXPECT_EQ(mem.ModuleBase, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(client::CreatureName(mem, state.SelfIndex), stand.name);
  EXPECT_EQ(main.Text("Label3"), "Player: " + stand.name);
  EXPECT_EQ(client::CreatureX(mem, state.SelfIndex), stand.self.x);
  EXPECT_EQ(client::FindCreatureAt(mem, stand.self.x, stand.self.y, stand.self.z), state.SelfIndex);
  EXPECT_EQ(sim.OpenHandleCount(), 0);
}

TEST_F(SimEndToEnd, ReadersSeeTheStandAsBuilt) {
  Attach();
  EXPECT_EQ(client::CountInMainBp(mem, kCrystalCoin), stand.crystal);
  EXPECT_EQ(client::CountInMainBp(mem, kBrownBackpack), 0);
  EXPECT_EQ(client::FindDiceFace(mem, kDieBase + stand.die_face), 0);
  EXPECT_EQ(client::CountInFields(mem, stand.tool_id), 0);
  EXPECT_EQ(client::CountOnCounter(mem, kPlatinumCoin), -1);
  EXPECT_EQ(client::ContainerNumber(mem, 0), 0);
  EXPECT_EQ(client::ContainerNumber(mem, DepotIndex()), sim::FieldNumber(site.Depot()));
  EXPECT_EQ(client::ContainerName(mem, DepotIndex()), "Browse Field");
}

TEST_F(SimEndToEnd, SayAndYellBecomeTheLastChatLine) {
  Attach();
  out.SendSay("hi");
  Settle();
  EXPECT_NE(LastChatLine().find(stand.name + " [" + std::to_string(stand.level) + "]: hi"),
            std::string::npos)
      << LastChatLine();
  out.SendYell("HELLO");
  Settle();
  EXPECT_NE(LastChatLine().find(": HELLO"), std::string::npos) << LastChatLine();
}

// A message the library could not hand to the attached client (here: a table whose send routine
// is not the client's) is not silently counted as sent: the debug log says so.
TEST_F(SimEndToEnd, AMessageNotHandedOverSaysSo) {
  Attach();
  rig.addresses.SENDOUTGOINGPACKET += 4;
  out.SendSay("hi");
  int failed = 0;
  for (const std::string& line : rig.log.Lines()) {
    failed += line.ends_with(": SEND FAILED: message 0x96 of 6 bytes not handed to the client");
  }
  EXPECT_EQ(failed, 1);
}

TEST_F(SimEndToEnd, DropOnTheCounterAndLootBack) {
  Attach();
  const int32_t slot = SlotInMainBp(kCrystalCoin);
  ASSERT_GE(slot, 0);
  const sim::Position counter = site.Counter();
  out.SendDropItem(0, kCrystalCoin, slot, 10, counter.x, counter.y, counter.z);
  Settle();
  EXPECT_EQ(client::CountOnCounter(mem, kCrystalCoin), 10);
  EXPECT_EQ(client::CountInMainBp(mem, kCrystalCoin), stand.crystal - 10);

  const int32_t number = client::ContainerNumber(mem, CounterIndex());
  out.SendMoveToContainer(number, kCrystalCoin, 0, 10, slot);
  Settle();
  EXPECT_EQ(client::CountOnCounter(mem, kCrystalCoin), -1);
  EXPECT_EQ(client::CountInMainBp(mem, kCrystalCoin), stand.crystal);
}

TEST_F(SimEndToEnd, UsingTheDieRollsIt) {
  Attach();
  const int32_t depot = DepotIndex();
  const int32_t number = client::ContainerNumber(mem, depot);
  for (int roll = 0; roll < 5; ++roll) {
    const client::ContainerView field = client::ReadContainer(mem, depot);
    const int32_t die = client::SlotItemId(mem, field, 1);
    ASSERT_GE(die, kDieBase + 1);
    ASSERT_LE(die, kDieBase + 6);
    out.SendUseItem(number, die, 1);
    Settle();
    int found = 0;
    for (int face = 1; face <= 6; ++face) found += client::FindDiceFace(mem, kDieBase + face) == 0;
    EXPECT_EQ(found, 1);
  }
}

TEST_F(SimEndToEnd, PlatinumBackpackOpensInPlaceOfTheBagAndGoesBackUp) {
  Attach();
  const int32_t slot = SlotInMainBp(kBrownBackpack);
  ASSERT_GE(slot, 1);
  out.SendUseItem(0, kBrownBackpack, slot);
  Settle();
  EXPECT_EQ(client::CountInMainBp(mem, kPlatinumCoin), stand.platinum);
  EXPECT_EQ(client::CountInMainBp(mem, kCrystalCoin), -1);
  out.SendContainerUp();
  Settle();
  EXPECT_EQ(client::CountInMainBp(mem, kCrystalCoin), stand.crystal);
}

TEST_F(SimEndToEnd, BrowseFieldOpensTheSquare) {
  stand.open_windows = false;
  Attach();
  const sim::Position depot = site.Depot();
  out.SendBrowseField(depot.x, depot.y, depot.z);
  Settle();
  bool seen = false;
  for (int32_t i = 0; i < 4 && !seen; ++i) {
    seen = client::ContainerNumber(mem, i) == sim::FieldNumber(depot) &&
           client::IsDepotField(mem, client::ReadContainer(mem, i));
  }
  EXPECT_TRUE(seen);
}

TEST_F(SimEndToEnd, OutfitShowsInTheOwnEntry) {
  Attach();
  main.SetChecked("CheckBox24", true);
  const int32_t look =
      mem.MemReadInteger(client::EntryAddress(mem, state.SelfIndex) + client::kEntryOutfit);
  EXPECT_EQ(look, stand.look_type);
  out.SendSetOutfit(look, 0);
  Settle();
  EXPECT_EQ(sim.record().outfit_requests, 1);
  ASSERT_EQ(sim.record().outfits_set.size(), 1u);
  const sim::Outfit set = sim.record().outfits_set[0];
  EXPECT_EQ(set.look_type, look);
  EXPECT_EQ(set.head, set.feet);
  EXPECT_EQ(set.addons, 0);
  EXPECT_LT(set.head, 114);
  EXPECT_EQ(main.Text("Label25"), "2");
}

TEST_F(SimEndToEnd, MessagesWithoutAMemoryEffectReachTheServer) {
  Attach();
  out.SendTeleportEffect();
  out.SendUseInventoryItem();
  const sim::Position spot = site.Spot();
  out.SendUseMapItem(spot.x, spot.y, spot.z, 3499);
  Settle();
  EXPECT_EQ(sim.record().teleport_effects, 1);
  ASSERT_EQ(sim.messages().size(), 3u);
  for (const sim::ReceivedMessage& m : sim.messages()) {
    EXPECT_NE(m.outcome, sim::MessageOutcome::kMalformed) << m.note;
  }
  EXPECT_EQ(main.Text("Label25"), "3");
  EXPECT_EQ(sim.OpenHandleCount(), 0);
}

TEST(SimRelocated, AClientAwayFromItsBaseIsWarnedAboutAndStillServed) {
  model::VirtualClock clock;
  sim::ClientOptions options;
  options.module_base = 0x1400000;
  sim::SimClient sim(clock, 7, {}, options);
  sim::BuildStand(sim.world());
  Rig rig(sim, sim, clock);
  rig.Attach(sim.window());
  EXPECT_EQ(rig.mem.ModuleBase, 0x1000000);
  EXPECT_EQ(rig.ui.messages,
            std::vector<std::string>{"ASRL is enabled! See forum for Windows 7+ tutorial!"});
  EXPECT_EQ(client::CreatureName(rig.mem, rig.state.SelfIndex), "Stand Keeper");
  EXPECT_EQ(client::CountInMainBp(rig.mem, kCrystalCoin), 50);
  // The library gets the table's addresses as they are, and the client accepts them.
  rig.out.SendSay("hi");
  clock.Sleep(500);
  ASSERT_EQ(sim.messages().size(), 1u);
  EXPECT_EQ(sim.messages()[0].outcome, sim::MessageOutcome::kApplied) << sim.messages()[0].note;
  EXPECT_NE(rig.LastChatLine().find(": hi"), std::string::npos);
}

TEST(SimTwoClients, TheSecondClientListedIsTheOneAttachedAndServed) {
  model::VirtualClock clock;
  sim::SimClient first(clock, 1);
  sim::ClientOptions options;
  options.window = 0x5A0B2C;
  options.process = 5555;
  sim::SimClient second(clock, 2, {}, options);
  sim::BuildStand(first.world(), {.name = "First Keeper"});
  sim::BuildStand(second.world(), {.name = "Second Keeper"});
  sim::SimDesktop desktop;
  desktop.Add(first);
  desktop.Add(second);

  Rig rig(desktop, desktop, clock);
  client::Tfklienty list(desktop, rig.main);
  list.Fill();
  ASSERT_EQ(list.listClients().size(), 2u);
  EXPECT_EQ(list.listClients()[1].substr(0, 10), "$005A0B2C ");
  list.Select(1);
  list.listClientsClick([&](uint32_t window) { rig.Attach(window); });
  EXPECT_EQ(rig.main.Text("Label3"), "Player: Second Keeper");

  rig.out.SendSay("hello");
  clock.Sleep(500);
  EXPECT_TRUE(first.messages().empty());
  ASSERT_EQ(second.messages().size(), 1u);
  EXPECT_NE(rig.LastChatLine().find("Second Keeper"), std::string::npos);
  EXPECT_EQ(desktop.OpenHandleCount(), 0);
}

}  // namespace
}  // namespace zarvik::packets

namespace zarvik::packets {
namespace {

// The simulated client keeps its own copy of the address table's keys and defaults, as the
// real client has its own layout; the two must never drift apart.
TEST(AddressTable, TheSimulatedClientIsLaidOutAtTheStandsDefaults) {
  const client::Addresses stand;
  const sim::Layout simulated;
  const auto& keys = client::AddressKeys();
  ASSERT_EQ(keys.size(), sim::Layout::Keys().size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_STREQ(keys[i].key, sim::Layout::Keys()[i].name);
    EXPECT_EQ(stand.*keys[i].member, simulated.*sim::Layout::Keys()[i].member) << keys[i].key;
  }
}

}  // namespace
}  // namespace zarvik::packets
