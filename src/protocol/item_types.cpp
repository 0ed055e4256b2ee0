#include "protocol/item_types.h"

#include <vector>

#include "protocol/wire.h"

namespace zarvik::protocol {
namespace {

constexpr uint8_t kEscape = 0xFD, kStart = 0xFE, kEnd = 0xFF;
// Node types (item groups) and attributes the wire format depends on.
constexpr uint8_t kGroupGround = 1, kGroupContainer = 2, kGroupSplash = 11, kGroupFluid = 12;
constexpr uint8_t kAttrServerId = 0x10, kAttrClientId = 0x11, kAttrTopOrder = 0x2B;
constexpr uint32_t kFlagStackable = 1u << 7, kFlagOnTop = 1u << 13, kFlagAnimation = 1u << 24;

struct Node {
  uint8_t type = 0;
  std::vector<uint8_t> props;  // unescaped
  std::vector<Node> children;
};

// One node starting at `at` (on its 0xFE); leaves `at` after its 0xFF.
bool ReadNode(std::span<const uint8_t> b, size_t& at, Node& node, int depth) {
  if (depth > 2 || at + 1 >= b.size() || b[at] != kStart) return false;
  node.type = b[at + 1];
  at += 2;
  while (at < b.size()) {
    const uint8_t c = b[at];
    if (c == kEscape) {
      if (at + 1 >= b.size()) return false;
      node.props.push_back(b[at + 1]);
      at += 2;
    } else if (c == kStart) {
      node.children.emplace_back();
      if (!ReadNode(b, at, node.children.back(), depth + 1)) return false;
    } else if (c == kEnd) {
      ++at;
      return true;
    } else {
      node.props.push_back(c);
      ++at;
    }
  }
  return false;
}

std::optional<ItemType> ReadItem(const Node& node) {
  WireReader r(node.props);
  const uint32_t flags = r.U32();
  ItemType t;
  t.stackable = flags & kFlagStackable;
  t.on_top = flags & kFlagOnTop;
  t.animated = flags & kFlagAnimation;
  t.ground = node.type == kGroupGround;
  t.container = node.type == kGroupContainer;
  t.fluid = node.type == kGroupSplash || node.type == kGroupFluid;
  while (r.ok() && !r.AtEnd()) {
    const uint8_t attr = r.U8();
    const uint16_t length = r.U16();
    if (attr == kAttrServerId && length == 2) {
      t.server_id = r.U16();
      // Ids 30001 to 30099 are stored shifted; the server reads them back to 1 to 99.
      if (t.server_id > 30000 && t.server_id < 30100) t.server_id -= 30000;
    } else if (attr == kAttrClientId && length == 2) {
      t.client_id = r.U16();
    } else if (attr == kAttrTopOrder && length == 1) {
      t.top_order = r.U8();
    } else {
      r.Skip(length);
    }
  }
  if (!r.ok()) return std::nullopt;
  return t;
}

}  // namespace

std::optional<ItemTypes> ItemTypes::FromOtb(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 6) {
    error = "items.otb: too short";
    return std::nullopt;
  }
  size_t at = 4;  // the identifier: "OTBI" or four zeros
  Node root;
  if (!ReadNode(bytes, at, root, 0)) {
    error = "items.otb: broken node tree";
    return std::nullopt;
  }
  ItemTypes types;
  for (const Node& child : root.children) {
    std::optional<ItemType> type = ReadItem(child);
    if (!type) {
      error = "items.otb: broken item node";
      return std::nullopt;
    }
    if (type->server_id != 0) types.Add(*type);
  }
  return types;
}

void ItemTypes::Add(const ItemType& type) {
  by_server_[type.server_id] = type;
  // Several server ids may share a client id; the first one stands for the client's view.
  server_of_client_.emplace(type.client_id, type.server_id);
}

const ItemType* ItemTypes::ByClientId(uint16_t client_id) const {
  const auto it = server_of_client_.find(client_id);
  return it == server_of_client_.end() ? nullptr : ByServerId(it->second);
}

const ItemType* ItemTypes::ByServerId(uint16_t server_id) const {
  const auto it = by_server_.find(server_id);
  return it == by_server_.end() ? nullptr : &it->second;
}

}  // namespace zarvik::protocol
