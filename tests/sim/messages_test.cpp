// Each client message applied to a world, its effect read back through the memory layouts.
#include <gtest/gtest.h>

#include "sim/items.h"
#include "sim/server_rules.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

using Slot = SimReader::Slot;

std::vector<Slot> Slots(const std::vector<Item>& items) {
  std::vector<Slot> out;
  for (const Item& it : items) out.push_back({it.id, IsStackable(it.id) ? it.count : 0});
  return out;
}

// --- speech -------------------------------------------------------------------------------

struct SpeechCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* line;
};

class Speech : public SimFixture, public ::testing::WithParamInterface<SpeechCase> {};

TEST_P(Speech, BecomesTheLastChatLine) {
  EXPECT_EQ(Send(GetParam().bytes), MessageOutcome::kApplied) << LastNote();
  EXPECT_EQ(reader.Chat(), GetParam().line);
  ASSERT_FALSE(sim.chat_log().empty());
  EXPECT_EQ(sim.chat_log().back().line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Speech,
    ::testing::Values(SpeechCase{"Say", Bytes({0x96, 0x01, 0x02, 0x00, 'h', 'i'}),
                                 "12:00 Stand Keeper [120]: hi"},
                      SpeechCase{"Yell", Bytes({0x96, 0x03, 0x02, 0x00, 'h', 'i'}),
                                 "12:00 Stand Keeper [120] yells: HI"},
                      SpeechCase{"Whisper", Bytes({0x96, 0x02, 0x01, 0x00, 'x'}),
                                 "12:00 Stand Keeper [120] whispers: x"},
                      SpeechCase{"TrailingBytesIgnored", Bytes({0x96, 0x01, 0x01, 0x00, 'h', 0xAA}),
                                 "12:00 Stand Keeper [120]: h"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpeechClock, HoursAndMinutesAreZeroPadded) {
  model::VirtualClock clock({2026, 12, 20, 9, 4, 50, 0});
  SimClient sim(clock, 1);
  BuildStand(sim.world());
  clock.Sleep(15000);  // 09:05:05
  const auto bytes = Bytes({0x96, 0x01, 0x01, 0x00, 'h'});
  const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
  sim.SendPacketToServerEx(h, bytes.data(), 5, 0x7C7C90, 0x9E84A8, 0x51F4B0);
  EXPECT_EQ(sim.client_state().chat_line(), "09:05 Stand Keeper [120]: h");
}

TEST_F(SimFixture, SpeechThatCannotBeSaid) {
  EXPECT_EQ(Send(Bytes({0x96, 0x05, 0x01, 0x00, 'h'})), MessageOutcome::kRefused);  // private
  EXPECT_EQ(Send(Bytes({0x96, 0x01, 0x00, 0x00})), MessageOutcome::kRefused);       // empty
  std::vector<uint8_t> long_text = Bytes({0x96, 0x01, 0x00, 0x01});                 // 256
  long_text.resize(4 + 256, 'a');
  EXPECT_EQ(Send(long_text), MessageOutcome::kRefused);
  EXPECT_EQ(sim.client_state().chat_line(), "");
}

// --- drop onto the map ------------------------------------------------------------------

TEST_F(SimFixture, DropItemGoesOnTopOfTheSquare) {
  // Container number 1 with 100 gold coins in slot 4.
  const Item bp = world().NewContainerItem(item::kBrownBackpack);
  world().container(bp.contents).items = {
      {3031, 1, 0}, {3031, 2, 0}, {3031, 3, 0}, {3031, 4, 0}, {3031, 100, 0}};
  world().CloseAllWindows();
  world().OpenWindow(1, bp.contents);
  world().TileAt({32000, 31000, 7}).items = {{item::kJunkBone, 1, 0}};
  EXPECT_EQ(Send(Bytes({0x78, 0xFF, 0xFF, 0x41, 0x00, 0x04, 0xD7, 0x0B, 0x04, 0x00, 0x7D, 0x18,
                        0x79, 0x07, 0x64})),
            MessageOutcome::kApplied)
      << LastNote();
  EXPECT_EQ(reader.ReadContainer(0).slots.size(), 4u);
  // Browse the square to see it: the new stack lies on top, which a browse field lists last.
  EXPECT_EQ(Send(Bytes({0xCB, 0x00, 0x7D, 0x18, 0x79, 0x07})), MessageOutcome::kApplied);
  const auto field = reader.ReadContainer(1);
  EXPECT_EQ(field.name, "Browse Field");
  EXPECT_EQ(field.number, 8);
  EXPECT_EQ(field.slots, (std::vector<Slot>{{item::kJunkBone, 0}, {3031, 100}}));
}

TEST_F(SimFixture, CoinsDroppedOnTheSameCoinsJoinThem) {
  const Position counter = world().site.Counter();
  world().TileAt(counter).items = {{3043, 70, 0}};
  // 50 crystal coins from container 0 slot 0 onto the counter.
  EXPECT_EQ(Send(Bytes({0x78, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0xE3, 0x0B, 0x00, 0xFF, 0x7C, 0x19,
                        0x79, 0x07, 0x32})),
            MessageOutcome::kApplied)
      << LastNote();
  EXPECT_EQ(Slots(world().TileAt(counter).items), (std::vector<Slot>{{3043, 100}, {3043, 20}}));
  EXPECT_EQ(reader.ReadContainer(2).slots, (std::vector<Slot>{{3043, 100}, {3043, 20}}));
}

TEST_F(SimFixture, DropsTheServerRefuses) {
  const int64_t coins = world().CoinTotal();
  world().TileAt({31998, 31001, 7}).blocked = true;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"blocked square",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0xFE, 0x7C, 0x19, 0x79, 7, 1})},
      {"too far",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0x00, 0x7E, 0x18, 0x79, 7, 1})},
      {"other floor",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0x00, 0x7D, 0x18, 0x79, 6, 1})},
      {"more than the stack",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0x00, 0x7D, 0x18, 0x79, 7, 51})},
      {"wrong item id",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xDB, 0x0B, 0, 0x00, 0x7D, 0x18, 0x79, 7, 1})},
      {"empty slot",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 7, 0xE3, 0x0B, 7, 0x00, 0x7D, 0x18, 0x79, 7, 1})},
      {"container not open",
       Bytes({0x78, 0xFF, 0xFF, 0x45, 0, 0, 0xE3, 0x0B, 0, 0x00, 0x7D, 0x18, 0x79, 7, 1})},
      {"the locker",
       Bytes({0x78, 0xFF, 0xFF, 0x47, 0, 0, 0xA9, 0x0D, 0, 0x00, 0x7D, 0x18, 0x79, 7, 1})},
      {"zero coins",
       Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0x00, 0x7D, 0x18, 0x79, 7, 0})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Send(c.bytes), MessageOutcome::kRefused) << c.what << ": " << LastNote();
  }
  EXPECT_EQ(reader.ReadContainer(0).slots[0], (Slot{3043, 50}));
  EXPECT_EQ(world().CoinTotal(), coins);
}

