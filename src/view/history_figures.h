#pragma once
// The History page's meters and statistics as texts, worked out from the ledger alone: its whole
// books, the earlier sessions' rounds included, with a line saying what they cover. Net is the
// stand's: what it took minus what it paid back; the house edge is that net per staked coin.
#include <string>
#include <vector>

#include "app/ledger.h"

namespace zarvik::view {

struct MoneyMeters {
  std::string taken;
  std::string paid;
  std::string net;
  std::string mismatch;     // the line about payouts that fell short
  bool paid_short = false;  // some payout fell short: the line is shown as an alarm
};
MoneyMeters Meters(const app::Ledger& ledger);

// One row of the statistics table per game, then one for all games together.
struct GameFigures {
  std::string game;
  std::vector<std::string> cells;  // in the order of GameFigureTitles()
};
const std::vector<std::string>& GameFigureTitles();
// The column of a title in GameFigureTitles(); -1 for none.
int GameFigureColumn(std::string_view title);
std::vector<GameFigures> GameTable(const app::Ledger& ledger);

// What the figures cover besides this session: "" with nothing restored, else "this session and
// 2 earlier ones since 2026-12-20 12:00:00".
std::string Coverage(const app::Ledger& ledger);
// "57 played, 4 refused", then ", 2 missed" when bets hidden by the stand's own lines could not
// be played, then ", " and the coverage when there is one.
std::string RoundsLine(const app::Ledger& ledger);
// "12 rounds", or "The newest 5000 of 5210 rounds" once the ledger has dropped the oldest; then,
// with earlier sessions, how many of them are theirs (", 8 of them from earlier sessions
// (marked), ...") and the coverage.
std::string SessionLine(const app::Ledger& ledger);

// A share as a percentage with `decimals` places; "-" where there is nothing to share.
std::string Percent(double share, bool defined, int decimals = 1);

}  // namespace zarvik::view
