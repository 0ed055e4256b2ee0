// The History page's shares as both window shells show them.
#include "view/history_figures.h"

#include <gtest/gtest.h>

namespace zarvik::view {
namespace {

TEST(HistoryFigures, SharesAsPercentagesRoundHalvesAwayFromZero) {
  struct Case {
    double share;
    bool defined;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.3125, true, 1, "31.3%"},    // a half: up, as people round (printf would say 31.2)
      {-0.3125, true, 1, "-31.3%"},  // and away from zero below it
      {1.0 / 3.0, true, 1, "33.3%"}, {0.5, true, 2, "50.00%"}, {-0.5, true, 2, "-50.00%"},
      {0.0, true, 1, "0.0%"},        {0.25, false, 1, "-"},  // nothing to share
  };
  for (const Case& c : cases) EXPECT_EQ(Percent(c.share, c.defined, c.decimals), c.text) << c.share;
}

}  // namespace
}  // namespace zarvik::view
