#include "app/help_texts.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/help_lines.h"

namespace zarvik::app {
namespace {

TEST(HelpText, FourteenLinesEnglishThenPolish) {
  const auto& lines = HelpLines();
  EXPECT_EQ(lines, test::ExpectedHelpLines());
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
