#include "view/history_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zarvik::view {
namespace {

using game::Game;

constexpr Game kGames[] = {Game::High, Game::Low, Game::Odd, Game::Even, Game::Numbers};

std::string Number(int64_t value) { return std::to_string(value); }

double Share(int64_t part, int64_t whole) {
  return whole ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

std::vector<std::string> Cells(const app::GameMeter& m, double expected, bool expected_defined) {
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
double ExpectedOverall(const app::RoundBooks& books, int64_t rounds) {
  double expected = 0;
  for (Game game : kGames) {
    expected += static_cast<double>(books.Meter(game).rounds) * app::Ledger::ExpectedWinRate(game);
  }
  return rounds ? expected / static_cast<double>(rounds) : 0.0;
}

}  // namespace

std::string Percent(double share, bool defined, int decimals) {
  if (!defined) return "-";
  // Halves round away from zero (31.25 is "31.3%"), as people round, not to the even digit.
  const int places = std::clamp(decimals, 0, 6);
  const double scale = std::pow(10.0, places);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f%%", places, std::round(share * 100.0 * scale) / scale);
  return text;
}

MoneyMeters Meters(const app::Ledger& ledger) {
  const app::RoundBooks& books = ledger.Whole();
  const app::GameMeter total = books.Totals();
  MoneyMeters meters;
  meters.taken = Number(total.staked);
  meters.paid = Number(total.paid);
  meters.net = Number(total.staked - total.paid);
  const int64_t mismatches = books.Mismatches();
  meters.paid_short = mismatches > 0;
  if (meters.paid_short) {
    meters.mismatch = "Payout mismatch: " + Number(mismatches) +
                      (mismatches == 1 ? " round" : " rounds") + " paid short by " +
                      Number(books.Shortfall()) + " PC in all";
  } else {
    meters.mismatch = "Payouts: every win paid in full";
  }
  return meters;
}

const std::vector<std::string>& GameFigureTitles() {
  static const std::vector<std::string> titles = {"Rounds",   "Player wins", "Win rate",
                                                  "Expected", "Refused",     "Staked",
                                                  "Paid",     "Net",         "House edge"};
  return titles;
}

int GameFigureColumn(std::string_view title) {
  const auto& titles = GameFigureTitles();
  const auto it = std::find(titles.begin(), titles.end(), title);
  return it == titles.end() ? -1 : static_cast<int>(it - titles.begin());
}

std::vector<GameFigures> GameTable(const app::Ledger& ledger) {
  const app::RoundBooks& books = ledger.Whole();
  std::vector<GameFigures> rows;
  for (Game game : kGames) {
    rows.push_back({std::string(game::GameName(game)),
                    Cells(books.Meter(game), app::Ledger::ExpectedWinRate(game), true)});
  }
  const app::GameMeter total = books.Totals();
  rows.push_back({"All", Cells(total, ExpectedOverall(books, total.rounds), total.rounds > 0)});
  return rows;
}

std::string Coverage(const app::Ledger& ledger) {
  const std::vector<std::string>& earlier = ledger.EarlierSessions();
  if (earlier.empty()) return "";
  const size_t count = earlier.size();
  return "this session and " + (count == 1 ? std::string("an earlier one") : Number(static_cast<int64_t>(count)) + " earlier ones") +
         " since " + earlier.front();
}

std::string RoundsLine(const app::Ledger& ledger) {
  const app::GameMeter total = ledger.Whole().Totals();
  const std::string coverage = Coverage(ledger);
  const std::string missed = total.missed ? ", " + Number(total.missed) + " missed" : "";
  return Number(total.rounds) + " played, " + Number(total.refused) + " refused" + missed +
         (coverage.empty() ? "" : ", " + coverage);
}

std::string SessionLine(const app::Ledger& ledger) {
  const int64_t kept = static_cast<int64_t>(ledger.Rounds().size());
  std::string line = ledger.TotalRounds() > kept ? "The newest " + Number(kept) + " of " +
                                                       Number(ledger.TotalRounds()) + " rounds"
                                                 : Number(kept) + " rounds";
  if (ledger.EarlierSessions().empty()) return line;
  return line + ", " + Number(static_cast<int64_t>(ledger.EarlierKept())) +
         " of them from earlier sessions (marked), " + Coverage(ledger);
}

}  // namespace zarvik::view
