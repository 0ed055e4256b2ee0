// Within a handler the reader answers from what it read since the stand's last wait or send:
// every region costs one read of the client, a value is never older than that wait, and a read
// near memory that cannot be read gives what a read of the client gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/battle_list.h"
#include "client/client_fixture.h"
#include "client/containers.h"
#include "client/memory.h"

namespace zarvik::client {
namespace {

class Snapshot : public ::testing::Test, public test::ClientFixture {};

TEST_F(Snapshot, AHandlerSeesOneMomentUntilItsNextWaitOrSend) {
  process().Poke32(0x500, 1);
  {
    const TMemory::ClientSession session(mem);
    EXPECT_EQ(mem.MemReadInteger(0x500), 1);
    process().Poke32(0x500, 2);  // the client moves on while the handler runs
    EXPECT_EQ(mem.MemReadInteger(0x500), 1);
    EXPECT_EQ(mem.MemReadSmallInt(0x500), 1);  // the same moment, field by field
    mem.Forget();                              // the stand waits or sends
    EXPECT_EQ(mem.MemReadInteger(0x500), 2);
    process().Poke32(0x500, 3);
  }
  {
    const TMemory::ClientSession session(mem);  // the next handler starts afresh
    EXPECT_EQ(mem.MemReadInteger(0x500), 3);
    {
      const TMemory::ClientSession nested(mem);  // a tick inside a message box's loop
      process().Poke32(0x500, 4);
      EXPECT_EQ(mem.MemReadInteger(0x500), 4);
      process().Poke32(0x500, 5);
    }
    EXPECT_EQ(mem.MemReadInteger(0x500), 5);  // and what it read goes with it
  }
  // Without a session every read reads the client.
  process().Poke32(0x500, 6);
  EXPECT_EQ(mem.MemReadInteger(0x500), 6);
  process().Poke32(0x500, 7);
  EXPECT_EQ(mem.MemReadInteger(0x500), 7);
}

// The ticks of one wake run with no wait between them: the ones run as the wake's share its
// look-up of the client and what they read, as one handler would; any other handler, a wait or
// a send starts afresh, and nothing outlives the wake.
TEST_F(Snapshot, TheTicksOfOneWakeGoOnFromWhatTheWakeRead) {
  process().Poke32(0x500, 1);
  const auto tick_reads = [&](int32_t expected) {
    return [&, expected] {
      const TMemory::ClientSession tick(mem);
      EXPECT_EQ(mem.MemReadInteger(0x500), expected);
    };
  };
  {
    TMemory::Wake wake(mem);
    wake.Run(tick_reads(1));
    process().Poke32(0x500, 2);  // the client moves on while the wake's ticks run
    const size_t reads = os.reads.size(), opens = os.opens.size();
    wake.Run(tick_reads(1));
    EXPECT_EQ(os.reads.size(), reads);
    EXPECT_EQ(os.opens.size(), opens);
    tick_reads(2)();  // a handler not run as the wake's, a click say
    process().Poke32(0x500, 3);
    wake.Run([&] {
      tick_reads(2)();  // it went on from what that handler read
      mem.Forget();     // the tick waits or sends
      tick_reads(3)();
    });
    process().Poke32(0x500, 4);
    wake.Run([] {});  // a tick that did not run (its handler still running) lends nothing on
    tick_reads(4)();
  }
  process().Poke32(0x500, 5);
  const TMemory::ClientSession next(mem);
  EXPECT_EQ(mem.MemReadInteger(0x500), 5);
}

// What each operation costs in reads of the client, the fixture's records, slot arrays and
// pointers each lying on pages of their own; the reader's own reads are as many as ever.
TEST_F(Snapshot, EachRegionIsOneReadOfTheClient) {
  SetSelf(0, "Dice Master");
  for (int32_t i = 1; i < 40; ++i) SetEntry(i, 100 + i, "Someone", 10, 10, 7);
  SetContainer(0, 0, {{3043, 40}, {2854, 0}, {3035, 57}}, "Bag");
  SetContainer(1, 1, {{3497, 0}, {5795, 0}, {2949, 0}});
  SetContainer(2, 2, {{3043, 2}, {3035, 50}});
  struct Case {
    const char* name;
    std::function<void()> operation;
    size_t client_reads;
  };
  const std::vector<Case> cases = {
      // The chain (backpack_ptr, its object, the list), the window's object, record and slots.
      {"container 0 counted twice", [&] {
         CountInMainBp(mem, 3043);
         CountInMainBp(mem, 3035);
       }, 6},
      {"the die: six faces on two fields", [&] {
         for (int32_t f = 1; f <= 6; ++f) FindDiceFace(mem, kDieBase + f);
       }, 9},
      {"a field's slots, number and name", [&] {
         CountOnCounter(mem, 3043);
         ContainerNumber(mem, 2);
         ContainerName(mem, 2);
       }, 9},
      // The own id, then the 201 entries in one block.
      {"the own name", [&] { mem.getName(); }, 2},
      {"the own index: 257 names compared", [&] { FindSelfInBattleList(mem); }, 2},
      // 16 entries, then the next 32, where entry 40 has id 0.
      {"a square nobody stands on", [&] { FindCreatureAt(mem, 1, 1, 7); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t reader_reads = mem.ReadCount();
    c.operation();
    const uint64_t reads_without = mem.ReadCount() - reader_reads;
    os.reads.clear();
    {
      const TMemory::ClientSession session(mem);
      c.operation();
      EXPECT_EQ(os.reads.size(), c.client_reads);
      c.operation();  // again before a wait: nothing more to read
      EXPECT_EQ(os.reads.size(), c.client_reads);
    }
    EXPECT_EQ(mem.ReadCount() - reader_reads, 3 * reads_without);
  }
}

// Readable or not goes by whole pages; within a handler a read near a page that cannot be read
// gives what reading the client gives, and a page that could not be read is asked for again.
TEST_F(Snapshot, ReadsNearMemoryThatCannotBeReadAreAsWithoutIt) {
  const platform::Address page_end = 0x5000;  // the page from here on cannot be read
  struct Case {
    const char* name;
    std::function<void()> lay_out;
    std::function<std::string()> read;
    std::string expected;
  };
  const auto text = [&](platform::Address at) {
    return [&, at] { return mem.MemReadString(static_cast<int32_t>(at)); };
  };
  const auto integer = [&](platform::Address at) {
    return [&, at] { return std::to_string(mem.MemReadInteger(static_cast<int32_t>(at))); };
  };
  const std::vector<Case> cases = {
      {"a text up to the page", [&] { process().PokeText(page_end - 40, std::string(40, 'w'), false); },
       text(page_end - 40), std::string(40, 'w')},
      {"a text ended before the page", [&] { process().PokeText(page_end - 100, "Dice Master"); },
       text(page_end - 100), "Dice Master"},
      {"a text inside the page", [&] { process().PokeText(page_end + 8, "Dice Master"); },
       text(page_end + 8), ""},
      {"a number across the page", [&] { process().Poke32(page_end - 2, 0x01020304); },
       integer(page_end - 2), "0"},
      {"a number just before it", [&] { process().Poke32(page_end - 4, 77); },
       integer(page_end - 4), "77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    process().unreadable.clear();
    c.lay_out();
    process().PokeText(page_end, "JUNK", false);
    process().NoAccessPage(page_end);
    const std::string without = c.read();
    EXPECT_EQ(without, c.expected);
    const TMemory::ClientSession session(mem);
    EXPECT_EQ(c.read(), without);
    EXPECT_EQ(c.read(), without);  // from the snapshot, or read again where it cannot hold it
  }

  // A block that runs into the page keeps what lies before it; past it, each read reads anew.
  process().unreadable.clear();
  process().Poke32(0x4000, 11);
  process().Poke32(0x6000, 22);
  process().NoAccessPage(0x5000);
  const TMemory::ClientSession session(mem);
  mem.ReadBlock(0x4000, 0x3000);
  os.reads.clear();
  EXPECT_EQ(mem.MemReadInteger(0x4000), 11);
  EXPECT_TRUE(os.reads.empty());
  EXPECT_EQ(mem.MemReadInteger(0x6000), 22);
  EXPECT_EQ(os.reads.size(), 1u);
  EXPECT_EQ(mem.MemReadInteger(0x5000), 0);
  process().unreadable.clear();  // the client maps the page
  process().Poke32(0x5000, 33);
  EXPECT_EQ(mem.MemReadInteger(0x5000), 33);
}

TEST_F(Snapshot, AWriteIsWhatTheNextReadFinds) {
  process().PokeText(0x3000, "16:32 Ann [45]: h");
  const TMemory::ClientSession session(mem);
  EXPECT_EQ(mem.MemReadString(0x3000), "16:32 Ann [45]: h");
  mem.MemWriteString(0x3000, " ", 17);  // the chat line blanked
  EXPECT_EQ(mem.MemReadString(0x3000), " ");
  EXPECT_EQ(process().Peek8(0x3000), ' ');

  // A write that fails may have written part: the next read asks the client.
  process().PokeText(0x2000, "Dice Master");
  EXPECT_EQ(mem.MemReadString(0x2000), "Dice Master");
  process().NoAccessPage(0x2000);
  mem.MemWriteString(0x2000, "x", 4);
  EXPECT_EQ(mem.MemReadString(0x2000), "");
}

}  // namespace
}  // namespace zarvik::client
