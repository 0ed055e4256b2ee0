#include "sim/layout.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace zarvik::sim {
namespace {

TEST(SimLayout, DefaultsAreTheAddressTableDefaults) {
  const Layout l;
  EXPECT_EQ(l.backpack_ptr, 0x9E91F4);
  EXPECT_EQ(l.bp_offset1, 8);
  EXPECT_EQ(l.bp_offset2, 0);
  EXPECT_EQ(l.bp_offset3, 16);
  EXPECT_EQ(l.bp_offset4, 40);
  EXPECT_EQ(l.lastmsg, 0x80C7F0);
  EXPECT_EQ(l.SENDOUTGOINGPACKET, 0x51F4B0);
  EXPECT_EQ(l.bl_offset, 192);
  EXPECT_EQ(l.OUTGOINGDATASTREAM, 0x7C7C90);
  EXPECT_EQ(l.OUTGOINGDATALEN, 0x9E84A8);
  EXPECT_EQ(l.BATTLELIST_START, 0x9AB298);
  EXPECT_EQ(l.selfX, 0x956038);
  EXPECT_EQ(l.selfY, 0x95603C);
  EXPECT_EQ(l.selfZ, 0x956040);
  EXPECT_EQ(l.xselfID, 0x956034);
  EXPECT_EQ(l.StepSlot, 36);
  EXPECT_EQ(Layout::Keys().size(), 31u);
}

TEST(SimLayout, LinesAreReadLikeTheAddressFile) {
  const Layout l =
      Layout::FromLines({"BL_OFFSET= $C0 ", "bl_offset=100", "StepSlot=40", "VERSION=10.98",
                         "no equals sign", "", "unknown=5", "lastmsg=$00ABCDEF"});
  EXPECT_EQ(l.bl_offset, 192);  // first line of a key wins, case and blanks do not matter
  EXPECT_EQ(l.StepSlot, 40);
  EXPECT_EQ(l.lastmsg, 0xABCDEF);
  EXPECT_EQ(l.backpack_ptr, Layout{}.backpack_ptr);  // absent keys keep their defaults
}

TEST(SimLayout, ABrokenValueFailsLoudly) {
  EXPECT_THROW(Layout::FromLines({"bl_offset=12x"}), ConvertError);
  EXPECT_THROW(Layout::FromLines({"StepSlot="}), ConvertError);
}

TEST(SimLayout, LinesRoundTrip) {
  Layout l;
  l.bl_offset = 200;
  l.BATTLELIST_START = 0x123456;
  l.bp_offset2 = -4;
  const Layout back = Layout::FromLines(l.ToLines());
  for (const auto& key : Layout::Keys()) EXPECT_EQ(back.*(key.member), l.*(key.member)) << key.name;
}

}  // namespace
}  // namespace zarvik::sim
