#include "client/battle_list.h"

#include "client/address_math.h"

namespace zarvik::client {
namespace {

constexpr int32_t kSelfScanLast = 256;
constexpr int32_t kPositionScanEntries = 1300;
constexpr int32_t kFirstBlockEntries = 16;  // a position search reads on in blocks, doubling
constexpr int32_t kNameBytes = 255;

int32_t Field(TMemory& mem, int32_t index, int offset) {
  return mem.MemReadInteger(AddressSum(EntryAddress(mem, index), offset));
}

}  // namespace

int32_t EntryAddress(TMemory& mem, int32_t index) {
  const Addresses& a = mem.addresses();
  return AddressAt(a.BATTLELIST_START, index, a.bl_offset);
}

// Entries first to first + count - 1 in one read, the last one's name as far as a name reads.
void ReadEntries(TMemory& mem, int32_t first, int32_t count) {
  mem.ReadBlock(EntryAddress(mem, first),
                int64_t{count} * mem.addresses().bl_offset + kEntryName + kNameBytes);
}

std::optional<int32_t> TryFindSelfInBattleList(TMemory& mem) {
  ReadEntries(mem, 0, kSelfScanLast + 1);
  for (int32_t i = 0; i <= kSelfScanLast; ++i) {
    // The own name is read afresh for every comparison: the client may log in meanwhile.
    const std::string own = mem.getName();
    // An empty own name means the character is not in the list (logged out, wrong table); it
    // must not "match" the first unused entry, whose name also reads empty.
    if (!own.empty() && CreatureName(mem, i) == own) return i;
  }
  return std::nullopt;
}

int32_t FindSelfInBattleList(TMemory& mem) { return TryFindSelfInBattleList(mem).value_or(0); }

int32_t CreatureX(TMemory& mem, int32_t index) { return Field(mem, index, kEntryX); }
int32_t CreatureY(TMemory& mem, int32_t index) { return Field(mem, index, kEntryY); }
int32_t CreatureZ(TMemory& mem, int32_t index) { return Field(mem, index, kEntryZ); }

std::string CreatureName(TMemory& mem, int32_t index) {
  return mem.MemReadString(AddressSum(EntryAddress(mem, index), kEntryName));
}

namespace {

// Fields in the order x, y, z, visibility; the first mismatch ends the reading.
bool StandsAt(TMemory& mem, int32_t index, int32_t x, int32_t y, int32_t z) {
  if (x < 0 || CreatureX(mem, index) != x) return false;
  if (y < 0 || CreatureY(mem, index) != y) return false;
  if (z < 0 || CreatureZ(mem, index) != z) return false;
  return Field(mem, index, kEntryVisible) == 1;
}

// Calls `visit` with each used entry, in order, reading on in blocks that double, until it
// returns true (its index is returned) or the used entries end (-1).
template <typename Visit>
int32_t ScanUsedEntries(TMemory& mem, Visit visit) {
  int32_t block = kFirstBlockEntries;
  for (int32_t i = 0, next_block = 0; i < kPositionScanEntries; ++i) {
    if (i == next_block) {
      ReadEntries(mem, i, block);
      next_block += block;
      block *= 2;
    }
    if (Field(mem, i, kEntryId) == 0) return -1;  // end of the used entries
    if (visit(i)) return i;
  }
  return -1;
}

}  // namespace

int32_t FindCreatureAt(TMemory& mem, int32_t x, int32_t y, int32_t z) {
  return ScanUsedEntries(mem, [&](int32_t i) { return StandsAt(mem, i, x, y, z); });
}

std::vector<int32_t> CreaturesNextTo(TMemory& mem, int32_t x, int32_t y, int32_t z) {
  std::vector<int32_t> found;
  const auto near = [](int32_t a, int32_t b) { return int64_t{a} - b >= -1 && int64_t{a} - b <= 1; };
  ScanUsedEntries(mem, [&](int32_t i) {
    if (CreatureZ(mem, i) == z && near(CreatureX(mem, i), x) && near(CreatureY(mem, i), y) &&
        Field(mem, i, kEntryVisible) == 1) {
      found.push_back(i);
    }
    return false;
  });
  return found;
}

}  // namespace zarvik::client
