#include "common/text.h"

#include <gtest/gtest.h>

namespace zarvik {
namespace {

TEST(Trim, RemovesEveryCodeUpTo32) {
  EXPECT_EQ(Trim(" \t\r\n\x01 High \x1f"), "High");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("a b"), "a b");
  EXPECT_EQ(Trim("\xC3\xB3x"), "\xC3\xB3x");  // bytes above 127 are not blanks
}

TEST(LowerAscii, OnlyAToZ) {
  EXPECT_EQ(LowerAscii("High ODD Ä"), "high odd Ä");
  EXPECT_EQ(LowerAscii("MIN?"), "min?");
}

TEST(TimeText, NoLeadingZeros) {
  EXPECT_EQ(TimeText(9, 5), "9:5");
  EXPECT_EQ(TimeText(10, 10), "10:10");
  EXPECT_EQ(TimeText(0, 0), "0:0");
}

TEST(Hex8, UpperCaseEightDigits) {
  EXPECT_EQ(Hex8(0x4028A), "0004028A");
  EXPECT_EQ(Hex8(static_cast<uint32_t>(-0x400000)), "FFC00000");
}

TEST(ReplaceAll, NonOverlappingLeftToRightNoRescan) {
  EXPECT_EQ(ReplaceAll("%min%%max%", "%min%", "50"), "50%max%");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
  EXPECT_EQ(ReplaceAll("%p%", "%p%", "%p%%p%"), "%p%%p%");
}

TEST(SplitLines, CrLfCrLfAndNul) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (V{"a"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitLines(std::string("a\nb\0c\n", 6)), (V{"a", "b"}));
  EXPECT_EQ(SplitLines(""), V{});
}

}  // namespace
}  // namespace zarvik
