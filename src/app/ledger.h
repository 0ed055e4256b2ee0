#pragma once
// The round ledger: every round the stand plays, with its meters and statistics. It listens to
// the stand (game::RoundObserver). The newest rounds are kept in memory (bounded, for the
// History page); with a CSV file attached every round is also appended there as it happens, so
// a week-long run keeps the whole record on disk and a bounded one in memory.
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/round_record.h"

namespace zarvik::app {

struct GameMeter {
  int64_t rounds = 0;   // rounds that took a stake (won or lost)
  int64_t wins = 0;
  int64_t losses = 0;
  int64_t refused = 0;  // refused at the limits or nothing taken
  int64_t staked = 0;   // money taken from players
  int64_t paid = 0;     // money dropped back to players (stake plus winnings)
};

struct PlayerMeter {
  int64_t rounds = 0;
  int64_t staked = 0;
  int64_t paid = 0;
};

struct MoneyPoint {
  int64_t virtual_ms = 0;
  int64_t main_money = 0;  // the main container's money when the round ended
};

class Ledger : public game::RoundObserver {
 public:
  static constexpr size_t kKeptRounds = 10000;
  static constexpr size_t kKeptPoints = 10000;

  explicit Ledger(size_t kept_rounds = kKeptRounds);
  ~Ledger() override;

  void OnRound(const game::RoundRecord& record) override;

  // Appends every later round to the CSV file (the header first); FileError when it cannot be
  // created.
  void StreamTo(const std::string& path);
  // Writes the kept rounds as CSV, replacing the file.
  void SaveCsv(const std::string& path) const;

  const std::deque<game::RoundRecord>& Rounds() const { return rounds_; }
  int64_t TotalRounds() const { return total_rounds_; }
  const GameMeter& Meter(game::Game game) const;
  GameMeter Totals() const;
  const std::map<std::string, PlayerMeter>& Players() const { return players_; }
  const std::deque<MoneyPoint>& MoneyCurve() const { return curve_; }
  // Rounds whose books do not balance: a payout short of what was owed.
  int64_t Mismatches() const { return mismatches_; }
  int64_t Shortfall() const { return shortfall_; }
  // Rounds whose stake did not match what left the counter (logged and alarmed by the stand).
  int64_t StakeMismatches() const { return stake_mismatches_; }

  // The stand's chance of losing a round of the game to the player, for the statistics.
  static double ExpectedWinRate(game::Game game);

  int AddListener(std::function<void(const game::RoundRecord&)> listener);
  void RemoveListener(int id);

  static std::string CsvHeader();
  static std::string CsvRow(const game::RoundRecord& record);

 private:
  size_t kept_;
  std::deque<game::RoundRecord> rounds_;
  std::deque<MoneyPoint> curve_;
  int64_t total_rounds_ = 0;
  std::map<game::Game, GameMeter> meters_;
  std::map<std::string, PlayerMeter> players_;
  int64_t mismatches_ = 0;
  int64_t shortfall_ = 0;
  int64_t stake_mismatches_ = 0;
  std::unique_ptr<std::ofstream> stream_;
  std::map<int, std::function<void(const game::RoundRecord&)>> listeners_;
  int next_listener_ = 1;
};

}  // namespace zarvik::app