// --- move into container 0 ---------------------------------------------------------------

struct MoveCase {
  const char* name;
  std::vector<Item> main;          // container 0 before
  std::vector<Slot> main_after;    // container 0 after
  std::vector<Slot> inside_after;  // the brown backpack's contents after, when there is one
  int source_left;                 // platinum coins left in container 2 slot 0
};

class MoveToContainer : public SimFixture, public ::testing::WithParamInterface<MoveCase> {
 protected:
  void SetUp() override {
    World& w = world();
    w.CloseAllWindows();
    main_ = w.NewContainer(item::kBag, "Bag", 8);
    for (Item it : GetParam().main) {
      if (it.id == item::kBrownBackpack) {
        it = w.NewContainerItem(item::kBrownBackpack);
        w.container(it.contents).parent = main_;
        backpack_ = it.contents;
      }
      w.container(main_).items.push_back(it);
    }
    const ContainerId other = w.NewContainer(item::kBrownBackpack);
    w.container(other).items = {{3035, 40, 0}};
    w.OpenWindow(0, main_);
    w.OpenWindow(2, other);
  }
  ContainerId main_ = 0;
  ContainerId backpack_ = 0;
};

// SendMoveToContainer(2, 3035, 0, 25, 3)
const std::vector<uint8_t> kMove = Bytes(
    {0x78, 0xFF, 0xFF, 0x42, 0x00, 0x00, 0xDB, 0x0B, 0x00, 0xFF, 0xFF, 0x40, 0x00, 0x03, 0x19});

