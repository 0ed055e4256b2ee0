// items.otb: the node tree with its escapes, and what the wire format takes from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "protocol/item_types.h"
#include "protocol/wire.h"

namespace zarvik::protocol {
namespace {

// One item node: group, flags, server id, client id, maybe a top order. Bytes that are the
// tree's own markers are escaped, as the file writes them.
void AddItem(std::vector<uint8_t>& file, uint8_t group, uint32_t flags, uint16_t server,
             uint16_t client, int top_order = -1) {
  WireWriter props;
  props.U32(flags).U8(0x10).U16(2).U16(server).U8(0x11).U16(2).U16(client);
  props.U8(0x20).U16(3).U8(0xFE).U8(0xFF).U8(0xFD);  // an attribute the reader skips
  if (top_order >= 0) props.U8(0x2B).U16(1).U8(static_cast<uint8_t>(top_order));
  file.push_back(0xFE);
  file.push_back(group);
  for (uint8_t b : props.bytes()) {
    if (b >= 0xFD) file.push_back(0xFD);
    file.push_back(b);
  }
  file.push_back(0xFF);
}

std::vector<uint8_t> SmallOtb() {
  std::vector<uint8_t> file{0, 0, 0, 0, 0xFE, 0x00};
  WireWriter root;
  root.U32(0).U8(0x01).U16(4).U32(3);  // a version attribute, shortened
  file.insert(file.end(), root.bytes().begin(), root.bytes().end());
  AddItem(file, 0, 1u << 7, 2160, 3043);                 // crystal coin: stackable
  AddItem(file, 2, 0, 1987, 2853);                       // bag: a container
  AddItem(file, 12, 0, 0x05FD, 0xFEFF);                  // a fluid container; ids to escape
  AddItem(file, 1, 1u << 24, 30004, 4526);               // animated ground, id stored shifted
  AddItem(file, 0, 1u << 13, 1618, 3497, 2);             // on top, order 2
  file.push_back(0xFF);
  return file;
}

TEST(ItemTypes, ReadsTheWireLayoutOfEachItem) {
  std::string error;
  const auto types = ItemTypes::FromOtb(SmallOtb(), error);
  ASSERT_TRUE(types) << error;
  EXPECT_EQ(types->size(), 5u);
  const ItemType* coin = types->ByClientId(3043);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->server_id, 2160);
  EXPECT_TRUE(coin->stackable);
  EXPECT_FALSE(coin->fluid || coin->animated);
  EXPECT_TRUE(types->ByServerId(1987)->container);
  const ItemType* fluid = types->ByServerId(0x05FD);
  ASSERT_TRUE(fluid);
  EXPECT_EQ(fluid->client_id, 0xFEFF);
  EXPECT_TRUE(fluid->fluid);
  const ItemType* ground = types->ByServerId(4);
  ASSERT_TRUE(ground);
  EXPECT_TRUE(ground->ground && ground->animated);
  const ItemType* top = types->ByClientId(3497);
  EXPECT_TRUE(top->on_top);
  EXPECT_EQ(top->top_order, 2);
  EXPECT_EQ(types->ByClientId(1), nullptr);
}

TEST(ItemTypes, BrokenFilesAreRefused) {
  std::vector<uint8_t> truncated = SmallOtb();
  truncated.resize(truncated.size() - 10);
  std::vector<uint8_t> no_root = SmallOtb();
  no_root[4] = 0x00;
  std::vector<uint8_t> dangling_escape{0, 0, 0, 0, 0xFE, 0x00, 0xFD};
  for (const auto& bytes : {truncated, no_root, dangling_escape, std::vector<uint8_t>{1, 2}}) {
    std::string error;
    EXPECT_FALSE(ItemTypes::FromOtb(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

// The server's own file, where this machine has a built server (ZARVIK_ITEMS_OTB names it).
TEST(ItemTypes, ServerFileHasTheStandsItems) {
  const char* path = std::getenv("ZARVIK_ITEMS_OTB");
  if (!path || !std::filesystem::exists(path)) GTEST_SKIP() << "ZARVIK_ITEMS_OTB not set";
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  const auto types = ItemTypes::FromOtb(bytes, error);
  ASSERT_TRUE(types) << error;
  struct Case {
    uint16_t client, server;
    bool stackable, container;
  } cases[] = {{3043, 2160, true, false}, {3035, 2152, true, false}, {2853, 1987, false, true},
               {2854, 1988, false, true}, {2949, 2071, false, false}, {5792, 5792, false, false}};
  for (const Case& c : cases) {
    const ItemType* t = types->ByClientId(c.client);
    ASSERT_TRUE(t) << c.client;
    EXPECT_EQ(t->server_id, c.server);
    EXPECT_EQ(t->stackable, c.stackable) << c.client;
    EXPECT_EQ(t->container, c.container) << c.client;
  }
}

}  // namespace
}  // namespace zarvik::protocol
