#pragma once
// The History page's meters and statistics as texts, worked out from the ledger alone. Net is
// the stand's: what it took minus what it paid back; the house edge is that net per staked coin.
#include <QString>
#include <QStringList>
#include <vector>

#include "app/ledger.h"

namespace zarvik::gui {

struct MoneyMeters {
  QString taken;
  QString paid;
  QString net;
  QString mismatch;         // the line about payouts that fell short
  bool paid_short = false;  // some payout fell short: the line is shown as an alarm
};
MoneyMeters Meters(const app::Ledger& ledger);

// One row of the statistics table per game, then one for all games together.
struct GameFigures {
  QString game;
  QStringList cells;  // in the order of GameFigureTitles()
};
const QStringList& GameFigureTitles();
std::vector<GameFigures> GameTable(const app::Ledger& ledger);

// "57 played, 4 refused"
QString RoundsLine(const app::Ledger& ledger);

// A share as a percentage with `decimals` places; "-" where there is nothing to share.
QString Percent(double share, bool defined, int decimals = 1);

}  // namespace zarvik::gui
