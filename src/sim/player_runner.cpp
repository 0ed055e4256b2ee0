#include "sim/player_runner.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

#include "common/convert.h"
#include "sim/items.h"

namespace zarvik::sim {
namespace {

constexpr int64_t kStepMs = 300;     // one square of walking
constexpr int64_t kRetryMs = 500;    // waiting for the spot, or for the result
constexpr int32_t kSpotTries = 60;   // then the player gives up and leaves
constexpr int64_t kSettleMs = 3000;  // coins lying still this long: the payout is done

// Lays a stack on top of the tile, joining the top stack of the same coin as the server would.
void LayOnTop(Tile& tile, Item item) {
  tile.coins_in += CoinWorth(item.id) * item.count;
  std::vector<Item>& items = tile.items;
  if (IsStackable(item.id) && !items.empty() && items.back().id == item.id) {
    const int32_t room = kMaxStack - items.back().count;
    const int32_t n = std::min(room, item.count);
    items.back().count += n;
    item.count -= n;
  }
  if (item.count > 0) items.push_back(item);
}

// Takes up to `amount` of the item type out of the carried items; returns the stacks taken.
std::vector<Item> TakeCarried(std::vector<Item>& carried, int32_t item_id, int32_t amount) {
  std::vector<Item> taken;
  for (auto it = carried.begin(); it != carried.end() && amount > 0;) {
    if (it->id != item_id) {
      ++it;
      continue;
    }
    const int32_t n = IsStackable(item_id) ? std::min(amount, it->count) : 1;
    taken.push_back(Item{item_id, n, it->contents});
    amount -= n;
    it->count -= n;
    if (it->count <= 0 || !IsStackable(item_id)) {
      it = carried.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

void AddCarried(std::vector<Item>& carried, Item item) {
  if (IsStackable(item.id)) {
    for (Item& have : carried) {
      if (have.id == item.id) {
        have.count += item.count;  // a wallet is not a container slot: no stack limit
        return;
      }
    }
  }
  carried.push_back(item);
}

}  // namespace

PlayerRunner::PlayerRunner(PlayerHost host, PlayerScript script, PlayerRecord& record)
    : host_(std::move(host)), script_(std::move(script)), record_(record) {
  record_.name = script_.name;
}

void PlayerRunner::Start() {
  // The player exists, with its wallet, from the start: the world's coins then stay the same
  // all run long, before and after it comes by.
  Creature c;
  c.name = script_.name;
  c.level = script_.level;
  c.outfit.look_type = script_.look_type;
  c.facing = Direction::kEast;
  c.carried = script_.carried;
  if (script_.wallet_crystal > 0)
    AddCarried(c.carried, {item::kCrystalCoin, script_.wallet_crystal, 0});
  if (script_.wallet_platinum > 0)
    AddCarried(c.carried, {item::kPlatinumCoin, script_.wallet_platinum, 0});
  id_ = host_.world.AddCreatureOutOfView(c);
  record_.creature_id = id_;
  record_.wallet_start = record_.wallet_now = Wallet();
  Later(script_.arrive_ms, [this] {
    const Position spot = host_.world.site.Spot();
    host_.world.MoveCreature(id_, {spot.x - 2, spot.y, spot.z});
    host_.world.ShowCreature(id_);
    record_.arrived_ms = Now();
    host_.emit(script_.name + " arrives");
    Next(0);
  });
}

Creature* PlayerRunner::Me() { return host_.world.FindCreature(id_); }

void PlayerRunner::Later(int64_t at_ms, std::function<void()> fn) {
  host_.scheduler.At(at_ms, [this, fn = std::move(fn)] {
    if (out_) return held_.push_back(fn);
    fn();
  });
}

void PlayerRunner::ThrownOut(int64_t back_ms) {
  if (out_ || record_.left_ms >= 0) return;
  // Still on its way elsewhere in the world, and back in the game before it comes by.
  if (record_.arrived_ms < 0 && script_.arrive_ms >= back_ms) return;
  out_ = true;
  const Creature* me = Me();
  out_in_view_ = record_.arrived_ms >= 0 && me != nullptr && me->visible;
  if (out_in_view_) {
    out_at_ = me->pos;
    host_.world.HideCreature(id_);
    host_.emit(script_.name + " is thrown out by the server save");
  }
  host_.scheduler.At(back_ms, [this] { LogBackIn(); });
}

void PlayerRunner::LogBackIn() {
  out_ = false;
  if (out_in_view_) {
    host_.world.MoveCreature(id_, host_.login_square(out_at_, id_));
    host_.world.ShowCreature(id_);
    host_.emit(script_.name + " logs in again");
  }
  std::vector<std::function<void()>> due;
  due.swap(held_);
  // A bet that was waiting for its result got none: the stand was thrown out too. The player
  // makes its way back onto the spot, where its coins lie or the stand hands back what it kept,
  // and once the counter is still takes up what lies there.
  if (awaiting_result_ && out_in_view_) {
    const size_t step = *awaiting_result_;
    host_.emit(script_.name + " comes back for its coins");
    return WalkTo(host_.world.site.Spot(), true, 0, [this, step] {
      const CounterFlow seen = Flow();
      Later(Now() + kSettleMs, [this, step, seen] { BackOnTheSpot(step, seen); });
    });
  }
  // Whatever else fell due meanwhile happens now, in its order: a wait ran out, a step comes
  // late.
  for (auto& fn : due) fn();
}

void PlayerRunner::BackOnTheSpot(size_t step, CounterFlow seen) {
  const CounterFlow now = Flow();
  if (now.in != seen.in || now.out != seen.out) {
    return Later(Now() + kSettleMs, [this, step, now] { BackOnTheSpot(step, now); });
  }
  Finish(step, BetOutcome::kRefused);
}

void PlayerRunner::Next(size_t step) {
  if (step >= script_.steps.size()) return;
  Later(Now() + std::max<int64_t>(0, script_.steps[step].delay_ms),
                     [this, step] { Run(step); });
}

void PlayerRunner::Run(size_t step) {
  const PlayerStep& s = script_.steps[step];
  switch (s.kind) {
    case PlayerStep::Kind::kWait:
      break;
    case PlayerStep::Kind::kWalkToSpot:
      return WalkTo(host_.world.site.Spot(), true, 0, [this, step] { Next(step + 1); });
    case PlayerStep::Kind::kWalkTo:
      return WalkTo(s.where.value_or(host_.world.site.Spot()), false, 0,
                    [this, step] { Next(step + 1); });
    case PlayerStep::Kind::kLayStake:
      LayStake(s);
      break;
    case PlayerStep::Kind::kSay:
      if (const Creature* me = Me()) host_.say(*me, s.text);
      break;
    case PlayerStep::Kind::kAwaitResult:
      awaiting_result_ = step;
      await_start_ = phase_start_ = Now();
      phase_ = Phase::kTaking;
      // Watch from the moment the stake went down, in case it was taken before the command.
      watched_ = laid_ ? laid_flow_ : Flow();
      return Await(step);
    case PlayerStep::Kind::kPickUp:
      PickUp();
      break;
    case PlayerStep::Kind::kThrow:
      Throw(s);
      break;
    case PlayerStep::Kind::kLeave:
      return Leave();
    case PlayerStep::Kind::kAwaitTake: {
      const int64_t out = laid_flow_.out;
      return AwaitMoment(step, Now(), [this, out] { return Flow().out > out; });
    }
    case PlayerStep::Kind::kAwaitRoll: {
      const int64_t rolls = host_.world.die_rolls;
      return AwaitMoment(step, Now(), [this, rolls] { return host_.world.die_rolls > rolls; });
    }
    case PlayerStep::Kind::kAwaitLogout:
      return AwaitMoment(step, Now(), [this] { return !host_.world.logged_in; }, kRetryMs * 2);
    case PlayerStep::Kind::kAwaitLay: {
      const int64_t in = Flow().in;
      return AwaitMoment(step, Now(), [this, in] { return Flow().in > in; });
    }
    case PlayerStep::Kind::kUseDie:
      UseDie();
      break;
    case PlayerStep::Kind::kTakeItem:
      TakeItem(s);
      break;
    case PlayerStep::Kind::kTakeCoins:
      TakeCoins(s);
      break;
    case PlayerStep::Kind::kPushStand:
      PushStand(s);
      break;
  }
  Next(step + 1);
}

void PlayerRunner::WalkTo(Position target, bool onto_spot, int32_t tries,
                          std::function<void()> arrived) {
  Creature* me = Me();
  if (me == nullptr) return;
  if (me->pos == target) return arrived();
  Position next = me->pos;
  if (next.x != target.x) {
    next.x += target.x > next.x ? 1 : -1;
  } else {
    next.y += target.y > next.y ? 1 : -1;
  }
  const bool last = next == target;
  if (last && onto_spot && host_.world.CreatureAt(target, id_) != nullptr) {
    if (tries >= kSpotTries) {
      host_.emit(script_.name + " gives up waiting for the spot");
      return Next(LeaveStep());
    }
    Later(Now() + kRetryMs, [this, target, onto_spot, tries, arrived] {
      WalkTo(target, onto_spot, tries + 1, arrived);
    });
    return;
  }
  Later(Now() + kStepMs, [this, target, onto_spot, next, last, tries, arrived] {
    // Two making for the spot at once: whoever gets there first has it, the other waits.
    if (last && onto_spot && host_.world.CreatureAt(target, id_) != nullptr) {
      return WalkTo(target, onto_spot, tries + 1, arrived);
    }
    // Back from a save next to where it was: the step planned from there no longer fits.
    const Creature* me = Me();
    if (me == nullptr) return;
    if (std::abs(me->pos.x - next.x) + std::abs(me->pos.y - next.y) != 1) {
      return WalkTo(target, onto_spot, tries, arrived);
    }
    host_.world.MoveCreature(id_, next);
    if (last && onto_spot) host_.emit(script_.name + " steps onto the betting spot");
    WalkTo(target, onto_spot, 0, arrived);
  });
}

// The coins of a lay, taken from the wallet, in the order they go down: each kind in stacks of
// up to 100 as they come out of a backpack, split into `stacks` portions with the kinds taking
// turns, so that the portions lie as separate stacks (the same kind laid onto itself joins it).
std::vector<Item> PlayerRunner::LayOrder(const PlayerStep& s, Creature& me) {
  std::vector<std::vector<Item>> kinds;
  for (const auto& [id, amount] : {std::pair{item::kCrystalCoin, s.crystal},
                                   std::pair{item::kPlatinumCoin, s.platinum},
                                   std::pair{item::kGoldCoin, s.gold}}) {
    int32_t have = 0;
    for (const Item& it : TakeCarried(me.carried, id, amount)) have += it.count;
    if (have > 0) kinds.push_back({Item{id, have, 0}});
  }
  // Split a portion of the kind with the fewest portions (the first such kind) until there are
  // `stacks` of them, or nothing more to split: the kinds can then take turns.
  for (size_t total = kinds.size(); total < static_cast<size_t>(std::max(1, s.stacks));) {
    std::vector<Item>* widest = nullptr;
    for (auto& k : kinds) {
      if (k.back().count <= 1) continue;
      if (widest == nullptr || k.size() < widest->size()) {
        widest = &k;
      }
    }
    if (widest == nullptr) break;
    const int32_t half = widest->back().count / 2;
    widest->back().count -= half;
    widest->push_back(Item{widest->back().id, half, 0});
    ++total;
  }
  std::vector<Item> order;
  for (size_t round = 0;; ++round) {
    bool any = false;
    for (auto& k : kinds) {
      if (round < k.size()) {
        order.push_back(k[round]);
        any = true;
      }
    }
    if (!any) break;
  }
  return order;
}

void PlayerRunner::LayStake(const PlayerStep& s) {
  Creature* me = Me();
  if (me == nullptr) return;
  Tile& counter = host_.world.TileAt(host_.world.site.Counter());
  int64_t worth = 0;
  for (Item it : LayOrder(s, *me)) {
    worth += CoinWorth(it.id) * it.count;
    host_.world.journal.Note({me->pos, host_.world.site.Counter(), it, Now()});
    while (it.count > 0) {
      const int32_t n = std::min(it.count, kMaxStack);
      LayOnTop(counter, Item{it.id, n, 0});
      it.count -= n;
    }
  }
  record_.laid += worth;
  record_.wallet_now = Wallet();
  record_.last_lay_ms = Now();
  laid_ = true;
  picked_since_lay_ = false;
  laid_flow_ = {counter.coins_in, counter.coins_out};
  host_.emit(script_.name + " lays " + IntToStr(worth) + " on the counter");
}

int64_t PlayerRunner::Wallet() {
  const Creature* me = host_.world.FindCreature(id_);
  int64_t worth = 0;
  if (me != nullptr) {
    for (const Item& it : me->carried) worth += CoinWorth(it.id) * it.count;
  }
  return worth;
}

void PlayerRunner::AwaitMoment(size_t step, int64_t since, std::function<bool()> done,
                               int64_t every_ms) {
  if (done() || Now() - since >= script_.steps[step].timeout_ms) return Next(step + 1);
  Later(Now() + every_ms, [this, step, since, done, every_ms] {
    AwaitMoment(step, since, done, every_ms);
  });
}

void PlayerRunner::Throw(const PlayerStep& s) {
  Creature* me = Me();
  if (me == nullptr) return;
  const Position where = s.where.value_or(host_.world.site.Counter());
  Tile& tile = host_.world.TileAt(where);
  for (const Item& it : TakeCarried(me->carried, s.item_id, s.count)) {
    host_.world.journal.Note({me->pos, where, it, Now()});
    LayOnTop(tile, it);
  }
  host_.emit(script_.name + " throws " + IntToStr(s.item_id) + " on the map");
}

void PlayerRunner::PickUp() {
  Creature* me = Me();
  if (me == nullptr) return;
  Tile& tile = host_.world.TileAt(host_.world.site.Counter());
  std::vector<Item>& counter = tile.items;
  int64_t worth = 0;
  for (auto it = counter.begin(); it != counter.end();) {
    if (IsCoin(it->id)) {
      worth += CoinWorth(it->id) * it->count;
      host_.world.journal.Note({host_.world.site.Counter(), me->pos, *it, Now()});
      AddCarried(me->carried, *it);
      it = counter.erase(it);
    } else {
      ++it;
    }
  }
  tile.coins_out += worth;
  record_.picked_up += worth;
  record_.wallet_now = Wallet();
  record_.last_pickup_ms = Now();
  picked_since_lay_ = true;
  host_.emit(script_.name + " picks up " + IntToStr(worth) + " from the counter");
}

// Moves and uses reach one square around the player, on its floor.
bool PlayerRunner::Reaches(Position where) {
  const Creature* me = Me();
  if (me != nullptr && me->pos.z == where.z && std::abs(me->pos.x - where.x) <= 1 &&
      std::abs(me->pos.y - where.y) <= 1) {
    return true;
  }
  host_.emit(script_.name + " cannot reach " + IntToStr(where.x) + "," + IntToStr(where.y));
  return false;
}

void PlayerRunner::UseDie() {
  const Position depot = host_.world.site.Depot();
  if (!Reaches(depot)) return;
  for (Item& it : host_.world.TileAt(depot).items) {
    if (IsDie(it.id)) {
      host_.emit(script_.name + " uses the die");
      return host_.roll_die(*Me(), it, depot);
    }
  }
}

void PlayerRunner::TakeItem(const PlayerStep& s) {
  const Position depot = host_.world.site.Depot();
  if (!Reaches(depot) || (s.where && !Reaches(*s.where))) return;
  std::vector<Item>& items = host_.world.TileAt(depot).items;
  const auto wanted = [&](const Item& it) {
    return it.id == s.item_id || (IsDie(s.item_id) && IsDie(it.id));
  };
  const auto found = std::find_if(items.begin(), items.end(), wanted);
  if (found == items.end()) return;
  const Item taken = *found;
  items.erase(found);
  Creature* me = Me();
  const Position to = s.where.value_or(me->pos);
  host_.world.journal.Note({depot, to, taken, Now()});
  if (s.where) {
    LayOnTop(host_.world.TileAt(*s.where), taken);
  } else {
    AddCarried(me->carried, taken);
  }
  host_.emit(script_.name + " takes " + IntToStr(taken.id) + " from the depot");
}

void PlayerRunner::TakeCoins(const PlayerStep& s) {
  const Position counter = host_.world.site.Counter();
  if (!Reaches(counter)) return;
  Tile& tile = host_.world.TileAt(counter);
  const bool all = s.crystal == 0 && s.platinum == 0;
  std::map<int32_t, int32_t> left{{item::kCrystalCoin, s.crystal}, {item::kPlatinumCoin, s.platinum}};
  int64_t worth = 0;
  Creature* me = Me();
  // From the top down, as a player drags stacks off the square.
  for (size_t i = tile.items.size(); i-- > 0;) {
    Item& it = tile.items[i];
    if (!IsCoin(it.id)) continue;
    const int32_t n = all ? it.count : std::min(it.count, left[it.id]);
    if (n <= 0) continue;
    left[it.id] -= n;
    worth += CoinWorth(it.id) * n;
    host_.world.journal.Note({counter, me->pos, Item{it.id, n, 0}, Now()});
    AddCarried(me->carried, Item{it.id, n, 0});
    it.count -= n;
    if (it.count == 0) tile.items.erase(tile.items.begin() + static_cast<std::ptrdiff_t>(i));
  }
  tile.coins_out += worth;
  record_.taken += worth;
  record_.wallet_now = Wallet();
  if (worth > 0) record_.last_pickup_ms = Now();
  host_.emit(script_.name + " takes " + IntToStr(worth) + " from the counter");
}

void PlayerRunner::PushStand(const PlayerStep& s) {
  const Position stand = host_.world.self().pos;
  if (!host_.world.logged_in || !Reaches(stand)) return;
  const int32_t away = host_.world.site.north ? 1 : -1;  // from the depot row
  const Position to = s.where.value_or(Position{stand.x, stand.y + away, stand.z});
  if (host_.push_self(*Me(), to)) host_.emit(script_.name + " pushes the stand");
}

PlayerRunner::CounterFlow PlayerRunner::Flow() const {
  const Tile* tile = host_.world.FindTile(host_.world.site.Counter());
  return tile == nullptr ? CounterFlow{} : CounterFlow{tile->coins_in, tile->coins_out};
}

void PlayerRunner::Await(size_t step) {
  const int64_t timeout = script_.steps[step].timeout_ms;
  const CounterFlow flow = Flow();
  const int64_t now = Now();
  switch (phase_) {
    case Phase::kTaking:
      if (flow.out > watched_.out) {
        // Coins laid since the bet count as the payout, however soon they followed the take.
        phase_ = Phase::kPaying;
        phase_start_ = now;
        watched_.out = flow.out;
      } else if (now - await_start_ >= timeout) {
        return Finish(step, BetOutcome::kRefused);
      }
      break;
    case Phase::kPaying:
      if (flow.in > watched_.in) {
        phase_ = Phase::kSettling;
        phase_start_ = now;
        watched_ = flow;
      } else if (now - phase_start_ >= timeout) {
        return Finish(step, BetOutcome::kLost);
      }
      break;
    case Phase::kSettling:
      if (flow.in != watched_.in) {
        watched_ = flow;
        phase_start_ = now;
      } else if (now - phase_start_ >= kSettleMs) {
        return Finish(step, BetOutcome::kWon);
      }
      break;
  }
  Later(now + kRetryMs / 2, [this, step] { Await(step); });
}

void PlayerRunner::Finish(size_t step, BetOutcome outcome) {
  awaiting_result_.reset();
  record_.outcome = outcome;
  static const char* const kNames[] = {"none", "won", "lost", "refused"};
  host_.emit(script_.name + " sees the bet " + kNames[static_cast<int>(outcome)]);
  Next(step + 1);
}

// A player who laid coins and walks off without picking up leaves what lies on the counter.
void PlayerRunner::NoteLeftBehind() {
  if (!laid_ || picked_since_lay_) return;
  const Tile* tile = host_.world.FindTile(host_.world.site.Counter());
  if (tile == nullptr) return;
  for (const Item& it : tile->items) record_.left_behind += CoinWorth(it.id) * it.count;
}

size_t PlayerRunner::LeaveStep() const {
  for (size_t i = 0; i < script_.steps.size(); ++i) {
    if (script_.steps[i].kind == PlayerStep::Kind::kLeave) return i;
  }
  return script_.steps.size();
}

void PlayerRunner::Leave() {
  Creature* me = Me();
  if (me == nullptr) return;
  // One diagonal step off, onto a square nobody stands on (never the stand's), then out of view.
  Position away{me->pos.x - 1, me->pos.y - 1, me->pos.z};
  for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
    const Position p{me->pos.x + dx, me->pos.y + dy, me->pos.z};
    if (host_.world.CreatureAt(p, id_) == nullptr && p != host_.world.self().pos) {
      away = p;
      break;
    }
  }
  Later(Now() + kStepMs, [this, away] {
    host_.world.MoveCreature(id_, away);
    Later(Now() + kStepMs, [this] {
      NoteLeftBehind();
      host_.world.HideCreature(id_);
      record_.left_ms = Now();
      host_.emit(script_.name + " leaves");
    });
  });
}

}  // namespace zarvik::sim
