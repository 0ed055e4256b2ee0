// The stand as the client's memory presents it, read back through the layouts.
#include <gtest/gtest.h>

#include "sim/items.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

using Slot = SimReader::Slot;

TEST_F(SimFixture, OwnCharacterAndBattleList) {
  EXPECT_EQ(reader.SelfId(), static_cast<int32_t>(world().SelfId()));
  EXPECT_EQ(reader.SelfX(), 32000);
  EXPECT_EQ(reader.SelfY(), 31000);
  EXPECT_EQ(reader.SelfZ(), 7);
  const auto list = reader.BattleList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Stand Keeper");
  EXPECT_EQ(list[0].id, reader.SelfId());
  EXPECT_EQ(list[0].x, 32000);
  EXPECT_EQ(list[0].outfit, 128);
  EXPECT_EQ(list[0].visible, 1);
  // Every entry a scan may reach reads (zeros past the last one).
  EXPECT_EQ(reader.BattleEntry(1299).id, 0);
  EXPECT_TRUE(reader.ok());
}

TEST_F(SimFixture, ACreatureThatLeavesKeepsItsEntryButIsNotShown) {
  Creature c;
  c.name = "Some Knight";
  c.pos = {31998, 31000, 7};
  const uint32_t id = world().AddCreature(c);
  ASSERT_EQ(reader.BattleList().size(), 2u);
  world().HideCreature(id);
  auto list = reader.BattleList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "Some Knight");
  EXPECT_EQ(list[1].visible, 0);
  // A newcomer takes the entry of the creature no longer shown.
  c.name = "Other";
  world().AddCreature(c);
  list = reader.BattleList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "Other");
  EXPECT_EQ(list[1].visible, 1);
}

TEST_F(SimFixture, StandContainersAsTheHelpWindowShowsThem) {
  const auto main = reader.ReadContainer(0);
  EXPECT_EQ(main.name, "Bag");
  EXPECT_EQ(main.number, 0);
  ASSERT_EQ(main.slots.size(), 2u);
  EXPECT_EQ(main.slots[0], (Slot{3043, 50}));
  EXPECT_EQ(main.slots[1], (Slot{2854, 0}));  // a single item's count reads 0

  const auto depot = reader.ReadContainer(1);
  EXPECT_EQ(depot.name, "Browse Field");
  EXPECT_EQ(depot.number, FieldNumber({32000, 31001, 7}));
  ASSERT_EQ(depot.slots.size(), 3u);
  EXPECT_EQ(depot.slots[0], (Slot{3497, 0}));
  EXPECT_EQ(depot.slots[1], (Slot{5792, 0}));
  EXPECT_EQ(depot.slots[2], (Slot{2949, 0}));

  const auto counter = reader.ReadContainer(2);
  EXPECT_EQ(counter.name, "Browse Field");
  EXPECT_EQ(counter.number, FieldNumber({31999, 31001, 7}));
  EXPECT_TRUE(counter.slots.empty());
  EXPECT_NE(depot.number, counter.number);
  EXPECT_TRUE(reader.ok());
}

TEST(SimFieldNumber, FollowsTheServersFormula) {
  EXPECT_EQ(FieldNumber({32000, 31000, 7}), 0xF - (2 * 3 + 1));
  EXPECT_EQ(FieldNumber({0, 0, 7}), 15);
  EXPECT_EQ(FieldNumber({2, 2, 7}), 7);
}

TEST_F(SimFixture, AnIndexWithNoOpenContainerReadsNothing) {
  reader.ReadContainer(3);
  EXPECT_FALSE(reader.ok());
}

TEST_F(SimFixture, SlotsBeyondTheCountKeepTheirOldStack) {
  const int32_t slots = reader.SlotArray(1);
  world().TileAt(world().site.Depot()).items.pop_back();  // the tool goes
  EXPECT_EQ(reader.ReadContainer(1).slots.size(), 2u);
  EXPECT_EQ(reader.SlotAt(slots, 2), (Slot{2949, 0}));  // stale, but still there
}

