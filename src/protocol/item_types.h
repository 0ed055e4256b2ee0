#pragma once
// What the client must know of an item type to read it off the wire, and to place it in a tile's
// stack: taken from the server's items.otb (a tree of nodes: 0xFE opens one, 0xFF closes it,
// 0xFD escapes the next byte; under the root one node per item type, its group as the node
// type, then 32-bit flags and attributes of one byte, a 16-bit length and the data).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace zarvik::protocol {

struct ItemType {
  uint16_t server_id = 0;
  uint16_t client_id = 0;
  bool stackable = false;   // a count byte follows the id on the wire
  bool fluid = false;       // a splash or a fluid container: a fluid byte follows
  bool animated = false;    // an animation phase byte follows
  bool ground = false;      // the bottom of a tile's stack
  bool on_top = false;      // above the creatures, ordered by top_order
  uint8_t top_order = 0;
  bool container = false;
};

class ItemTypes {
 public:
  // Reads items.otb. Error text in `error` when the file is not one.
  static std::optional<ItemTypes> FromOtb(std::span<const uint8_t> bytes, std::string& error);
  // Types given directly (tests, recorded fixtures).
  void Add(const ItemType& type);

  const ItemType* ByClientId(uint16_t client_id) const;
  const ItemType* ByServerId(uint16_t server_id) const;
  size_t size() const { return by_server_.size(); }

 private:
  std::map<uint16_t, ItemType> by_server_;
  std::map<uint16_t, uint16_t> server_of_client_;
};

}  // namespace zarvik::protocol
