// The History page's shares as both window shells show them.
#include "view/history_figures.h"

#include <gtest/gtest.h>

#include "app/ledger.h"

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

// A bet the stand's own line hid and whose player left before it could be played is neither a
// round nor a refusal: the History says how many there were, and no money moved for them.
TEST(HistoryFigures, ABetMissedIsCountedAsMissedNotRefused) {
  app::Ledger ledger;
  const auto row = [](const char* player, game::RoundResult result, int64_t taken, int64_t paid) {
    game::RoundRecord r;
    r.player = player;
    r.command = "h";
    r.result = result;
    r.counter = r.taken = taken;
    r.paid = paid;
    return r;
  };
  EXPECT_EQ(RoundsLine(ledger), "0 played, 0 refused");
  ledger.OnRound(row("Ann", game::RoundResult::Win, 1000, 2000));
  ledger.OnRound(row("Bob", game::RoundResult::RefusedAtLimits, 0, 0));
  ledger.OnRound(row("Cid", game::RoundResult::Missed, 0, 0));
  EXPECT_EQ(RoundsLine(ledger), "1 played, 1 refused, 1 missed");
  const app::GameMeter high = ledger.Whole().Meter(game::Game::High);
  EXPECT_EQ(high.rounds, 1);
  EXPECT_EQ(high.refused, 1);
  EXPECT_EQ(high.missed, 1);
  EXPECT_EQ(ledger.Whole().Players().count("Cid"), 0u);
}

}  // namespace
}  // namespace zarvik::view