TEST_P(MoveToContainer, FollowsTheServersRules) {
  const int64_t coins = world().CoinTotal();
  EXPECT_EQ(Send(kMove), MessageOutcome::kApplied) << LastNote();
  EXPECT_EQ(reader.ReadContainer(0).slots, GetParam().main_after);
  const auto source = reader.ReadContainer(1);
  EXPECT_EQ(source.number, 2);
  if (GetParam().source_left == 0) {
    EXPECT_TRUE(source.slots.empty());
  } else {
    EXPECT_EQ(source.slots, (std::vector<Slot>{{3035, GetParam().source_left}}));
  }
  if (backpack_ != 0) {
    EXPECT_EQ(Slots(world().container(backpack_).items), GetParam().inside_after);
  }
  EXPECT_EQ(world().CoinTotal(), coins);
}

const Item kCc{3043, 10, 0}, kBp{2854, 1, 0}, kBone{item::kJunkBone, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Messages, MoveToContainer,
    ::testing::Values(MoveCase{"MergesWithTheSameCoins",
                               {kCc, kCc, kBone, {3035, 50, 0}},
                               {{3043, 10}, {3043, 10}, {3115, 0}, {3035, 75}},
                               {},
                               15},
                      MoveCase{"OverflowBecomesANewStackAtSlot0",
                               {kCc, kBone, kBone, {3035, 90, 0}},
                               {{3035, 15}, {3043, 10}, {3115, 0}, {3115, 0}, {3035, 100}},
                               {},
                               15},
                      MoveCase{"OntoAContainerGoesInside",
                               {kCc, kCc, kCc, kBp},
                               {{3043, 10}, {3043, 10}, {3043, 10}, {2854, 0}},
                               {{3035, 25}},
                               15},
                      MoveCase{"OntoAnotherItemGoesToSlot0",
                               {kCc, kCc, kBone, kCc},
                               {{3035, 25}, {3043, 10}, {3043, 10}, {3115, 0}, {3043, 10}},
                               {},
                               15},
                      MoveCase{"BeyondTheLastItemGoesToSlot0",
                               {kCc, kBp},
                               {{3035, 25}, {3043, 10}, {2854, 0}},
                               {},
                               15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimFixture, MovesTheServerRefuses) {
  World& w = world();
  w.CloseAllWindows();
  const ContainerId main = w.NewContainer(item::kBag, "Bag", 2);
  w.container(main).items = {kCc, kBone};  // full, and nothing to merge with in slot 1
  const ContainerId other = w.NewContainer(item::kBrownBackpack);
  w.container(other).items = {{3035, 20, 0}};
  w.OpenWindow(0, main);
  w.OpenWindow(2, other);
  auto move = [&](int id, int count, int target) {
    return Send(Bytes(
        {0x78, 0xFF, 0xFF, 0x42, 0, 0, id & 0xFF, id >> 8, 0, 0xFF, 0xFF, 0x40, 0, target, count}));
  };
  EXPECT_EQ(move(3035, 25, 1), MessageOutcome::kRefused) << "more than the stack";
  EXPECT_EQ(move(3043, 5, 1), MessageOutcome::kRefused) << "the slot holds another item";
  EXPECT_EQ(move(3035, 5, 1), MessageOutcome::kRefused) << "container 0 is full";
  EXPECT_EQ(reader.ReadContainer(1).slots, (std::vector<Slot>{{3035, 20}}));
}

TEST_F(SimFixture, AContainerCannotGoIntoItself) {
  // The brown backpack of container 0, slot 1, moved onto itself and into its own contents.
  EXPECT_EQ(Send(Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 1, 0x26, 0x0B, 1, 0xFF, 0xFF, 0x40, 0, 1, 1})),
            MessageOutcome::kRefused);
  EXPECT_EQ(reader.ReadContainer(0).slots.size(), 2u);
}

