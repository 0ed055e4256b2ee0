#include "client/memory.h"

#include <gtest/gtest.h>

#include "client/client_fixture.h"

namespace zarvik::client {
namespace {

class Memory : public ::testing::Test, public test::ClientFixture {};

TEST_F(Memory, ReadsAreLittleEndianAndSigned) {
  const uint8_t bytes[] = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x80};
  process().Poke(0x1000, bytes);
  EXPECT_EQ(mem.MemReadInteger(0x1000), -2);
  EXPECT_EQ(mem.MemReadInteger(0x1004), 0x801234);
  EXPECT_EQ(mem.MemReadSmallInt(0x1000), -2);
  EXPECT_EQ(mem.MemReadSmallInt(0x1004), 0x1234);
  EXPECT_EQ(mem.MemReadByte(0x1006), 0x80);
}

TEST_F(Memory, EveryReadOpensTheWindowsProcessAndClosesIt) {
  mem.MemReadInteger(0x10);
  mem.MemReadString(0x20);
  ASSERT_EQ(os.opens.size(), 2u);
  for (const test::OpenCall& open : os.opens) {
    EXPECT_EQ(open.access, 0x1F0FFFu);
    EXPECT_EQ(open.process, kProcess);
  }
  EXPECT_EQ(os.closes.size(), 2u);
  EXPECT_EQ(os.OpenHandles(), 0u);
  EXPECT_EQ(os.reads[1].size, 255u);  // a text is one read of 255 bytes
  EXPECT_EQ(mem.ReadCount(), 2u);
}

TEST_F(Memory, ProcessIsFoundFromTheWindowAtEachRead) {
  process().Poke32(0x500, 1);
  EXPECT_EQ(mem.MemReadInteger(0x500), 1);
  // The client restarted under the same window handle in a new process.
  os.windows[0].process = 777;
  os.Process(777).Poke32(0x500, 2);
  EXPECT_EQ(mem.MemReadInteger(0x500), 2);
}

TEST_F(Memory, FailedReadsGiveZeroAndEmptyText) {
  process().Poke32(0x500, 99);
  process().PokeText(0x600, "Dice Master");
  process().NoAccessPage(0x500);
  EXPECT_EQ(mem.MemReadInteger(0x500), 0);
  EXPECT_EQ(mem.MemReadSmallInt(0x502), 0);
  EXPECT_EQ(mem.MemReadByte(0x503), 0);
  EXPECT_EQ(mem.MemReadString(0x600), "");

  state.ClientWindow = model::kNoClient;
  process().unreadable.clear();
  EXPECT_EQ(mem.MemReadInteger(0x500), 0);
  EXPECT_EQ(mem.MemReadString(0x600), "");
  EXPECT_EQ(os.OpenHandles(), 0u);
}

TEST_F(Memory, ModuleBaseIsAddedWithWrapAround) {
  struct Case {
    const char* name;
    int32_t module_base;
    int32_t address;
    platform::Address lands_at;
  };
  const std::vector<Case> cases = {
      {"preferred base", 0, 0x956034, 0x956034},
      {"relocated", 0x1000000, 0x956034, 0x1956034},
      {"module not found", -0x400000, 0x100, 0xFFC00100},
      {"sum past 2^32", 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFE},
      {"negative address", 0, -4, 0xFFFFFFFC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os.reads.clear();
    mem.ModuleBase = c.module_base;
    mem.MemReadByte(c.address);
    ASSERT_EQ(os.reads.size(), 1u);
    EXPECT_EQ(os.reads[0].address, c.lands_at);
  }
}

TEST_F(Memory, MemReadStringStopsAtZeroOr15AndAt255Characters) {
  struct Case {
    const char* name;
    std::string bytes;
    bool terminate;
    std::string expected;
  };
  const std::string long_name(255, 'a');
  const std::vector<Case> cases = {
      {"terminated", "Dice Master", true, "Dice Master"},
      {"byte 15 cuts the name", std::string("Dice\x0FMaster"), true, "Dice"},
      {"255 characters without terminator", long_name + "XYZ", false, long_name},
      {"empty", "", true, ""},
      {"high bytes kept", "K\xE4se", true, "K\xE4se"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    process().PokeText(0x2000, c.bytes, c.terminate);
    EXPECT_EQ(mem.MemReadString(0x2000), c.expected);
  }
}

// Windows fails a read as a whole when it runs into a page that cannot be read: a chat line or a
// container title within 255 bytes of the end of its memory is read up to that page.
TEST_F(Memory, MemReadStringBeforeAPageThatCannotBeRead) {
  struct Case {
    const char* name;
    platform::Address text_at;
    std::string bytes;
    bool terminate;
    std::string expected;
    std::vector<size_t> read_sizes;  // whole, then up to the page
  };
  const platform::Address page_end = 0x5000;  // the page from here on cannot be read
  const std::string up_to_the_end(40, 'w');
  const std::string cut = std::string("Browse\x0F") + "Field";
  const std::vector<Case> cases = {
      {"100 bytes before the page", page_end - 100, "Dice Master", true, "Dice Master", {255, 100}},
      {"up to the page", page_end - 40, up_to_the_end, false, up_to_the_end, {255, 40}},
      {"cut by byte 15 before the page", page_end - 100, cut, true, "Browse", {255, 100}},
      {"far from the page: one read", page_end - 300, "Dice Master", true, "Dice Master", {255}},
      {"inside the page", page_end + 8, "Dice Master", true, "", {255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().memory.clear();
    process().unreadable.clear();
    process().PokeText(c.text_at, c.bytes, c.terminate);
    process().PokeText(page_end, "JUNK", false);
    process().NoAccessPage(page_end);
    os.reads.clear();
    const uint64_t before = mem.ReadCount();
    EXPECT_EQ(mem.MemReadString(static_cast<int32_t>(c.text_at)), c.expected);
    std::vector<size_t> sizes;
    for (const test::MemoryCall& r : os.reads) sizes.push_back(r.size);
    EXPECT_EQ(sizes, c.read_sizes);
    EXPECT_EQ(mem.ReadCount() - before, 1u);  // one read of the reader, however many calls
    EXPECT_EQ(os.OpenHandles(), 0u);
  }
}

TEST_F(Memory, MemWriteStringWritesExactlySizeBytesZeroPadded) {
  mem.ModuleBase = 0x10;
  process().PokeText(0x3010, "XXXXXXXX", false);
  mem.MemWriteString(0x3000, "ab", 5);
  EXPECT_EQ(mem.MemReadString(0x3000), "ab");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(process().Peek8(0x3010 + i), i < 2 ? "ab"[i] : (i < 5 ? 0 : 'X')) << i;
  }
  mem.MemWriteString(0x3000, "hello", 1);  // cut to the size
  EXPECT_EQ(process().Peek8(0x3010), 'h');
  EXPECT_EQ(process().Peek8(0x3011), 'b');
  const size_t writes = os.writes.size();
  mem.MemWriteString(0x3000, "hello", 0);
  mem.MemWriteString(0x3000, "hello", -3);
  EXPECT_EQ(os.writes.size(), writes);
  EXPECT_EQ(os.OpenHandles(), 0u);
}

TEST_F(Memory, GetModuleBaseAddressMatchesTheNameInAnyCase) {
  struct Case {
    const char* name;
    std::vector<platform::ModuleInfo> modules;
    uint32_t expected;
  };
  std::vector<platform::ModuleInfo> crowded(1024, {"other.dll", 0x10000000});
  crowded.push_back({"Tibia.exe", 0x400000});  // module 1025 is out of reach
  const std::vector<Case> cases = {
      {"lower case", {{"ntdll.dll", 0x7C900000}, {"tibia.exe", 0x1400000}}, 0x1400000},
      {"upper case", {{"TIBIA.EXE", 0x500000}}, 0x500000},
      {"first match wins", {{"Tibia.exe", 0x400000}, {"tibia.exe", 0x800000}}, 0x400000},
      {"absent", {{"Tibia2.exe", 0x400000}}, 0},
      {"beyond 1024 modules", crowded, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().modules = c.modules;
    os.opens.clear();
    EXPECT_EQ(mem.GetModuleBaseAddress(kProcess, "Tibia.exe"), c.expected);
    ASSERT_EQ(os.opens.size(), 1u);
    EXPECT_EQ(os.opens[0].access, 0x410u);
    EXPECT_EQ(os.OpenHandles(), 0u);
  }
  process().can_open = false;
  EXPECT_EQ(mem.GetModuleBaseAddress(kProcess, "Tibia.exe"), 0u);
}

TEST_F(Memory, FindModuleSaysWhyNothingWasFound) {
  struct Case {
    const char* name;
    bool can_open;
    int list_failures;
    std::vector<platform::ModuleInfo> modules;
    ModuleSearch expected;
    uint32_t base;
  };
  const std::vector<platform::ModuleInfo> listed = {{"ntdll.dll", 0x7C900000},
                                                    {"tibia.exe", 0x500000}};
  const std::vector<Case> cases = {
      {"found", true, 0, listed, ModuleSearch::kFound, 0x500000},
      {"not in the list", true, 0, {{"Tibia2.exe", 0x400000}}, ModuleSearch::kNotFound, 0},
      {"the list cannot be had", true, 1, listed, ModuleSearch::kNotListed, 0},
      {"the process cannot be opened", false, 0, listed, ModuleSearch::kNotOpened, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    process().can_open = c.can_open;
    process().module_list_failures = c.list_failures;
    process().modules = c.modules;
    const ModuleLookup lookup = mem.FindModule(kProcess, "Tibia.exe");
    EXPECT_EQ(lookup.result, c.expected);
    EXPECT_EQ(lookup.base, c.base);
    EXPECT_EQ(os.OpenHandles(), 0u);
  }
}

// Each handler of the program holds a session: its reads share one handle, found and opened at
// the first read and closed at the end; the next handler finds the client anew.
TEST_F(Memory, ASessionSharesOneHandleUntilItsEnd) {
  process().Poke32(0x500, 7);
  {
    const TMemory::ClientSession session(mem);
    {
      const TMemory::ClientSession nested(mem);  // a tick inside a message box's loop
      EXPECT_EQ(mem.MemReadInteger(0x500), 7);
    }
    EXPECT_EQ(mem.MemReadString(0x500), "\x07");
    mem.MemWriteString(0x600, "x", 2);
    EXPECT_EQ(os.opens.size(), 1u);
    EXPECT_EQ(os.OpenHandles(), 1u);
    // The lookup for the module opens its own handle with its own access, and closes it.
    EXPECT_EQ(mem.GetModuleBaseAddress(kProcess, "Tibia.exe"), 0x400000u);
    EXPECT_EQ(os.OpenHandles(), 1u);
  }
  EXPECT_EQ(os.OpenHandles(), 0u);
  EXPECT_EQ(os.closes.size(), 2u);
  ASSERT_EQ(os.reads.size(), 2u);
  EXPECT_EQ(os.reads[0].handle, os.reads[1].handle);
  EXPECT_EQ(mem.ReadCount(), 2u);

  // A session whose client cannot be opened gives 0 without asking again.
  process().can_open = false;
  os.opens.clear();
  {
    const TMemory::ClientSession session(mem);
    EXPECT_EQ(mem.MemReadInteger(0x500), 0);
    EXPECT_EQ(mem.MemReadInteger(0x500), 0);
  }
  EXPECT_EQ(os.opens.size(), 1u);
  // The next session finds the client anew.
  process().can_open = true;
  {
    const TMemory::ClientSession session(mem);
    EXPECT_EQ(mem.MemReadInteger(0x500), 7);
  }
  EXPECT_EQ(os.OpenHandles(), 0u);
}

// Before a client is chosen ClientWindow holds 666, which the system may resolve to another
// program's window: no process is opened, read or written.
TEST_F(Memory, NothingIsOpenedBeforeAttachment) {
  os.AddWindow(model::kNoClient, 999, "Some other program");
  os.Process(999).PokeText(0x600, "other program's memory");
  state.ClientWindow = model::kNoClient;
  EXPECT_EQ(mem.MemReadInteger(0x600), 0);
  EXPECT_EQ(mem.MemReadString(0x600), "");
  EXPECT_EQ(mem.getName(), "");
  mem.MemWriteString(0x600, "x", 4);
  EXPECT_EQ(mem.OpenClient(platform::kProcessAllAccess), 0u);
  {
    const TMemory::ClientSession session(mem);
    EXPECT_EQ(mem.MemReadInteger(0x600), 0);
  }
  EXPECT_TRUE(os.opens.empty());
  EXPECT_TRUE(os.reads.empty());
  EXPECT_TRUE(os.writes.empty());
}

TEST_F(Memory, GetNameScansEntries0To200AndTheLastMatchWins) {
  SetSelfId(77);
  SetEntry(3, 77, "Dice Master");
  EXPECT_EQ(mem.getName(), "Dice Master");

  SetEntry(200, 77, "Stale Copy");
  SetEntry(201, 77, "Out Of Range");
  EXPECT_EQ(mem.getName(), "Stale Copy");

  SetSelfId(0x12345);
  EXPECT_EQ(mem.getName(), "");
}

TEST_F(Memory, GetNameNeverMatchesANegativeOwnId) {
  SetSelfId(-5);
  SetEntry(0, -5, "Ghost");
  EXPECT_EQ(mem.getName(), "");
}

TEST_F(Memory, GetNameReadsTheIdAnd201EntriesPlusOneNamePerMatch) {
  SetSelf(4, "Dice Master");
  const uint64_t before = mem.ReadCount();
  mem.getName();
  EXPECT_EQ(mem.ReadCount() - before, 203u);
}

TEST_F(Memory, GetbpaAtThePreferredBaseIsThePlainChain) {
  const platform::Address record = SetContainer(2, 9, {});
  EXPECT_EQ(mem.getbpa(2), static_cast<int32_t>(record));
  EXPECT_EQ(mem.getbpa(2), 0x200000 + 2 * 0x1000 + addresses.bp_offset4);
}

TEST_F(Memory, GetbpaAddsModuleBaseAgainInItsLastThreeSteps) {
  const int32_t m = 0x10000;
  mem.ModuleBase = m;
  const client::Addresses& a = addresses;
  // Each read lands at its argument + m; steps 3 and 4 carry one m more in the argument.
  process().Poke32(a.backpack_ptr + m, 0x100000);
  process().Poke32(0x100000 + a.bp_offset1 + m, 0x110000);
  process().Poke32(0x110000 + a.bp_offset2 + 4 * 1 + 2 * m, 0x120000);
  process().Poke32(0x120000 + a.bp_offset3 + 2 * m, 0x200000);
  EXPECT_EQ(mem.getbpa(1), 0x200000 + a.bp_offset4 + m);
}

TEST_F(Memory, TodbgAppendsATimeStampedLine) {
  mem.todbg("hello");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "20.12.2026 12:00:00: hello");
}

}  // namespace
}  // namespace zarvik::client
