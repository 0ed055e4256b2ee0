#include "serverlink/server_player.h"

#include <algorithm>
#include <cstdlib>

#include "protocol/wire.h"

namespace zarvik::serverlink {
namespace {

using protocol::Position;
using Kind = sim::PlayerStep::Kind;

constexpr uint16_t kCrystal = 3043, kPlatinum = 3035, kGold = 3031;
constexpr uint8_t kBackpackSlot = 3;
// The server holds back an action that comes sooner than 200 ms after the last and lets a newer
// one replace it: a player that moves faster loses moves.
constexpr int64_t kActionGapMs = 350;
constexpr int64_t kStepWaitMs = 1200;  // a step not seen done by then is sent again
constexpr int64_t kRetryMs = 500;
constexpr int32_t kSpotTries = 60;
constexpr int32_t kThrowTries = 5;
constexpr int64_t kSettleMs = 3000;
constexpr int64_t kLoginTimeoutMs = 15000;
constexpr int32_t kLoginTries = 3;
constexpr int64_t kLoginRetryMs = 4000;

int64_t Worth(uint16_t client_id, int32_t count) {
  if (client_id == kCrystal) return 100LL * count;
  if (client_id == kPlatinum) return count;
  return 0;
}

Position ToWire(const sim::Position& p) {
  return {static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y), static_cast<uint8_t>(p.z)};
}

Position InContainer(int container, int slot) {
  return {0xFFFF, static_cast<uint16_t>(0x40 + container), static_cast<uint8_t>(slot)};
}

}  // namespace

ServerPlayer::ServerPlayer(PlayerLogin login, const protocol::ItemTypes& items,
                           const protocol::RsaKey& key, const ServerAddress& server,
                           const Site& site)
    : login_(std::move(login)), items_(items), server_(server), site_(site), client_(items, key),
      state_(items) {
  record_.name = login_.script.name;
}

void ServerPlayer::Note(int64_t now, const std::string& what) {
  notes_.push_back(std::to_string(now) + " ms " + name() + ": " + what);
}

int ServerPlayer::wallet_container() const {
  for (const auto& [id, c] : state_.containers()) {
    if (!c.has_parent) return id;
  }
  return -1;
}

int64_t ServerPlayer::Wallet() const {
  const int cid = wallet_container();
  if (cid < 0) return 0;
  int64_t worth = 0;
  for (const auto& item : state_.containers().at(static_cast<uint8_t>(cid)).items) {
    worth += Worth(item.client_id, item.count);
  }
  return worth;
}

int64_t ServerPlayer::CounterWorth() const {
  int64_t worth = 0;
  for (const auto& e : state_.Stack(site_.counter)) {
    if (!e.is_creature) worth += Worth(e.item.client_id, e.item.count);
  }
  return worth;
}

// What came onto and left the counter since the last look, as the player saw it.
void ServerPlayer::WatchCounter() {
  const int64_t worth = CounterWorth();
  if (worth > last_counter_worth_) counter_in_ += worth - last_counter_worth_;
  if (worth < last_counter_worth_) counter_out_ += last_counter_worth_ - worth;
  last_counter_worth_ = worth;
}

void ServerPlayer::Pump(int64_t now) {
  if (phase_ == Phase::kOut) return;
  if (phase_ == Phase::kWaiting) {
    if (now < login_.script.arrive_ms) return;
    client_.StartLogin(server_.host, server_.login_port, {login_.account, login_.account});
    phase_ = Phase::kLogin;
    step_began_ = now;
  }
  PumpConnection(now);
  if (phase_ == Phase::kPlaying || phase_ == Phase::kLeaving) RunStep(now);
}