TEST_F(SimFixture, AStackMovedOntoItselfStaysPut) {
  EXPECT_EQ(Send(Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0xFF, 0xFF, 0x40, 0, 0, 50})),
            MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(0).slots[0], (Slot{3043, 50}));
}

// --- use ------------------------------------------------------------------------------------

TEST_F(SimFixture, LockerThenDepotChestThenUp) {
  BuildStand(world(), [] {
    StandOptions o;
    o.main = MainContainer::kDepotChest;
    o.open_windows = false;
    return o;
  }());
  // A use from the map takes the square's top item: the locker under the die and the tool is
  // refused, and used once they are gone.
  EXPECT_EQ(Send(Bytes({0x82, 0x00, 0x7D, 0x19, 0x79, 0x07, 0xA9, 0x0D, 0x03, 0x00})),
            MessageOutcome::kRefused);
  world().TileAt(world().site.Depot()).items.clear();
  EXPECT_EQ(Send(Bytes({0x82, 0x00, 0x7D, 0x19, 0x79, 0x07, 0xA9, 0x0D, 0x03, 0x00})),
            MessageOutcome::kApplied)
      << LastNote();
  ASSERT_FALSE(reader.ReadContainer(0).slots.empty());
  auto c = reader.ReadContainer(0);
  EXPECT_EQ(c.name, "Locker");
  EXPECT_EQ(c.number, 0);
  EXPECT_EQ(c.slots.front(), (Slot{3502, 0}));
  clock.Sleep(rules::kActionDelayMs);
  // SendUseItem(0, 3502, 0): the depot chest replaces the locker in window 0.
  EXPECT_EQ(Send(Bytes({0x82, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0xAE, 0x0D, 0x00, 0x00})),
            MessageOutcome::kApplied);
  c = reader.ReadContainer(0);
  EXPECT_EQ(c.name, "Depot Chest");
  EXPECT_EQ(c.number, 0);
  EXPECT_EQ(c.slots[1], (Slot{2854, 0}));
  EXPECT_EQ(world().windows().size(), 1u);
  // 0x88: the locker comes back; once more, the browse field of the locker's square.
  EXPECT_EQ(Send(Bytes({0x88, 0x00})), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(0).name, "Locker");
  EXPECT_EQ(Send(Bytes({0x88, 0x00})), MessageOutcome::kApplied);
  c = reader.ReadContainer(0);
  EXPECT_EQ(c.name, "Browse Field");
  EXPECT_EQ(c.number, 0);
  EXPECT_EQ(c.slots.front(), (Slot{3497, 0}));
}

TEST_F(SimFixture, BrownBackpackOpensInPlaceAndGoesBackUp) {
  // OpenPcBackpack: SendUseItem(0, 2854, 1).
  EXPECT_EQ(Send(Bytes({0x82, 0xFF, 0xFF, 0x40, 0x00, 0x01, 0x26, 0x0B, 0x01, 0x00})),
            MessageOutcome::kApplied);
  auto c = reader.ReadContainer(0);
  EXPECT_EQ(c.name, "Brown Backpack");
  EXPECT_EQ(c.number, 0);
  EXPECT_EQ(c.slots,
            (std::vector<Slot>{{3035, 100}, {3035, 100}, {3035, 100}, {3035, 100}, {3035, 100}}));
  EXPECT_EQ(reader.ReadContainer(1).name, "Browse Field");  // the other windows stay
  EXPECT_EQ(Send(Bytes({0x88, 0x00})), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(0).name, "Bag");
  // The worn bag lies in no container: up goes to the browse field of the own square, in
  // window 0; a browse field goes up to itself.
  EXPECT_EQ(Send(Bytes({0x88, 0x00})), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(0).name, "Browse Field");
  EXPECT_EQ(reader.ReadContainer(0).number, 0);
  EXPECT_EQ(Send(Bytes({0x88, 0x07})), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(1).slots.size(), 3u);
  EXPECT_EQ(Send(Bytes({0x88, 0x05})), MessageOutcome::kRefused);  // nothing open as 5
}

