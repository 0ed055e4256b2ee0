#pragma once
// The round ledger: every round the stand plays, with its meters and statistics. It listens to
// the stand (game::RoundObserver). The newest rounds are kept in memory (bounded, for the
// History page); with a CSV file attached every round is also appended there as it happens, so
// a week-long run keeps the whole record on disk and a bounded one in memory. The rounds of
// earlier sessions, read back from the journal, come before this session's: the kept rounds
// and the whole books cover them, the session's books do not.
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
  int64_t missed = 0;   // bets hidden by the stand's own line, whose player left before play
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

// The meters of a run of rounds.
class RoundBooks {
 public:
  void Book(const game::RoundRecord& record);
  const GameMeter& Meter(game::Game game) const;
  GameMeter Totals() const;
  const std::map<std::string, PlayerMeter>& Players() const { return players_; }
  int64_t Rounds() const { return rounds_; }  // every round booked, refused ones included
  // Rounds whose books do not balance: a payout short of what was owed.
  int64_t Mismatches() const { return mismatches_; }
  int64_t Shortfall() const { return shortfall_; }
  // Rounds whose stake did not match what left the counter (logged and alarmed by the stand).
  int64_t StakeMismatches() const { return stake_mismatches_; }

 private:
  std::map<game::Game, GameMeter> meters_;
  std::map<std::string, PlayerMeter> players_;
  int64_t rounds_ = 0;
  int64_t mismatches_ = 0;
  int64_t shortfall_ = 0;
  int64_t stake_mismatches_ = 0;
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

  // Puts the rounds of earlier sessions (oldest first) before this session's, with the local
  // start time of each earlier session; the listeners are not told of them one by one, the
  // restore listeners once. Meant for the start, before this session books a round.
  void RestoreEarlier(const std::vector<game::RoundRecord>& rounds,
                      std::vector<std::string> sessions);

  // The kept rounds, oldest first: the earlier sessions' first (EarlierKept() of them).
  const std::deque<game::RoundRecord>& Rounds() const { return rounds_; }
  size_t EarlierKept() const { return earlier_kept_; }
  bool IsEarlier(size_t index) const { return index < earlier_kept_; }
  // Every round the ledger has held, the earlier sessions' included (kept or dropped since).
  int64_t TotalRounds() const { return whole_.Rounds(); }
  // The local start of each earlier session, oldest first; empty when nothing was restored.
  const std::vector<std::string>& EarlierSessions() const { return earlier_sessions_; }

  // This session's books (what a run reports) and the whole books, the earlier sessions'
  // rounds included (what the History page shows).
  const RoundBooks& Session() const { return session_; }
  const RoundBooks& Whole() const { return whole_; }
  // This session's, as Session() has them.
  const GameMeter& Meter(game::Game game) const { return session_.Meter(game); }
  GameMeter Totals() const { return session_.Totals(); }
  const std::map<std::string, PlayerMeter>& Players() const { return session_.Players(); }
  int64_t Mismatches() const { return session_.Mismatches(); }
  int64_t Shortfall() const { return session_.Shortfall(); }
  int64_t StakeMismatches() const { return session_.StakeMismatches(); }
  // This session's money after each round that took a stake.
  const std::deque<MoneyPoint>& MoneyCurve() const { return curve_; }

  // The stand's chance of losing a round of the game to the player, for the statistics.
  static double ExpectedWinRate(game::Game game);

  int AddListener(std::function<void(const game::RoundRecord&)> listener);
  void RemoveListener(int id);
  // Told when RestoreEarlier has put earlier rounds in.
  int AddRestoreListener(std::function<void()> listener);
  void RemoveRestoreListener(int id);

  static std::string CsvHeader();
  static std::string CsvRow(const game::RoundRecord& record);

 private:
  void Keep(const game::RoundRecord& record);

  size_t kept_;
  std::deque<game::RoundRecord> rounds_;
  size_t earlier_kept_ = 0;
  std::vector<std::string> earlier_sessions_;
  std::deque<MoneyPoint> curve_;
  RoundBooks session_;
  RoundBooks whole_;
  std::unique_ptr<std::ofstream> stream_;
  std::map<int, std::function<void(const game::RoundRecord&)>> listeners_;
  std::map<int, std::function<void()>> restore_listeners_;
  int next_listener_ = 1;
};

}  // namespace zarvik::app
