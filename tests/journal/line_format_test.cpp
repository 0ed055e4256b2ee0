// A journal line carries any value intact and refuses a line that does not check.
#include "journal/line_format.h"

#include <gtest/gtest.h>

namespace zarvik::journal {
namespace {

TEST(LineFormat, ValuesOfAnyBytesComeBackIntact) {
  Record record{"round", {}};
  record.Add("player", "Quentin Ash")
      .Add("command", "h=1 %20 x")
      .Add("empty", "")
      .Add("lines", "one\ntwo\r\n")
      .Add("utf8", "Zo\xC3\xAB")
      .Add("controls", std::string("\x01\x7F\0z", 4))
      .Add("money", int64_t{-9000000000});
  const std::string line = EncodeLine(record);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "a value broke the line";
  const std::optional<Record> back = DecodeLine(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, record.kind);
  EXPECT_EQ(back->fields, record.fields);
  EXPECT_EQ(back->Number("money"), -9000000000);
  EXPECT_EQ(back->Number("player"), std::nullopt);
  EXPECT_EQ(back->Text("missing"), std::nullopt);
}

TEST(LineFormat, LinesThatDoNotCheckAreRefused) {
  Record record{"owed", {}};
  record.Add("player", "Ann").Add("amount", 1000);
  std::string good = EncodeLine(record);
  good.pop_back();
  ASSERT_TRUE(DecodeLine(good));
  auto changed = [&](size_t at, char to) {
    std::string line = good;
    line[at] = to;
    return line;
  };
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 3)},
      {"an amount changed", changed(good.size() - 1, '1')},
      {"the checksum changed", changed(0, good[0] == 'f' ? '0' : 'f')},
      {"no checksum", good.substr(9)},
      {"upper-case checksum", changed(0, 'A')},
      {"empty", ""},
      {"only a checksum", good.substr(0, 9)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeLine(c.line)) << c.what << ": " << c.line;
  }
}

}  // namespace
}  // namespace zarvik::journal