void ServerPlayer::PumpConnection(int64_t now) {
  if (client_.state() == protocol::GameClient::State::kCharacterList &&
      !client_.EnterGame(name())) {
    Note(now, "not in the character list");
  }
  for (const protocol::ServerMessage& m : client_.Pump()) {
    state_.Apply(m);
    if (const auto* update = std::get_if<protocol::UpdateItemMsg>(&m)) {
      if (update->position == site_.depot) ++die_seen_;
    }
  }
  WatchCounter();
  using State = protocol::GameClient::State;
  // The server closes a connection from an address that connects too often (the sixth within
  // half a second of the fifth blocks it for 3 s): a login cut off that way is tried again.
  if (client_.state() == State::kClosed && phase_ == Phase::kLogin &&
      client_.close_kind() == protocol::GameClient::CloseKind::kLost && login_tries_ < kLoginTries) {
    if (retry_login_at_ < 0) {
      Note(now, "login cut off (" + client_.close_reason() + "), tried again");
      retry_login_at_ = now + kLoginRetryMs;
    }
    if (now < retry_login_at_) return;
    retry_login_at_ = -1;
    ++login_tries_;
    client_.StartLogin(server_.host, server_.login_port, {login_.account, login_.account});
    step_began_ = now;
    return;
  }
  if (client_.state() == State::kClosed) {
    // After our logout the server closing the connection is the answer, not news.
    const bool expected = logged_out_ && client_.close_kind() == protocol::GameClient::CloseKind::kLost;
    if (client_.close_kind() != protocol::GameClient::CloseKind::kByUs && !expected) {
      Note(now, "connection closed: " + client_.close_reason());
    }
    if (record_.left_ms < 0 && record_.arrived_ms >= 0) record_.left_ms = now;
    phase_ = Phase::kOut;
    return;
  }
  if (phase_ == Phase::kLogin) {
    if (client_.state() == State::kInGame && record_.creature_id == 0 && state_.own_id() != 0) {
      record_.creature_id = state_.own_id();
      // Open the wallet: the backpack in its slot.
      if (const auto bag = state_.Equipment(kBackpackSlot)) {
        protocol::WireWriter w;
        w.U8(0x82).WritePosition({0xFFFF, kBackpackSlot, 0}).U16(bag->client_id).U8(0).U8(0);
        client_.Send(w.bytes());
      }
    }
    if (record_.creature_id != 0 && wallet_container() >= 0) {
      record_.wallet_start = record_.wallet_now = Wallet();
      record_.arrived_ms = now;
      phase_ = Phase::kPlaying;
      step_ = 0;
      step_started_ = false;
      step_due_ = now + (login_.script.steps.empty() ? 0 : login_.script.steps[0].delay_ms);
      next_action_ = now + kActionGapMs;
    } else if (now - step_began_ > kLoginTimeoutMs) {
      Note(now, "gave up logging in");
      client_.Close();
      phase_ = Phase::kOut;
    }
  }
  if (phase_ != Phase::kLogin) record_.wallet_now = Wallet();
}

void ServerPlayer::RunStep(int64_t now) {
  const auto& steps = login_.script.steps;
  if (phase_ == Phase::kLeaving) {
    // Back to the hall, then out.
    const protocol::KnownCreature* me = state_.Own();
    if (me && me->position.y > site_.hall_row && now < step_began_ + 20000 &&
        !WalkTowards({me->position.x, static_cast<uint16_t>(site_.hall_row), me->position.z}, now)) {
      return;
    }
    if (now >= next_action_) LogOut(now);
    return;
  }
  if (step_ >= steps.size() || now < step_due_) return;  // done: it stays where it is
  const sim::PlayerStep& step = steps[step_];
  if (!step_started_) {
    step_started_ = true;
    step_began_ = now;
    spot_tries_ = 0;
    fresh_ = true;
  }
  const bool done = StepDone(step, now);
  fresh_ = false;
  if (!done || phase_ != Phase::kPlaying) return;
  step_started_ = false;
  if (step.kind == Kind::kLeave) {
    if (laid_ && !picked_since_lay_) record_.left_behind += CounterWorth();
    phase_ = Phase::kLeaving;
    step_began_ = now;
    return;
  }
  if (++step_ < steps.size()) step_due_ = now + std::max<int64_t>(0, steps[step_].delay_ms);
}

bool ServerPlayer::StepDone(const sim::PlayerStep& step, int64_t now) {
  switch (step.kind) {
    case Kind::kWait: return true;
    case Kind::kWalkToSpot: return Walk(site_.spot, true, now);
    case Kind::kWalkTo: return Walk(step.where ? ToWire(*step.where) : site_.spot, false, now);
    case Kind::kLayStake: {
      if (fresh_) {
        to_lay_.clear();
        for (int i = 0; i < step.stacks; ++i) {
          const int32_t parts = std::max(1, step.stacks);
          const auto share = [&](int32_t total) { return total / parts + (i < total % parts ? 1 : 0); };
          if (share(step.crystal) > 0) to_lay_.emplace_back(kCrystal, share(step.crystal));
          if (share(step.platinum) > 0) to_lay_.emplace_back(kPlatinum, share(step.platinum));
          if (share(step.gold) > 0) to_lay_.emplace_back(kGold, share(step.gold));
        }
        wallet_before_ = Wallet();
        out_at_lay_ = counter_out_;
      }
      return MoveCoinsToCounter(now);
    }
    case Kind::kSay: {
      protocol::WireWriter w;
      w.U8(0x96).U8(1).String(step.text);
      client_.Send(w.bytes());
      return true;
    }
    case Kind::kPickUp: {
      if (fresh_) wallet_before_ = Wallet();
      return PickUp(now);
    }
    case Kind::kThrow: return Throw(step, now);
    case Kind::kLeave: return true;
    case Kind::kAwaitResult:
    case Kind::kAwaitTake:
    case Kind::kAwaitRoll:
    case Kind::kAwaitLogout: return Await(step, now);
    // What meddling players do to a stand is played against the in-process server only so
    // far: on a real server these steps are passed over.
    case Kind::kAwaitLay:
    case Kind::kUseDie:
    case Kind::kTakeItem:
    case Kind::kTakeCoins:
    case Kind::kPushStand: return true;
  }
  return true;
}