TEST_F(SimFixture, UsingAnOpenContainerClosesIt) {
  const auto use_backpack_into = [&](int window) {
    return Send(Bytes({0x82, 0xFF, 0xFF, 0x40, 0x00, 0x01, 0x26, 0x0B, 0x01, window}));
  };
  EXPECT_EQ(use_backpack_into(3), MessageOutcome::kApplied);
  ASSERT_EQ(world().windows().size(), 4u);
  EXPECT_EQ(reader.ReadContainer(3).number, 3);  // appended at the next list index
  clock.Sleep(rules::kActionDelayMs);
  EXPECT_EQ(use_backpack_into(3), MessageOutcome::kApplied);
  EXPECT_EQ(world().windows().size(), 3u);
  EXPECT_EQ(use_backpack_into(16), MessageOutcome::kRefused);  // no such window number
}

TEST_F(SimFixture, TheDieGetsARandomFace) {
  const int32_t depot = FieldNumber(world().site.Depot());
  std::map<int, int> faces;
  for (int i = 0; i < 600; ++i) {
    const int32_t id = reader.ReadContainer(1).slots[1].id;
    ASSERT_GE(id, 5792);
    ASSERT_LE(id, 5797);
    ASSERT_EQ(
        Send(Bytes({0x82, 0xFF, 0xFF, 0x40 + depot, 0x00, 0x01, id & 0xFF, id >> 8, 0x01, 0x00})),
        MessageOutcome::kApplied);
    ++faces[reader.ReadContainer(1).slots[1].id - 5791];
    clock.Sleep(rules::kActionDelayMs);
  }
  ASSERT_EQ(faces.size(), 6u);
  for (const auto& [face, n] : faces) EXPECT_GT(n, 60) << "face " << face;
  // Using the die by a face it does not show is refused.
  const int32_t shown = reader.ReadContainer(1).slots[1].id;
  const int32_t other = shown == 5792 ? 5793 : 5792;
  EXPECT_EQ(Send(Bytes({0x82, 0xFF, 0xFF, 0x40 + depot, 0, 1, other & 0xFF, other >> 8, 1, 0})),
            MessageOutcome::kRefused);
}

TEST(DieRolls, RepeatWithTheSeed) {
  auto roll = [](uint32_t seed) {
    model::VirtualClock clock;
    SimClient sim(clock, seed);
    BuildStand(sim.world());
    std::vector<int32_t> faces;
    for (int i = 0; i < 20; ++i) {
      const int32_t id = sim.world().TileAt(sim.world().site.Depot()).items[0].id;
      const auto bytes = Bytes({0x82, 0xFF, 0xFF, 0x47, 0, 1, id & 0xFF, id >> 8, 1, 0});
      const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
      sim.SendPacketToServerEx(h, bytes.data(), 10, 0x7C7C90, 0x9E84A8, 0x51F4B0);
      sim.CloseHandle(h);
    }
    return sim.record().die_faces;
  };
  EXPECT_EQ(roll(5), roll(5));
  EXPECT_NE(roll(5), roll(6));
}

TEST_F(SimFixture, PartyHatAndOtherUses) {
  const auto hat = Bytes({0x82, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0xB2, 0x19, 0x00, 0x00});
  EXPECT_EQ(Send(hat), MessageOutcome::kRefused);  // not worn
  world().equipment()[kSlotHead] = Item{item::kPartyHat, 1, 0};
  EXPECT_EQ(Send(hat), MessageOutcome::kApplied);
  EXPECT_EQ(sim.record().party_hat_uses, 1);
  clock.Sleep(rules::kActionDelayMs);
  // An item without a use of its own: the server answers so, nothing happens.
  world().TileAt(world().site.Depot()).items.push_back(Item{item::kJunkBone, 1, 0});
  EXPECT_EQ(Send(Bytes({0x82, 0xFF, 0xFF, 0x47, 0x00, 0x03, 0x2B, 0x0C, 0x03, 0x00})),
            MessageOutcome::kRefused);
  EXPECT_EQ(LastNote(), "You cannot use this object.");
  clock.Sleep(rules::kActionDelayMs);
  EXPECT_EQ(sim.record().used_items, std::vector<int32_t>{item::kJunkBone});
  // A locker out of reach.
  EXPECT_EQ(Send(Bytes({0x82, 0x00, 0x7D, 0x1B, 0x79, 0x07, 0xA9, 0x0D, 0x02, 0x00})),
            MessageOutcome::kRefused);
}

