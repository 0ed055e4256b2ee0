// Containers and the inventory: 0x6E to 0x72, 0x78, 0x79.
#include "protocol/parsers.h"

namespace zarvik::protocol::detail {

bool ParseItemMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out) {
  WireReader& r = c.r;
  switch (opcode) {
    case 0x6E: {
      OpenContainerMsg m;
      m.container = r.U8();
      m.item = ReadItem(c);
      m.name = r.String();
      m.capacity = r.U8();
      m.has_parent = r.U8() != 0;
      m.drag_and_drop = r.U8() != 0;
      m.pagination = r.U8() != 0;
      m.size = r.U16();
      m.first_index = r.U16();
      const uint8_t shown = r.U8();
      for (int i = 0; i < shown && c.ok(); ++i) m.items.push_back(ReadItem(c));
      out.push_back(std::move(m));
      return true;
    }
    case 0x6F: out.push_back(CloseContainerMsg{r.U8()}); return true;
    case 0x70:
    case 0x71: {
      const uint8_t container = r.U8();
      const uint16_t slot = r.U16();
      const WireItem item = ReadItem(c);
      if (opcode == 0x70) {
        out.push_back(AddContainerItemMsg{container, slot, item});
      } else {
        out.push_back(UpdateContainerItemMsg{container, slot, item});
      }
      return true;
    }
    case 0x72: {
      RemoveContainerItemMsg m;
      m.container = r.U8();
      m.slot = r.U16();
      if (r.PeekU16() == 0) {
        r.U16();
      } else {
        m.has_last_item = true;
        m.last_item = ReadItem(c);
      }
      out.push_back(m);
      return true;
    }
    case 0x78: {
      InventoryItemMsg m;
      m.slot = r.U8();
      m.item = ReadItem(c);
      out.push_back(m);
      return true;
    }
    case 0x79: out.push_back(InventoryEmptyMsg{r.U8()}); return true;
    default: return false;
  }
}

}  // namespace zarvik::protocol::detail
