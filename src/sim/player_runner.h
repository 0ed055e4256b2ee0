#pragma once
// Runs one scripted player on the client's time line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/player_script.h"
#include "sim/scheduler.h"
#include "sim/world.h"

namespace zarvik::sim {

// What a player needs from the client it plays in.
struct PlayerHost {
  World& world;
  Scheduler& scheduler;
  std::function<void(const Creature& speaker, const std::string& text)> say;
  std::function<void(const std::string& event)> emit;
  // The player uses the die lying at `at`: a new face, and the roll line for those near it.
  std::function<void(const Creature& user, Item& die, Position at)> roll_die;
  // The player pushes the own character onto `to`; false when the server refuses.
  std::function<bool(const Creature& pusher, Position to)> push_self;
  // Where the player lands when it logs in again wanting `wanted`.
  std::function<Position(Position wanted, uint32_t who)> login_square;
};

class PlayerRunner {
 public:
  PlayerRunner(PlayerHost host, PlayerScript script, PlayerRecord& record);
  // Puts the arrival on the time line.
  void Start();
  // The server throws the player out of the game (its creature goes, what it laid stays where
  // it lies) until `back_ms`; it then logs in again where it stood, or next to it when that
  // square is taken, and goes on with its script from where it was. A player not yet at the
  // stand comes by no sooner than that; one that has left is not concerned.
  void ThrownOut(int64_t back_ms);

 private:
  enum class Phase { kTaking, kPaying, kSettling };
  struct CounterFlow {
    int64_t in = 0, out = 0;
  };

  // Runs `fn` at `at_ms`, or, while the player is out of the game, once it is back.
  void Later(int64_t at_ms, std::function<void()> fn);
  void LogBackIn();
  // Back on the spot after the save: once the counter has been still a while, the bet is over.
  void BackOnTheSpot(size_t step, CounterFlow seen);
  void Next(size_t step);
  void Run(size_t step);
  // Walks to `target` one square at a time (onto the spot: waiting while someone stands there,
  // giving up and leaving after a while), then `arrived`.
  void WalkTo(Position target, bool onto_spot, int32_t tries, std::function<void()> arrived);
  void LayStake(const PlayerStep& s);
  void Throw(const PlayerStep& s);
  void PickUp();
  bool Reaches(Position where);
  void UseDie();
  void TakeItem(const PlayerStep& s);
  void TakeCoins(const PlayerStep& s);
  void PushStand(const PlayerStep& s);
  void Await(size_t step);
  // Waits until `done` holds or `timeout_ms` has passed, looking every `every_ms` (a hurried
  // player watches closely), then goes on with the next step.
  void AwaitMoment(size_t step, int64_t since, std::function<bool()> done, int64_t every_ms = 100);
  std::vector<Item> LayOrder(const PlayerStep& s, Creature& me);
  int64_t Wallet();
  void NoteLeftBehind();
  void Leave();
  void Finish(size_t step, BetOutcome outcome);
  size_t LeaveStep() const;
  Creature* Me();
  CounterFlow Flow() const;
  int64_t Now() const { return host_.scheduler.Now(); }

  PlayerHost host_;
  PlayerScript script_;
  PlayerRecord& record_;
  uint32_t id_ = 0;
  // Waiting for the result of a bet.
  Phase phase_ = Phase::kTaking;
  int64_t await_start_ = 0;
  int64_t phase_start_ = 0;
  CounterFlow watched_;
  bool laid_ = false;
  bool picked_since_lay_ = false;
  CounterFlow laid_flow_;  // the counter just after the stake went down
  // Out of the game (the server save): what fell due meanwhile waits for the return.
  std::optional<size_t> awaiting_result_;  // the step of the bet waiting for its result
  bool out_ = false;
  bool out_in_view_ = false;
  Position out_at_;
  std::vector<std::function<void()>> held_;
};

}  // namespace zarvik::sim