// --- browse field ----------------------------------------------------------------------------

TEST_F(SimFixture, BrowseFieldOpensAtTheNextIndexOrClosesItsNumber) {
  const auto browse = Bytes({0xCB, 0x00, 0x7D, 0x18, 0x79, 0x07});  // (32000, 31000, 7)
  EXPECT_EQ(Send(browse), MessageOutcome::kApplied);
  ASSERT_EQ(world().windows().size(), 4u);
  EXPECT_EQ(reader.ReadContainer(3).number, 8);
  EXPECT_EQ(Send(browse), MessageOutcome::kApplied);
  EXPECT_EQ(world().windows().size(), 3u);
  // The depot field again: closed; once more, opened at the end of the list.
  EXPECT_EQ(Send(Bytes({0xCB, 0x00, 0x7D, 0x19, 0x79, 0x07})), MessageOutcome::kApplied);
  EXPECT_EQ(world().windows().size(), 2u);
  EXPECT_EQ(Send(Bytes({0xCB, 0x00, 0x7D, 0x19, 0x79, 0x07})), MessageOutcome::kApplied);
  EXPECT_EQ(reader.ReadContainer(2).slots.size(), 3u);
  // Out of reach.
  EXPECT_EQ(Send(Bytes({0xCB, 0x00, 0x7D, 0x1B, 0x79, 0x07})), MessageOutcome::kRefused);
}

TEST(BrowseFieldToggle, AServerThatReplacesAFieldBrowsedTwice) {
  model::VirtualClock clock;
  ClientOptions o;
  o.browse_field_toggles = false;
  SimClient sim(clock, 1, {}, o);
  BuildStand(sim.world());
  const auto bytes = Bytes({0xCB, 0x00, 0x7D, 0x19, 0x79, 0x07});
  const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
  sim.SendPacketToServerEx(h, bytes.data(), 6, 0x7C7C90, 0x9E84A8, 0x51F4B0);
  EXPECT_EQ(sim.world().windows().size(), 3u);
  EXPECT_EQ(sim.world().windows()[1].number, 7);  // in place
  sim.CloseHandle(h);
}

// --- outfit and effects ------------------------------------------------------------------------

TEST_F(SimFixture, OutfitRequestSetOutfitAndTeleportEffect) {
  EXPECT_EQ(Send(Bytes({0xD2})), MessageOutcome::kApplied);
  EXPECT_EQ(sim.record().outfit_requests, 1);
  // A look type the character does not own: nothing changes, colours included.
  EXPECT_EQ(Send(Bytes({0xD3, 0x2C, 0x00, 0x05, 0x05, 0x05, 0x05, 0x00, 0x00, 0x00})),
            MessageOutcome::kRefused);
  ASSERT_EQ(sim.record().outfits_set.size(), 1u);
  EXPECT_EQ(sim.record().outfits_set[0].look_type, 44);
  EXPECT_EQ(world().self().outfit.head, 0);
  // Its own look type without addons: the colours change.
  EXPECT_EQ(Send(Bytes({0xD3, 0x80, 0x00, 0x05, 0x05, 0x05, 0x05, 0x00, 0x00, 0x00})),
            MessageOutcome::kApplied);
  EXPECT_EQ(world().self().outfit.head, 5);
  EXPECT_EQ(reader.BattleEntry(0).outfit, 128);
  // 0x0F from a character in the game is received and does nothing.
  EXPECT_EQ(Send(Bytes({0x0F})), MessageOutcome::kRefused);
  EXPECT_EQ(sim.record().teleport_effects, 1);
}

