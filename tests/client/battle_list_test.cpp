#include "client/battle_list.h"

#include <gtest/gtest.h>

#include "client/client_fixture.h"

namespace zarvik::client {
namespace {

class BattleList : public ::testing::Test, public test::ClientFixture {};

TEST_F(BattleList, CreatureFieldsAreReadAtTheirOffsets) {
  SetEntry(7, 5, "Rat", 32000, 31000, 7);
  EXPECT_EQ(EntryAddress(mem, 7), addresses.BATTLELIST_START + 7 * 192);
  EXPECT_EQ(CreatureX(mem, 7), 32000);
  EXPECT_EQ(CreatureY(mem, 7), 31000);
  EXPECT_EQ(CreatureZ(mem, 7), 7);
  EXPECT_EQ(CreatureName(mem, 7), "Rat");
}

TEST_F(BattleList, FindSelfReturnsTheFirstEntryWithTheOwnName) {
  SetEntry(0, 1, "Rat");
  SetEntry(1, 2, "Dice Master");  // a namesake before the own entry
  SetSelf(5, "Dice Master");
  EXPECT_EQ(FindSelfInBattleList(mem), 1);

  SetEntry(1, 2, "dice master");  // case counts
  EXPECT_EQ(FindSelfInBattleList(mem), 5);
}

TEST_F(BattleList, WithoutTheOwnNameFindSelfGivesEntry0) {
  SetEntry(0, 1, "Rat");
  SetSelfId(99);  // no entry carries the own id: the own name reads empty
  // Entry 1 is unused and its name reads empty too; that is not the own character.
  EXPECT_EQ(TryFindSelfInBattleList(mem), std::nullopt);
  EXPECT_EQ(FindSelfInBattleList(mem), 0);
}

TEST_F(BattleList, FindCreatureAt) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> entries;  // id x y z vis
    int32_t x, y, z;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"entry 0 with id 0 ends at once", {{0, 10, 20, 7, 1}, {5, 10, 20, 7, 1}}, 10, 20, 7, -1},
      {"never past the first id 0",
       {{4, 1, 1, 7, 1}, {0, 0, 0, 0, 0}, {5, 10, 20, 7, 1}},
       10,
       20,
       7,
       -1},
      {"invisible creature skipped", {{4, 10, 20, 7, 0}, {5, 10, 20, 7, 1}}, 10, 20, 7, 1},
      {"visibility must be exactly 1", {{4, 10, 20, 7, 2}}, 10, 20, 7, -1},
      {"first match wins", {{4, 10, 20, 7, 1}, {5, 10, 20, 7, 1}}, 10, 20, 7, 0},
      {"other floor", {{4, 10, 20, 6, 1}}, 10, 20, 7, -1},
      {"negative id is a used entry", {{-3, 10, 20, 7, 1}}, 10, 20, 7, 0},
      {"negative query x never matches", {{4, -1, 20, 7, 1}}, -1, 20, 7, -1},
      {"negative query z never matches", {{4, 10, 20, -1, 1}}, 10, 20, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    int32_t i = 0;
    for (const auto& [id, x, y, z, visible] : c.entries) SetEntry(i++, id, "c", x, y, z, visible);
    EXPECT_EQ(FindCreatureAt(mem, c.x, c.y, c.z), c.expected);
  }
}

TEST_F(BattleList, FindCreatureAtStopsReadingAnEntryAtItsFirstMismatch) {
  SetEntry(0, 4, "Rat", 10, 99, 7);
  SetEntry(1, 0, "");
  FindCreatureAt(mem, 10, 20, 7);
  std::vector<platform::Address> fields;
  for (const test::MemoryCall& r : os.reads) fields.push_back(r.address - Entry(0));
  // Entry 0: id, x, y (mismatch); entry 1: id 0.
  EXPECT_EQ(fields, (std::vector<platform::Address>{0, 44, 40, 192}));
}

TEST_F(BattleList, FindCreatureAtLooksAt1300EntriesAtMost) {
  for (int32_t i = 0; i < 1300; ++i) SetEntry(i, i + 1, "c", 1, 1, 7);
  SetEntry(1300, 9999, "c", 10, 20, 7);
  EXPECT_EQ(FindCreatureAt(mem, 10, 20, 7), -1);
  SetEntry(1299, 9999, "c", 10, 20, 7);
  EXPECT_EQ(FindCreatureAt(mem, 10, 20, 7), 1299);
}

}  // namespace
}  // namespace zarvik::client
