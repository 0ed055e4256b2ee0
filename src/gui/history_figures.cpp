#include "gui/history_figures.h"

namespace zarvik::gui {
namespace {

using game::Game;

constexpr Game kGames[] = {Game::High, Game::Low, Game::Odd, Game::Even, Game::Numbers};

QString Number(int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

double Share(int64_t part, int64_t whole) {
  return whole ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

QStringList Cells(const app::GameMeter& m, double expected, bool expected_defined) {
  const int64_t net = m.staked - m.paid;
  return {Number(m.rounds),
          Number(m.wins),
          Percent(Share(m.wins, m.rounds), m.rounds > 0),
          Percent(expected, expected_defined),
          Number(m.refused),
          Number(m.staked),
          Number(m.paid),
          Number(net),
          Percent(Share(net, m.staked), m.staked != 0, 2)};
}

// What the players of all games together could expect to win: each game's chance weighed by
// the rounds played at it.
double ExpectedOverall(const app::Ledger& ledger, int64_t rounds) {
  double expected = 0;
  for (Game game : kGames) {
    expected += static_cast<double>(ledger.Meter(game).rounds) * app::Ledger::ExpectedWinRate(game);
  }
  return rounds ? expected / static_cast<double>(rounds) : 0.0;
}

}  // namespace

QString Percent(double share, bool defined, int decimals) {
  if (!defined) return QStringLiteral("-");
  return QString::number(share * 100.0, 'f', decimals) + QLatin1Char('%');
}

MoneyMeters Meters(const app::Ledger& ledger) {
  const app::GameMeter total = ledger.Totals();
  MoneyMeters meters;
  meters.taken = Number(total.staked);
  meters.paid = Number(total.paid);
  meters.net = Number(total.staked - total.paid);
  const int64_t mismatches = ledger.Mismatches();
  meters.paid_short = mismatches > 0;
  if (meters.paid_short) {
    meters.mismatch = QStringLiteral("Payout mismatch: %1 %2 paid short by %3 PC in all")
                          .arg(Number(mismatches),
                               mismatches == 1 ? QStringLiteral("round") : QStringLiteral("rounds"),
                               Number(ledger.Shortfall()));
  } else {
    meters.mismatch = QStringLiteral("Payouts: every win paid in full");
  }
  return meters;
}

const QStringList& GameFigureTitles() {
  static const QStringList titles = {"Rounds", "Player wins", "Win rate", "Expected",  "Refused",
                                     "Staked", "Paid",        "Net",      "House edge"};
  return titles;
}

std::vector<GameFigures> GameTable(const app::Ledger& ledger) {
  std::vector<GameFigures> rows;
  for (Game game : kGames) {
    rows.push_back({QString::fromLatin1(game::GameName(game)),
                    Cells(ledger.Meter(game), app::Ledger::ExpectedWinRate(game), true)});
  }
  const app::GameMeter total = ledger.Totals();
  rows.push_back({QStringLiteral("All"),
                  Cells(total, ExpectedOverall(ledger, total.rounds), total.rounds > 0)});
  return rows;
}

QString RoundsLine(const app::Ledger& ledger) {
  const app::GameMeter total = ledger.Totals();
  return QStringLiteral("%1 played, %2 refused").arg(Number(total.rounds), Number(total.refused));
}

}  // namespace zarvik::gui