// One square at a time: across the hall's rows first, then along the column to the target. The
// next step goes once the last one shows, or after a wait when the server refused it.
bool ServerPlayer::WalkTowards(const Position& target, int64_t now) {
  const protocol::KnownCreature* me = state_.Own();
  if (!me) return false;
  const Position& at = me->position;
  if (at.x == target.x && at.y == target.y) return true;
  const bool moved = at != walked_from_ && now >= walk_sent_ + kActionGapMs;
  if (now < next_action_ && !moved) return false;
  uint8_t step = 0;
  if (at.x < target.x) step = 0x66;
  else if (at.x > target.x) step = 0x68;
  else if (at.y < target.y) step = 0x67;
  else step = 0x65;
  client_.Send(std::vector<uint8_t>{step});
  walked_from_ = at;
  walk_sent_ = now;
  next_action_ = now + kStepWaitMs;
  return false;
}

bool ServerPlayer::Walk(const Position& target, bool wait_for_free_spot, int64_t now) {
  const protocol::KnownCreature* me = state_.Own();
  if (!me) return false;
  if (me->position == target) return true;
  const int distance = std::abs(me->position.x - target.x) + std::abs(me->position.y - target.y);
  if (wait_for_free_spot && distance == 1) {
    const auto& stack = state_.Stack(target);
    if (std::any_of(stack.begin(), stack.end(), [](const auto& e) { return e.is_creature; })) {
      // Someone else stands there: wait, and in the end give up and leave.
      if (now >= next_action_) {
        next_action_ = now + kRetryMs;
        if (++spot_tries_ > kSpotTries) {
          phase_ = Phase::kLeaving;
          step_began_ = now;
        }
      }
      return false;
    }
  }
  WalkTowards(target, now);
  return false;
}

void ServerPlayer::SendMove(const Position& from, uint16_t item, uint8_t stackpos,
                            const Position& to, uint8_t count, int64_t now) {
  protocol::WireWriter w;
  w.U8(0x78).WritePosition(from).U16(item).U8(stackpos).WritePosition(to).U8(count);
  client_.Send(w.bytes());
  next_action_ = now + kActionGapMs;
}

bool ServerPlayer::MoveCoinsToCounter(int64_t now) {
  if (now < next_action_) return false;
  const int cid = wallet_container();
  if (to_lay_.empty() || cid < 0) {
    // Done once the last move has had its time: what left the wallet is what was laid.
    const int64_t laid = wallet_before_ - Wallet();
    if (laid > 0) {
      record_.laid += laid;
      record_.last_lay_ms = now;
      laid_ = true;
      picked_since_lay_ = false;
    }
    return true;
  }
  auto& [id, count] = to_lay_.front();
  const auto& items = state_.containers().at(static_cast<uint8_t>(cid)).items;
  for (size_t slot = 0; slot < items.size(); ++slot) {
    if (items[slot].client_id != id) continue;
    const int32_t take = std::min<int32_t>(count, items[slot].count);
    SendMove(InContainer(cid, static_cast<int>(slot)), id, static_cast<uint8_t>(slot),
             site_.counter, static_cast<uint8_t>(take), now);
    count -= take;
    break;
  }
  // Nothing (more) of that kind in the wallet: lay what there is.
  if (count <= 0 || std::none_of(items.begin(), items.end(), [&](const auto& i) { return i.client_id == id; })) {
    to_lay_.pop_front();
  }
  return false;
}

// The server moves the square's top item whatever stack position is sent (and refuses when its id
// is not the one sent): coins are picked up from the top of the pile while the top is a coin.
bool ServerPlayer::PickUp(int64_t now) {
  if (now < next_action_) return false;
  const int cid = wallet_container();
  const auto& stack = state_.Stack(site_.counter);
  const auto top = std::find_if(stack.begin(), stack.end(), [&](const protocol::StackEntry& e) {
    if (e.is_creature) return false;
    const protocol::ItemType* type = items_.ByClientId(e.item.client_id);
    return !type || !(type->ground || type->on_top);
  });
  if (top != stack.end() && Worth(top->item.client_id, 1) > 0 && cid >= 0) {
    SendMove(site_.counter, top->item.client_id, static_cast<uint8_t>(top - stack.begin()),
             InContainer(cid, 0), top->item.count, now);
    return false;
  }
  const int64_t picked = Wallet() - wallet_before_;
  if (picked > 0) {
    record_.picked_up += picked;
    record_.last_pickup_ms = now;
  }
  picked_since_lay_ = true;
  return true;
}

