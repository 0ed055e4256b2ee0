#pragma once
// A scripted player on a real game server: a protocol client of its own that logs in on its
// account at its time, opens its backpack (its wallet) and runs the scenario's steps with the
// server's rules: steps one square at a time, item moves spaced beyond the action delay, what
// lies on the counter read from what the server shows. Its record is kept as the simulated
// players keep theirs.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "protocol/client_state.h"
#include "protocol/game_client.h"
#include "serverlink/site.h"
#include "sim/player_script.h"

namespace zarvik::serverlink {

struct PlayerLogin {
  sim::PlayerScript script;
  std::string account;  // the password is the same
};

class ServerPlayer {
 public:
  ServerPlayer(PlayerLogin login, const protocol::ItemTypes& items, const protocol::RsaKey& key,
               const ServerAddress& server, const Site& site);

  // Runs what has fallen due by `now_ms` (counted from the players' start). Never blocks but
  // for a connect.
  void Pump(int64_t now_ms);
  // Leaves now: logs out wherever the player is.
  void LogOut(int64_t now_ms);

  const sim::PlayerRecord& record() const { return record_; }
  const std::string& name() const { return login_.script.name; }
  bool started() const { return phase_ != Phase::kWaiting; }
  bool out() const { return phase_ == Phase::kOut; }
  // Logging in, running its steps or leaving: not yet done with the stand.
  bool busy() const {
    return phase_ == Phase::kLogin || phase_ == Phase::kLeaving ||
           (phase_ == Phase::kPlaying && step_ < login_.script.steps.size());
  }
  // Every connection closed, by either side, with what was said.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  enum class Phase { kWaiting, kLogin, kPlaying, kLeaving, kOut };

  void PumpConnection(int64_t now);
  void RunStep(int64_t now);
  bool StepDone(const sim::PlayerStep& step, int64_t now);
  bool WalkTowards(const protocol::Position& target, int64_t now);
  bool Walk(const protocol::Position& target, bool wait_for_free_spot, int64_t now);
  bool Await(const sim::PlayerStep& step, int64_t now);
  bool MoveCoinsToCounter(int64_t now);
  bool PickUp(int64_t now);
  bool Throw(const sim::PlayerStep& step, int64_t now);
  void SendMove(const protocol::Position& from, uint16_t item, uint8_t stackpos,
                const protocol::Position& to, uint8_t count, int64_t now);
  void Note(int64_t now, const std::string& what);
  void WatchCounter();
  int64_t Wallet() const;
  int64_t CounterWorth() const;
  int wallet_container() const;

  PlayerLogin login_;
  const protocol::ItemTypes& items_;
  ServerAddress server_;
  Site site_;
  protocol::GameClient client_;
  protocol::ClientState state_;
  sim::PlayerRecord record_;
  Phase phase_ = Phase::kWaiting;
  size_t step_ = 0;
  bool step_started_ = false;
  bool fresh_ = false;  // the step's first turn
  int64_t step_due_ = 0;
  int64_t step_began_ = 0;
  int64_t next_action_ = 0;     // no item move or step before this
  int64_t last_counter_worth_ = 0;
  int64_t counter_in_ = 0, counter_out_ = 0;  // worth that came onto / left the counter
  // The bet being watched (kAwaitResult) and the coins being laid or picked up.
  enum class BetPhase { kTaking, kPaying, kSettling } bet_phase_ = BetPhase::kTaking;
  int64_t watched_in_ = 0, watched_out_ = 0, phase_start_ = 0;
  int64_t out_at_lay_ = 0;
  int64_t wallet_before_ = 0;
  std::deque<std::pair<uint16_t, int32_t>> to_lay_;  // client id, count
  bool laid_ = false, picked_since_lay_ = false;
  uint32_t die_seen_ = 0;  // changes of the die seen
  uint32_t die_at_step_ = 0;
  int spot_tries_ = 0;
  int login_tries_ = 0;           // logins tried again after the server cut one off
  int64_t retry_login_at_ = -1;
  int32_t throw_from_ = 0;  // how many of the thrown item the backpack held before
  int throws_sent_ = 0;
  bool logged_out_ = false;  // our logout is sent
  protocol::Position walked_from_;
  int64_t walk_sent_ = 0;
  std::vector<std::string> notes_;
};

}  // namespace zarvik::serverlink
