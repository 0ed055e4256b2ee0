#pragma once
// The client's memory as the stand reads it: a sparse image of 4 KiB pages, laid out from the
// client state (what the server has told the client) at the layout's addresses. Reads that touch a page never laid out fail.
//
// What is laid out (addresses as the stand names them; see HeapPlacement for where the data
// behind pointers goes when the module is not at 0x400000):
//   xselfID, selfX, selfY, selfZ     own creature id and position, 32-bit
//   BATTLELIST_START + i*bl_offset   1300 entries: id +0, name +4, z +36, y +40, x +44,
//                                    outfit +96, visibility +164; id 0 after the last used one
//   [backpack_ptr] -> p1, [p1+bp_offset1] -> p2, [p2+bp_offset2+4n] -> p3 (window n in opening
//   order), [p3+bp_offset3] -> p4, record R = p4+bp_offset4: container number at p4, title at
//   R, item count at R+36, slot array address at R+44; slot k at slots+k*StepSlot with count
//   (16-bit) at +4 and item id (16-bit) at +8
//   [lastmsg] -> P1, [P1+20] -> P2, [P2+72] -> P3, the last chat line at P3
//
// The chat text keeps what was written into it until the next chat line. A window's slots
// beyond its item count keep the stack they last showed for as long as the window stays open
// (stale stacks, as in the real client). Other writes last until the next layout.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sim/layout.h"
#include "sim/placement.h"
#include "sim/client_state.h"

namespace zarvik::sim {

class MemoryImage {
 public:
  static constexpr uint32_t kPageSize = 4096;
  static constexpr int32_t kBattleEntries = 1300;
  static constexpr int32_t kChatCapacity = 512;

  MemoryImage();
  ~MemoryImage();

  // Lays the client state out afresh. `module_delta` is the load address minus 0x400000.
  void Rebuild(const ClientState& client, const Layout& layout, uint32_t module_delta,
               HeapPlacement placement);
  bool Read(uint32_t address, std::span<uint8_t> out) const;
  bool Write(uint32_t address, std::span<const uint8_t> bytes);
  void Clear();

 private:
  using Page = std::array<uint8_t, kPageSize>;

  uint8_t* Byte(uint32_t address, bool create);
  void Map(uint32_t address, uint32_t length);
  void Put(uint32_t address, std::span<const uint8_t> bytes);
  void Put32(uint32_t address, int32_t value);
  void Put16(uint32_t address, int16_t value);
  void PutText(uint32_t address, const std::string& text, uint32_t room);
  void LayOutSelf(const ClientState& client, const Layout& layout, uint32_t delta);
  void LayOutBattleList(const ClientState& client, const Layout& layout, uint32_t delta);
  void LayOutContainers(const ClientState& client, const Layout& layout, uint32_t delta, uint32_t single,
                        uint32_t twice);
  void LayOutChat(const ClientState& client, const Layout& layout, uint32_t delta, uint32_t shift);

  std::map<uint32_t, std::unique_ptr<Page>> pages_;
  std::vector<std::unique_ptr<Page>> spare_;
  std::vector<uint8_t> chat_;  // the chat text as the client holds it, writes included
  uint64_t chat_serial_ = ~0ull;
  uint32_t chat_address_ = 0;
  // By window serial: (count, item id) of every slot the window has shown.
  std::map<uint32_t, std::vector<std::pair<int16_t, int16_t>>> slot_history_;
};

}  // namespace zarvik::sim
