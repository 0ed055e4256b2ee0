#include "app/help_texts.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace zarvik::app {
namespace {

TEST(HelpText, FourteenLinesEnglishThenPolish) {
  const auto& lines = HelpLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Some info:");
  EXPECT_EQ(lines[5], "4- Browse field beetween depots - A Counter");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Informacje na temat otwartych kontener\xC3\xB3w:");
  // The question mark is a plain one; the letters around it are UTF-8.
  EXPECT_EQ(lines[9], "1- Tw\xC3\xB3j bp, otw\xC3\xB3rz jako pierwszy. Tu maj? byc cc");
  EXPECT_EQ(lines[10], "2- Plecak z platynkami. Wypelnij go najlepiej do polowy ");
  EXPECT_EQ(lines[13], "4- Browse Field pomiedzy dwoma depotami");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
}

TEST(InfoText, SixCrLfLinesNamingTheFivePlaceholdersInOrder) {
  const std::string& text = InfoText();
  const std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Commands for Zarvik:");
  EXPECT_EQ(lines[5], "%win% - Result amount of money won by a player");
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // every break is CR LF
  EXPECT_NE(text.back(), '\n');                       // joined, not terminated

  std::vector<std::string> placeholders;
  for (size_t open = text.find('%'); open != std::string::npos;) {
    const size_t close = text.find('%', open + 1);
    ASSERT_NE(close, std::string::npos);
    placeholders.push_back(text.substr(open, close - open + 1));
    open = text.find('%', close + 1);
  }
  EXPECT_EQ(placeholders,
            (std::vector<std::string>{"%player%", "%min%", "%max%", "%payout%", "%win%"}));
}

}  // namespace
}  // namespace zarvik::app