// The item goes from the backpack to the square; done once that many have left the backpack. A
// throw the server refused (the square out of sight, the action delay) is sent again.
bool ServerPlayer::Throw(const sim::PlayerStep& step, int64_t now) {
  const int cid = wallet_container();
  if (cid < 0) return true;
  // A script's item ids are the client's.
  const uint16_t id = static_cast<uint16_t>(step.item_id);
  const int32_t count = std::max(1, step.count);
  const auto& items = state_.containers().at(static_cast<uint8_t>(cid)).items;
  const protocol::ItemType* type = items_.ByClientId(id);
  int32_t carried = 0;
  for (const auto& item : items) {
    if (item.client_id == id) carried += type && type->stackable ? item.count : 1;
  }
  if (fresh_) {
    throw_from_ = carried;
    throws_sent_ = 0;
  }
  if (carried <= throw_from_ - count || carried == 0) return true;
  if (now < next_action_) return false;
  if (throws_sent_ >= kThrowTries) {
    Note(now, "could not throw item " + std::to_string(id));
    return true;
  }
  for (size_t slot = 0; slot < items.size(); ++slot) {
    if (items[slot].client_id != id) continue;
    SendMove(InContainer(cid, static_cast<int>(slot)), id, static_cast<uint8_t>(slot),
             step.where ? ToWire(*step.where) : site_.counter, static_cast<uint8_t>(count), now);
    ++throws_sent_;
    next_action_ = now + kStepWaitMs;
    break;
  }
  return false;
}

bool ServerPlayer::Await(const sim::PlayerStep& step, int64_t now) {
  const int64_t timeout = step.timeout_ms;
  switch (step.kind) {
    case Kind::kAwaitTake:
      return counter_out_ > out_at_lay_ || now - step_began_ >= timeout;
    case Kind::kAwaitRoll:
      if (fresh_) die_at_step_ = die_seen_;
      return die_seen_ > die_at_step_ || now - step_began_ >= timeout;
    case Kind::kAwaitLogout: {
      const protocol::KnownCreature* stand = state_.CreatureNamed(site_.stand_name);
      return !stand || !stand->in_view || now - step_began_ >= timeout;
    }
    default: break;
  }
  if (fresh_) {
    bet_phase_ = BetPhase::kTaking;
    phase_start_ = now;
    // From the moment the stake went down, in case it was taken before the command.
    watched_out_ = laid_ ? out_at_lay_ : counter_out_;
    watched_in_ = counter_in_;
  }
  switch (bet_phase_) {
    case BetPhase::kTaking:
      if (counter_out_ > watched_out_) {
        bet_phase_ = BetPhase::kPaying;
        phase_start_ = now;
        watched_in_ = counter_in_;
      } else if (now - step_began_ >= timeout) {
        record_.outcome = sim::BetOutcome::kRefused;
        return true;
      }
      return false;
    case BetPhase::kPaying:
      if (counter_in_ > watched_in_) {
        bet_phase_ = BetPhase::kSettling;
        phase_start_ = now;
        watched_in_ = counter_in_;
      } else if (now - phase_start_ >= timeout) {
        record_.outcome = sim::BetOutcome::kLost;
        return true;
      }
      return false;
    case BetPhase::kSettling:
      if (counter_in_ != watched_in_) {
        watched_in_ = counter_in_;
        phase_start_ = now;
      } else if (now - phase_start_ >= kSettleMs) {
        record_.outcome = sim::BetOutcome::kWon;
        return true;
      }
      return false;
  }
  return true;
}

void ServerPlayer::LogOut(int64_t now) {
  if (phase_ == Phase::kOut) return;
  if (phase_ == Phase::kWaiting) {
    phase_ = Phase::kOut;
    return;
  }
  if (client_.state() == protocol::GameClient::State::kInGame) {
    client_.Logout();
    logged_out_ = true;
    phase_ = Phase::kLeaving;
    // The server closes the connection once the character is out; Pump sees it.
    next_action_ = now + 60000;
    if (record_.left_ms < 0) record_.left_ms = now;
    return;
  }
  client_.Close();
  phase_ = Phase::kOut;
}

}  // namespace zarvik::serverlink
