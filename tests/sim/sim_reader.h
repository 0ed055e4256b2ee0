#pragma once
// A small reader of the client's memory layouts, written for these tests from the layouts
// alone (not the stand's reader), so that the simulated client is checked against the layouts
// rather than against the code that reads them.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/client_os.h"
#include "sim/layout.h"

namespace zarvik::sim::testing {

class SimReader {
 public:
  SimReader(platform::ClientOs& os, platform::ProcessId process, const Layout& layout,
            int32_t module_delta = 0)
      : os_(os), process_(process), layout_(layout), delta_(static_cast<uint32_t>(module_delta)) {}

  bool ok() const { return ok_; }
  void ResetOk() { ok_ = true; }

  // Reads at address + the module offset, as the stand's reader does.
  bool Bytes(int32_t address, void* out, size_t n) {
    const platform::Handle h = os_.OpenProcess(platform::kProcessAllAccess, process_);
    std::vector<uint8_t> buf(n);
    const bool good = h != 0 && os_.ReadMemory(h, static_cast<uint32_t>(address) + delta_, buf);
    if (h != 0) os_.CloseHandle(h);
    if (good) std::memcpy(out, buf.data(), n);
    if (!good) ok_ = false;
    return good;
  }
  int32_t Int(int32_t address) {
    int32_t v = 0;
    return Bytes(address, &v, 4) ? v : 0;
  }
  int16_t Small(int32_t address) {
    int16_t v = 0;
    return Bytes(address, &v, 2) ? v : 0;
  }
  std::string Text(int32_t address) {
    char buf[255];
    if (!Bytes(address, buf, sizeof buf)) return "";
    std::string s;
    for (char c : buf) {
      if (c == 0 || c == 15) break;
      s.push_back(c);
    }
    return s;
  }
  bool Write(int32_t address, const std::vector<uint8_t>& bytes) {
    const platform::Handle h = os_.OpenProcess(platform::kProcessAllAccess, process_);
    const bool good = h != 0 && os_.WriteMemory(h, static_cast<uint32_t>(address) + delta_, bytes);
    if (h != 0) os_.CloseHandle(h);
    return good;
  }

  // The container chain, with the module offset added again in its last three steps.
  int32_t Record(int32_t n) {
    const int32_t d = static_cast<int32_t>(delta_);
    const int32_t p1 = Int(layout_.backpack_ptr);
    const int32_t p2 = Int(p1 + layout_.bp_offset1);
    const int32_t p3 = Int(p2 + layout_.bp_offset2 + 4 * n + d);
    const int32_t p4 = Int(p3 + layout_.bp_offset3 + d);
    return p4 + layout_.bp_offset4 + d;
  }
  struct Slot {
    int32_t id = 0;
    int32_t count = 0;
    bool operator==(const Slot&) const = default;
  };
  struct Container {
    std::string name;
    int32_t number = -1;
    std::vector<Slot> slots;  // the live slots
  };
  Container ReadContainer(int32_t n) {
    Container c;
    const int32_t r = Record(n);
    c.name = Text(r);
    c.number = Int(r - layout_.bp_offset4);
    const int32_t count = Int(r + 36);
    const int32_t slots = Int(r + 44);
    for (int32_t k = 0; k < count && k < 300; ++k) c.slots.push_back(SlotAt(slots, k));
    return c;
  }
  Slot SlotAt(int32_t slots, int32_t k) {
    return {Small(slots + k * layout_.StepSlot + 8), Small(slots + k * layout_.StepSlot + 4)};
  }
  int32_t SlotArray(int32_t n) { return Int(Record(n) + 44); }

  struct Entry {
    int32_t id = 0;
    std::string name;
    int32_t x = 0, y = 0, z = 0, outfit = 0, visible = 0;
  };
  Entry BattleEntry(int32_t i) {
    const int32_t e = layout_.BATTLELIST_START + i * layout_.bl_offset;
    return {Int(e), Text(e + 4), Int(e + 44), Int(e + 40), Int(e + 36), Int(e + 96), Int(e + 164)};
  }
  // Entries up to the first id 0.
  std::vector<Entry> BattleList() {
    std::vector<Entry> list;
    for (int32_t i = 0; i < 1300; ++i) {
      Entry e = BattleEntry(i);
      if (e.id == 0) break;
      list.push_back(e);
    }
    return list;
  }
  int32_t ChatAddress() {
    const int32_t p1 = Int(layout_.lastmsg);
    const int32_t p2 = Int(p1 + 20);
    return Int(p2 + 72);
  }
  std::string Chat() { return Text(ChatAddress()); }
  int32_t SelfId() { return Int(layout_.xselfID); }
  int32_t SelfX() { return Int(layout_.selfX); }
  int32_t SelfY() { return Int(layout_.selfY); }
  int32_t SelfZ() { return Int(layout_.selfZ); }

 private:
  platform::ClientOs& os_;
  platform::ProcessId process_;
  Layout layout_;
  uint32_t delta_;
  bool ok_ = true;
};

}  // namespace zarvik::sim::testing
