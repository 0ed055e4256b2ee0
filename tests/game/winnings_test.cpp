// The winnings of the games and which rolls win.
#include <gtest/gtest.h>

#include <string>

#include "game/payout.h"
#include "game/round_controller.h"

namespace zarvik::game {
namespace {

struct RateCase {
  int64_t stake;
  int index;
  std::string text;
  int64_t winnings;
};

TEST(PayOutWinnings, SelectedEntriesRoundHalvesToEven) {
  const RateCase cases[] = {
      {500, 0, "100%", 500},     {505, 1, "90%", 454}, {5, 1, "90%", 4},   {15, 1, "90%", 14},
      {5, 3, "70%", 4},          {15, 3, "70%", 10},   {25, 2, "80%", 20}, {0, 1, "90%", 0},
      {10000, 0, "100%", 10000}, {7, 2, "80%", 6},
  };
  for (const RateCase& c : cases) {
    EXPECT_EQ(PayOutWinnings(c.stake, c.index, c.text), c.winnings) << c.stake << " at " << c.text;
  }
}

TEST(PayOutWinnings, TypedRatePaysWhatTheAdvertSays) {
  const RateCase cases[] = {
      {1000, -1, "85%", 850},
      {1000, -1, " 150% ", 1500},
      {5, -1, "50%", 2},
      {15, -1, "50%", 8},
      {1000, -1, "0%", 0},
      {1000, -1, "1000%", 10000},
      // Anything that is not a plain percentage pays the stake back and nothing more.
      {1000, -1, "1001%", 0},
      {1000, -1, "85", 0},
      {1000, -1, "-5%", 0},
      {1000, -1, "", 0},
      {1000, -1, "%", 0},
      {1000, -1, "lots%", 0},
      {1000, -1, "$10%", 0},
      {1000, -1, "99999%", 0},
  };
  for (const RateCase& c : cases) {
    EXPECT_EQ(PayOutWinnings(c.stake, c.index, c.text), c.winnings) << "'" << c.text << "'";
  }
}

TEST(NumbersWinnings, PaysTheRateItsBoxShows) {
  struct Case {
    int64_t stake;
    int position;
    int64_t winnings;
  } cases[] = {
      {1000, 2, 1000}, {1000, 3, 1500}, {1000, 20, 10000},
      {1000, 5, 2500}, {3, 3, 4},  // 4.5, the remainder dropped
      {1, 2, 1},       {0, 20, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumbersWinnings(c.stake, c.position), c.winnings)
        << c.stake << " at position " << c.position;
  }
}

TEST(Wins, RollsAgainstEachGame) {
  struct Case {
    Game game;
    const char* command;
    int32_t roll;
    bool wins;
  } cases[] = {
      {Game::High, "h", 4, true},
      {Game::High, "h", 3, false},
      {Game::High, "h", 6, true},
      {Game::Low, "l", 3, true},
      {Game::Low, "low", 4, false},
      {Game::Low, "l", 1, true},
      {Game::Odd, "odd", 5, true},
      {Game::Odd, "odd", 2, false},
      {Game::Even, "even", 2, true},
      {Game::Even, "even", 1, false},
      {Game::Numbers, "3", 3, true},
      {Game::Numbers, "3", 4, false},
      {Game::Numbers, "$6", 6, true},
      // No die found after the roll reads 0.
      {Game::Even, "even", 0, true},
      {Game::Low, "l", 0, true},
      {Game::High, "h", 0, false},
      {Game::Odd, "odd", 0, false},
      {Game::Numbers, "1", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wins(c.game, c.command, c.roll), c.wins)
        << GameName(c.game) << " '" << c.command << "' roll " << c.roll;
  }
}

}  // namespace
}  // namespace zarvik::game
