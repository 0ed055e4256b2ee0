#include "client/containers.h"

#include <gtest/gtest.h>

#include "client/client_fixture.h"

namespace zarvik::client {
namespace {

using test::SlotItem;

constexpr SlotItem kLocker{3497, 0};
constexpr SlotItem kTool{2949, 0};
constexpr SlotItem Die(int face) { return {kDieBase + face, 0}; }
constexpr SlotItem Cc(int count) { return {kCrystalCoin, count}; }
constexpr SlotItem Pc(int count) { return {kPlatinumCoin, count}; }
constexpr SlotItem kJunk{3031, 5};

class Containers : public ::testing::Test, public test::ClientFixture {
 protected:
  // The stand as set up: the bag, the depot field and the counter field.
  void Stand(const std::vector<SlotItem>& bag, const std::vector<SlotItem>& depot,
             const std::vector<SlotItem>& counter) {
    SetContainer(0, 0, bag, "Bag");
    SetContainer(1, 15, depot);
    SetContainer(2, 14, counter);
  }
};

TEST_F(Containers, CountInMainBp) {
  struct Case {
    const char* name;
    std::vector<SlotItem> bag;
    int32_t item;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"40 and 60 crystal coins", {kJunk, kJunk, Cc(40), kJunk, kJunk, Cc(60)}, kCrystalCoin, 100},
      {"no crystal coin", {kJunk, Pc(10)}, kCrystalCoin, -1},
      {"a single die reads 0", {kJunk, Die(4)}, kDieBase + 4, 0},
      {"empty bag", {}, kCrystalCoin, -1},
      {"sum held in 16 bits wraps", {Cc(20000), Cc(20000), Cc(20000)}, kCrystalCoin, -5536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    Stand(c.bag, {kLocker}, {});
    EXPECT_EQ(CountInMainBp(mem, c.item), c.expected);
  }
}

TEST_F(Containers, SlotsAtOrBeyondTheItemCountAreNotCounted) {
  // Slot 1 still holds the crystal coins that were moved away: the count says one item.
  SetContainer(0, 0, {kJunk, Cc(50)}, "Bag", 1);
  EXPECT_EQ(CountInMainBp(mem, kCrystalCoin), -1);
}

TEST_F(Containers, CounterSeesOnlyTheFirstTwoSlotsOfTheFields) {
  struct Case {
    const char* name;
    std::vector<SlotItem> depot, counter;
    int32_t on_counter, in_fields;
  };
  const std::vector<Case> cases = {
      {"coins in slot 2 of the counter", {kLocker, Die(3), kTool}, {kJunk, kJunk, Pc(30)}, -1, 30},
      {"coins in slots 0 and 1", {kLocker, Die(3), kTool}, {Pc(30), Cc(2)}, 30, 30},
      {"both fields count", {kLocker, Pc(5)}, {Pc(30)}, 35, 35},
      {"an empty counter field adds nothing", {kLocker, Die(3)}, {}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    Stand({}, c.depot, c.counter);
    EXPECT_EQ(CountOnCounter(mem, kPlatinumCoin), c.on_counter);
    EXPECT_EQ(CountInFields(mem, kPlatinumCoin), c.in_fields);
  }
}

TEST_F(Containers, CountInFieldsFindsTheTool) {
  Stand({Die(1)}, {kLocker, Die(6), kTool}, {});
  EXPECT_EQ(CountInFields(mem, 2949), 0);
  EXPECT_EQ(CountInFields(mem, kCrystalCoin), -1);
}

TEST_F(Containers, FindDiceFaceLooksAtSlots0To2OfDepotFields) {
  struct Case {
    const char* name;
    std::vector<SlotItem> field1, field2;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"die in slot 2 of the depot field", {kLocker, kTool, Die(6)}, {Pc(3)}, 0},
      {"depot field second in the list", {Pc(3)}, {kLocker, kTool, Die(6)}, 0},
      {"die in slot 3", {kLocker, kTool, kJunk, Die(6)}, {}, -1},
      {"no locker in slot 0", {kJunk, kTool, Die(6)}, {}, -1},
      {"other face", {kLocker, kTool, Die(5)}, {}, -1},
      {"last locker id", {{3500, 0}, Die(6)}, {}, 0},
      {"id after the lockers", {{3501, 0}, Die(6)}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    SetContainer(0, 0, {kLocker, Die(6)}, "Bag");  // container 0 is never looked at
    SetContainer(1, 15, c.field1);
    SetContainer(2, 14, c.field2);
    EXPECT_EQ(FindDiceFace(mem, kDieBase + 6), c.expected);
  }
}

TEST_F(Containers, DepotFieldTestNeedsALiveSlot0) {
  SetContainer(1, 15, {kLocker, Die(6)}, "Browse Field", 0);
  EXPECT_FALSE(IsDepotField(mem, ReadContainer(mem, 1)));
  EXPECT_EQ(FindDiceFace(mem, kDieBase + 6), -1);
}

TEST_F(Containers, GarbageItemCountsAreBroughtInto0To255) {
  struct Case {
    const char* name;
    int32_t count;
    int32_t live;
  };
  const std::vector<Case> cases = {
      {"255 items handled", 255, 255},
      {"huge count", 0x7FFFFFFF, 255},
      {"negative count", -1, 0},
      {"most negative count", INT32_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    SetContainer(0, 0, {}, "Bag", c.count);
    SetSlot(0, 254, Cc(7));
    EXPECT_EQ(LiveSlots(ReadContainer(mem, 0)), c.live);
    const uint64_t before = mem.ReadCount();
    EXPECT_EQ(CountInMainBp(mem, kCrystalCoin), c.live == 255 ? 7 : -1);
    EXPECT_LE(mem.ReadCount() - before, 8u + 2u * 255u);
  }
}

TEST_F(Containers, RecordFields) {
  const platform::Address record = SetContainer(1, 13, {kLocker}, "Browse Field");
  const ContainerView view = ReadContainer(mem, 1);
  EXPECT_EQ(view.record, static_cast<int32_t>(record));
  EXPECT_EQ(view.count, 1);
  EXPECT_EQ(SlotItemId(mem, view, 0), 3497);
  EXPECT_EQ(ContainerName(mem, 1), "Browse Field");
  EXPECT_EQ(ContainerNumber(mem, 1), 13);
}

TEST_F(Containers, SlotFieldsAreSigned16Bit) {
  SetContainer(0, 0, {{-2, -1}});
  const ContainerView view = ReadContainer(mem, 0);
  EXPECT_EQ(SlotItemId(mem, view, 0), -2);
  EXPECT_EQ(SlotCount(mem, view, 0), -1);
  EXPECT_EQ(CountInMainBp(mem, 0xFFFE), -1);  // an id above 32767 never equals a 16-bit read
}

}  // namespace
}  // namespace zarvik::client