// --- what the packet library is handed ---------------------------------------------------------

TEST_F(SimFixture, MessagesAreDroppedWithoutAProcessOrWithOtherAddresses) {
  const auto bytes = Bytes({0x0F});
  EXPECT_EQ(sim.SendPacketToServerEx(0, bytes.data(), 1, 0x7C7C90, 0x9E84A8, 0x51F4B0), 0u);
  EXPECT_EQ(sim.messages().back().outcome, MessageOutcome::kDropped);
  const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
  // The addresses with a module offset added are not the client's.
  sim.SendPacketToServerEx(h, bytes.data(), 1, 0x7C7C90 + 0x10000, 0x9E84A8, 0x51F4B0);
  EXPECT_EQ(sim.messages().back().outcome, MessageOutcome::kDropped);
  sim.SendPacketToServerEx(h, nullptr, 1, 0x7C7C90, 0x9E84A8, 0x51F4B0);
  EXPECT_EQ(sim.messages().back().outcome, MessageOutcome::kMalformed);
  sim.CloseHandle(h);
  EXPECT_EQ(sim.record().teleport_effects, 0);
  EXPECT_EQ(Send(Bytes({0x42})), MessageOutcome::kRefused);  // unknown opcode
}

// --- malformed messages ----------------------------------------------------------------------

TEST_F(SimFixture, TruncatedMessagesChangeNothingAndCloseTheConnection) {
  const std::vector<std::vector<uint8_t>> full = {
      Bytes({0x96, 0x01, 0x02, 0x00, 'h', 'i'}),
      Bytes({0x78, 0xFF, 0xFF, 0x40, 0, 0, 0xE3, 0x0B, 0, 0x00, 0x7D, 0x18, 0x79, 7, 1}),
      Bytes({0x82, 0xFF, 0xFF, 0x40, 0x00, 0x01, 0x26, 0x0B, 0x01, 0x00}),
      Bytes({0xCB, 0x00, 0x7D, 0x18, 0x79, 0x07}),
      Bytes({0x88, 0x00}),
      Bytes({0xD3, 0x80, 0x00, 0x05, 0x05, 0x05, 0x05, 0x05, 0x00, 0x00})};
  const int64_t coins = world().CoinTotal();
  int32_t cuts = 0;
  for (const auto& message : full) {
    for (size_t n = 1; n < message.size(); ++n) {
      const std::vector<uint8_t> cut(message.begin(), message.begin() + static_cast<long>(n));
      EXPECT_EQ(Send(cut), MessageOutcome::kMalformed)
          << "opcode " << int(message[0]) << " cut to " << n;
      EXPECT_FALSE(world().logged_in);
      ++cuts;
      sim.LoginNow();
    }
  }
  EXPECT_EQ(sim.record().disconnects, cuts);
  EXPECT_EQ(sim.client_state().chat_line(), "");
  EXPECT_EQ(world().CoinTotal(), coins);
}

TEST_F(SimFixture, RandomMessagesNeverCrashNorMakeOrLoseCoins) {
  Rng rng(99);
  const int opcodes[] = {0x96, 0x78, 0x82, 0xCB, 0x88, 0xD2, 0xD3, 0x0F, 0x00, 0xFF};
  const int64_t coins = world().CoinTotal();
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> m(static_cast<size_t>(1 + rng.Next(20)));
    for (auto& b : m) b = static_cast<uint8_t>(rng.Next(256));
    m[0] = static_cast<uint8_t>(opcodes[rng.Next(10)]);
    // Bias the fields towards the values that mean something, so the deep paths run too.
    if (m.size() > 3 && rng.Next(2) == 0) m[1] = m[2] = 0xFF;
    if (m.size() > 4 && rng.Next(2) == 0) m[3] = static_cast<uint8_t>(0x40 + rng.Next(16));
    Send(m);
    sim.LoginNow();  // after a message cut short closed the connection
  }
  EXPECT_EQ(world().CoinTotal(), coins);
}

}  // namespace
}  // namespace zarvik::sim::testing