TEST_F(SimFixture, ChatLineChainAndWritesThatStick) {
  sim.ShowChatLine("12:00 Some Knight [45]: h");
  EXPECT_EQ(reader.Chat(), "12:00 Some Knight [45]: h");
  const int32_t text = reader.ChatAddress();
  ASSERT_TRUE(reader.Write(text, {' ', 0, 0}));
  EXPECT_EQ(reader.Chat(), " ");
  // Other changes in the world leave the written line alone...
  world().self().pos.x += 0;
  world().TileAt(world().site.Counter()).items.push_back({3035, 5, 0});
  EXPECT_EQ(reader.Chat(), " ");
  // ...until the next line arrives.
  sim.ShowChatLine("12:01 Other [8]: l");
  EXPECT_EQ(reader.Chat(), "12:01 Other [8]: l");
}

TEST_F(SimFixture, ReadsOutsideTheLaidOutDataFail) {
  uint8_t b[4];
  const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
  EXPECT_FALSE(sim.ReadMemory(h, 0x00001000, b));
  EXPECT_TRUE(sim.ReadMemory(h, static_cast<uint32_t>(sim.layout().xselfID), b));
  // A read running off the end of the address space fails rather than wrapping.
  EXPECT_FALSE(sim.ReadMemory(h, 0xFFFFFFFE, b));
  sim.CloseHandle(h);
  EXPECT_EQ(sim.OpenHandleCount(), 0);
}

TEST_F(SimFixture, ProcessAccessIsChecked) {
  uint8_t b[4];
  const platform::Handle query = sim.OpenProcess(platform::kProcessQueryAndRead, sim.process());
  const uint32_t at = static_cast<uint32_t>(sim.layout().xselfID);
  EXPECT_TRUE(sim.ReadMemory(query, at, b));
  EXPECT_FALSE(sim.WriteMemory(query, at, b));  // no write access
  EXPECT_EQ(sim.ListModules(query, 1024).front().base_name, "Tibia.exe");
  sim.CloseHandle(query);
  EXPECT_FALSE(sim.ReadMemory(query, at, b));  // closed
  EXPECT_EQ(sim.OpenProcess(platform::kProcessAllAccess, sim.process() + 1), 0u);
}

TEST_F(SimFixture, ALongNameIsCutAtItsField) {
  world().self().name = std::string(40, 'A');
  EXPECT_EQ(reader.BattleEntry(0).name, std::string(31, 'A'));
}

// A client loaded at another base: with the data where the reads land, the stand's reads
// (which add the module offset, and add it again in the container chain) find everything.
class RelocatedClient : public SimFixture {
 protected:
  static ClientOptions At(uint32_t base, HeapPlacement placement) {
    ClientOptions o;
    o.module_base = base;
    o.placement = placement;
    return o;
  }
  explicit RelocatedClient(HeapPlacement placement = HeapPlacement::kWhereReadsLand)
      : SimFixture({}, At(0x00E50000, placement)) {}
};

TEST_F(RelocatedClient, ReadsLandOnTheData) {
  EXPECT_EQ(sim.ModuleDelta(), 0x00A50000);
  EXPECT_EQ(reader.SelfX(), 32000);
  EXPECT_EQ(reader.BattleList().size(), 1u);
  EXPECT_EQ(reader.ReadContainer(0).name, "Bag");
  EXPECT_EQ(reader.ReadContainer(1).slots.size(), 3u);
  sim.ShowChatLine("x");
  EXPECT_EQ(reader.Chat(), "x");
  EXPECT_TRUE(reader.ok());
  const platform::Handle h = sim.OpenProcess(platform::kProcessQueryAndRead, sim.process());
  EXPECT_EQ(sim.ListModules(h, 1024).front().load_address, 0x00E50000u);
  sim.CloseHandle(h);
}

class TrulyRelocatedClient : public RelocatedClient {
 protected:
  TrulyRelocatedClient() : RelocatedClient(HeapPlacement::kRelocated) {}
};

TEST_F(TrulyRelocatedClient, StaticDataMovesButTheContainerChainMisses) {
  EXPECT_EQ(reader.SelfX(), 32000);
  EXPECT_EQ(reader.BattleList().size(), 1u);
  EXPECT_TRUE(reader.ok());
  reader.ReadContainer(0);
  EXPECT_FALSE(reader.ok());
}

}  // namespace
}  // namespace zarvik::sim::testing
