#include "sim/in_process_link.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "sim/clock_text.h"
#include "sim/message_interpreter.h"
#include "sim/player_runner.h"

namespace zarvik::sim {

const char* OutcomeName(MessageOutcome outcome) {
  switch (outcome) {
    case MessageOutcome::kPending:
      return "pending";
    case MessageOutcome::kApplied:
      return "applied";
    case MessageOutcome::kRefused:
      return "refused";
    case MessageOutcome::kMalformed:
      return "malformed";
    case MessageOutcome::kDropped:
      return "dropped";
  }
  return "?";
}

InProcessLink::InProcessLink(platform::Clock& clock, uint32_t seed, const LoginConfig& login,
                             InProcessOptions options)
    : clock_(clock),
      login_(login),
      options_(options),
      die_rng_(seed),
      fault_rng_(seed ^ 0x9E3779B9u),
      players_rng_(seed ^ 0x51A7E5EDu) {
  scheduler_.after_each = [this] { TellClient(scheduler_.Now()); };
  session_ = std::make_unique<ServerSession>(
      options_.server, scheduler_, clock_,
      ServerSession::Hooks{[this](const std::string& event) { Note(event); },
                           [this](const std::string& text) { Warn(text); },
                           [this] {
                             if (!world_.logged_in) return;
                             ++record_.idle_kicks;
                             DoKick();
                           },
                           [this] { SaveThrowsEveryoneOut(); }});
  scheduler_.RunUntil(clock_.MonotonicMs());
  session_->LoggedIn(clock_.MonotonicMs());
}

InProcessLink::~InProcessLink() = default;

// --- the link ---------------------------------------------------------------------------------

// Runs the server step by step until an event is due (or to `now_ms`) and hands out what is due
// by then: the client asks again until nothing is left, and so sees each event at its moment in
// the server's time line, however finely the stand's calls cut the time.
std::vector<ReceivedEvent> InProcessLink::Receive(int64_t now_ms) {
  // What was changed between catch-ups (a test's hand in the world) happened at the last one.
  TellClient(scheduler_.Now());
  const auto due_by = [this](int64_t t) {
    return !downlink_.empty() && downlink_.front().received.at_ms <= t;
  };
  while (!due_by(scheduler_.Now())) {
    const int64_t target =
        downlink_.empty() ? now_ms : std::min(now_ms, downlink_.front().received.at_ms);
    if (Step(target)) continue;
    scheduler_.AdvanceTo(target);
    TellClient(target);
    if (target >= now_ms) break;
  }
  std::vector<ReceivedEvent> due;
  while (due_by(scheduler_.Now())) {
    due.push_back(std::move(downlink_.front().received));
    downlink_.pop_front();
  }
  return due;
}

void InProcessLink::TellClient(int64_t now) {
  if (closed_) return;
  view_.Sync(world_, news_);
  if (news_.empty()) return;
  const int64_t at = DownlinkTime(now);
  for (ServerEvent& e : news_) downlink_.push_back({now, {at, std::move(e)}});
  news_.clear();
}

// One step of the server's time line due by `until`: the next action, or a kick when no action
// comes before it. Whether there was one.
bool InProcessLink::Step(int64_t until) {
  int64_t kick = std::numeric_limits<int64_t>::max();
  for (int64_t k : faults_.kick_at_ms) {
    if (k <= until && kicks_done_.count(k) == 0) kick = std::min(kick, k);
  }
  if (scheduler_.RunNext(std::min(until, kick))) return true;
  if (kick > until) return false;
  scheduler_.AdvanceTo(kick);
  kicks_done_.insert(kick);
  if (world_.logged_in) DoKick();
  TellClient(kick);
  return true;
}

void InProcessLink::Login(const LoginRequest& request) {
  for (size_t i = 0; i < login_.characters.size(); ++i) {
    if (login_.characters[i].name == request.character) return EnterGame(i);
  }
  EnterGame(login_.characters.size());
}

void InProcessLink::Close() {
  if (closed_) return;
  closed_ = true;
  Note("the client exits");
}

int64_t InProcessLink::Latency(int64_t base, int64_t jitter) {
  int64_t latency = std::max<int64_t>(0, base);
  if (jitter > 0) {
    latency += fault_rng_.Next(static_cast<int32_t>(std::min<int64_t>(jitter, 1 << 30)) + 1);
  }
  return latency;
}

int64_t InProcessLink::UplinkTime(int64_t now, int64_t& reached) {
  int64_t on_the_way = now;
  for (const TimeSpan& hold : faults_.network_holds) {
    if (hold.Contains(now)) on_the_way = std::max(on_the_way, hold.to_ms);
  }
  int64_t t = on_the_way;
  for (const TimeSpan& spike : faults_.lag_spikes) {
    if (spike.Contains(now)) t = std::max(t, spike.to_ms);
  }
  const int64_t latency = Latency(faults_.latency_ms, faults_.latency_jitter_ms);
  // Messages reach the server in the order they were sent, and it deals with them in that order.
  reached = std::max(on_the_way + latency, last_reached_ms_);
  last_reached_ms_ = reached;
  t = std::max({t + latency, reached, last_apply_ms_});
  last_apply_ms_ = t;
  return t;
}

int64_t InProcessLink::DownlinkTime(int64_t now) {
  int64_t t = now;
  for (const TimeSpan& spike : faults_.downlink_lag_spikes) {
    if (spike.Contains(now)) t = std::max(t, spike.to_ms);
  }
  t += Latency(faults_.downlink_latency_ms, faults_.downlink_jitter_ms);
  // The server's messages reach the client in the order they were sent.
  t = std::max(t, last_down_ms_);
  last_down_ms_ = t;
  return t;
}

uint64_t InProcessLink::Send(std::span<const uint8_t> bytes) {
  if (closed_) return 0;
  const int64_t now = clock_.MonotonicMs();
  ReceivedMessage m;
  m.time_ms = now;
  m.bytes.assign(bytes.begin(), bytes.end());
  // The server deals with the message later, never inside this call: at the next catch-up
  // even without latency.
  const int64_t at = UplinkTime(now, m.reached_ms);
  messages_.push_back(std::move(m));
  const size_t index = messages_.size() - 1;
  scheduler_.At(at, [this, index] { ApplyMessage(index); });
  return index + 1;
}

// --- the server -------------------------------------------------------------------------------

void InProcessLink::AddPlayer(PlayerScript script) {
  player_records_.emplace_back();
  PlayerHost host{world_, scheduler_,
                  [this](const Creature& c, const std::string& text) { SayInWorld(c, text); },
                  [this](const std::string& event) { Note(event); },
                  [this](const Creature& user, Item& die, Position at) {
                    const int32_t face = RollDie(die, die_rng_, &rigged_faces_);
                    ++world_.die_rolls;
                    record_.player_rolls.push_back(face);
                    if (HearsRollLine(world_.self().pos, at)) {
                      HearMonsterSay(user, RollLine(user.name, face));
                    }
                  },
                  [this](const Creature&, Position to) { return PushSelf(to); },
                  [this](Position wanted, uint32_t who) {
                    return LoginSquare(wanted, who, players_rng_);
                  }};
  runners_.push_back(
      std::make_unique<PlayerRunner>(std::move(host), std::move(script), player_records_.back()));
  runners_.back()->Start();
}

void InProcessLink::AddNpcLine(NpcLine line) { AddTimedLine(line.at_ms, line.name, 0, line.text); }

void InProcessLink::AddTimedLine(int64_t at_ms, const std::string& name, int32_t level,
                                 const std::string& text) {
  scheduler_.At(at_ms, [this, name, level, text] {
    Creature speaker;
    speaker.name = name;
    speaker.level = level;
    SayInWorld(speaker, text);
  });
}

void InProcessLink::SayInWorld(const Creature& speaker, const std::string& text) {
  // Nobody tells a character outside the game what is said.
  if (!world_.logged_in) return;
  world_.Tell(event::CreatureSay{speaker.name, speaker.level, event::kSpeakSay, speaker.pos, text});
}

void InProcessLink::HearMonsterSay(const Creature& speaker, const std::string& text) {
  if (!world_.logged_in) return;
  world_.Tell(
      event::CreatureSay{speaker.name, speaker.level, event::kSpeakMonsterSay, speaker.pos, text});
}

// Another player pushes the own character onto a free square next to it (protection zones
// allow it).
bool InProcessLink::PushSelf(Position to) {
  Creature& me = world_.self();
  const Tile* tile = world_.FindTile(to);
  if (!world_.logged_in || to.z != me.pos.z || std::abs(to.x - me.pos.x) > 1 ||
      std::abs(to.y - me.pos.y) > 1 || to == me.pos || (tile != nullptr && tile->blocked) ||
      world_.CreatureAt(to, world_.SelfId()) != nullptr) {
    return false;
  }
  me.pos = to;
  ++record_.pushes;
  CloseWindowsOutOfReach(world_);
  Note("the character is pushed to " + PositionText(to));
  return true;
}

void InProcessLink::Note(const std::string& event) {
  const int64_t now = scheduler_.Now();
  events_.emplace_back(now, event);
  if (on_event) on_event(now, event);
}

void InProcessLink::Warn(const std::string& text) {
  Note(text);
  if (world_.logged_in) world_.Tell(event::TextMessage{rules::kStatusWarning, text});
}

// The save closes the game: the own character and every player in it are thrown out. Each
// player comes back after a while of its own: most within a minute or two, some sooner than the
// stand, a few only minutes later.
void InProcessLink::SaveThrowsEveryoneOut() {
  if (world_.logged_in) {
    ++record_.save_kicks;
    DoKick();
  }
  const int64_t now = scheduler_.Now();
  for (const auto& runner : runners_) {
    const bool soon = players_rng_.Next(2) == 0;
    const int64_t away = soon ? 3000 + players_rng_.Next(57000) : 60000 + players_rng_.Next(180000);
    runner->ThrownOut(now + away);
  }
}

void InProcessLink::Kick() {
  if (world_.logged_in) DoKick();
}

void InProcessLink::DoKick() {
  world_.logged_in = false;
  world_.CloseAllWindows();
  session_->LoggedOut();
  ++record_.kicks;
  Note("the character is thrown out of the game");
  TakeLoginSquare();
}

void InProcessLink::DoDisconnect(const std::string& why) {
  world_.logged_in = false;
  world_.CloseAllWindows();
  session_->ConnectionDropped(scheduler_.Now());
  ++record_.disconnects;
  Note("the server closes the connection: " + why);
  TakeLoginSquare();
}

// Another player steps onto the own login square for a while, as happens on a busy square.
void InProcessLink::TakeLoginSquare() {
  const int64_t stay = options_.server.login_square_taken_ms;
  if (stay <= 0 || world_.CreatureAt(world_.login_position, world_.SelfId()) != nullptr) return;
  Creature taker;
  taker.name = "Square Taker";
  taker.level = 30;
  taker.pos = world_.login_position;
  const uint32_t id = world_.AddCreature(taker);
  Note("a player stands on the login square");
  scheduler_.At(scheduler_.Now() + stay, [this, id] {
    world_.HideCreature(id);
    world_.MoveCreature(id, Position{0, 0, 0});
    Note("the player on the login square walks off");
  });
}

Position InProcessLink::LoginSquare(Position wanted, uint32_t who, Rng& rng) {
  if (world_.CreatureAt(wanted, who) == nullptr) return wanted;
  std::vector<Position> free;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Position p{wanted.x + dx, wanted.y + dy, wanted.z};
      const Tile* tile = world_.FindTile(p);
      if ((dx != 0 || dy != 0) && (tile == nullptr || !tile->blocked) &&
          world_.CreatureAt(p, who) == nullptr) {
        free.push_back(p);
      }
    }
  }
  if (free.empty()) return wanted;
  return free[static_cast<size_t>(rng.Next(static_cast<int32_t>(free.size())))];
}

void InProcessLink::EnterGame(size_t index) {
  const int64_t now = scheduler_.Now();
  if (const std::string why = session_->LoginRefusal(); !why.empty()) {
    world_.Tell(event::Disconnect{why});
    Note("the login is refused: " + why);
    return;
  }
  CharacterEntry who{world_.self().name, world_.self().level, world_.login_position};
  if (index < login_.characters.size()) who = login_.characters[index];
  Creature& me = world_.self();
  // A character still in the game after its connection dropped is taken over where it stands.
  const bool takeover = session_->CharacterStillThere(now) && who.name == me.name;
  me.name = who.name;
  me.level = who.level;
  if (!takeover) {
    me.pos = LoginSquare(who.login_position, world_.SelfId(), fault_rng_);
    me.facing = Direction::kSouth;
  }
  session_->LoggedIn(now);
  world_.ShowCreature(world_.SelfId());
  world_.logged_in = true;
  world_.CloseAllWindows();
  ++record_.logins;
  Note("logged in as " + who.name);
}

// --- messages ---------------------------------------------------------------------------------

bool InProcessLink::RefuseNext(int32_t& next, double probability) {
  if (next > 0) {
    --next;
    return true;
  }
  return probability > 0 && fault_rng_.Next(1000000) < probability * 1e6;
}

void InProcessLink::Settle(size_t index, MessageOutcome outcome, std::string note) {
  ReceivedMessage& m = messages_[index];
  m.outcome = outcome;
  m.note = std::move(note);
  if (on_settled) on_settled(index + 1, m);
}

void InProcessLink::DropPostponed(const char* why) {
  if (!postponed_) return;
  const size_t index = *postponed_;
  postponed_.reset();
  messages_[index].applied_ms = scheduler_.Now();
  Settle(index, MessageOutcome::kDropped, why);
}

// The server holds one move or use back until the action delay is over; a newer one held back
// replaces it, and one that goes ahead cancels it.
void InProcessLink::Postpone(size_t index) {
  DropPostponed("replaced by a newer action");
  postponed_ = index;
  const uint64_t serial = ++postpone_serial_;
  const int64_t at = std::max(pace_.next_action_ms, scheduler_.Now() + rules::kMinPostponeMs);
  scheduler_.At(at, [this, index, serial] {
    if (serial != postpone_serial_ || postponed_ != index) return;
    postponed_.reset();
    ApplyMessage(index, true);
  });
}

void InProcessLink::ApplyMessage(size_t index, bool rerun) {
  ReceivedMessage& m = messages_[index];
  const int64_t now = std::max(scheduler_.Now(), m.time_ms);
  m.applied_ms = now;
  const bool action = !m.bytes.empty() && (m.bytes[0] == 0x78 || m.bytes[0] == 0x82);
  if (closed_ || !world_.logged_in) {
    return Settle(index, MessageOutcome::kDropped, "not logged in");
  }
  if (!rerun && session_->Flooded(m.reached_ms)) {
    Settle(index, MessageOutcome::kDropped, "more than 25 messages a second");
    return DoDisconnect("more than 25 messages a second");
  }
  // Walking, turning, a use and a say keep the character from being idle; so does an action the
  // server postpones.
  const uint8_t opcode = m.bytes.empty() ? 0 : m.bytes[0];
  const bool activity = opcode == 0x82 || opcode == 0x96 || (opcode >= 0x65 && opcode <= 0x68) ||
                        (opcode >= 0x6F && opcode <= 0x72);
  if (activity && !rerun) session_->Active(now);
  // A task held back by the action delay is the server's own and never expires.
  if (action && !rerun && m.reached_ms >= 0 && now - m.reached_ms > rules::kTaskExpiryMs) {
    return Settle(index, MessageOutcome::kDropped, "too old when the server got to it");
  }
  InterpreterContext ctx{
      world_,
      die_rng_,
      record_,
      ClockText(clock_, now),
      now,
      pace_,
      options_.browse_field_toggles,
      &rigged_faces_,
      [this] { return RefuseNext(faults_.refuse_next_moves, faults_.refuse_move_probability); },
      [this] { return RefuseNext(faults_.refuse_next_uses, faults_.refuse_use_probability); },
      [this](const Creature& speaker, const std::string& text) { HearMonsterSay(speaker, text); }};
  const Outcome outcome = ApplyClientMessage(ctx, m.bytes);
  if (outcome.kind == Outcome::Kind::kPostponed) {
    session_->Active(now);
    return Postpone(index);
  }
  if (action) DropPostponed("cancelled by a newer action");
  const MessageOutcome kind = outcome.kind == Outcome::Kind::kApplied   ? MessageOutcome::kApplied
                              : outcome.kind == Outcome::Kind::kRefused ? MessageOutcome::kRefused
                                                                        : MessageOutcome::kMalformed;
  const bool step = !m.bytes.empty() && m.bytes[0] >= 0x65 && m.bytes[0] <= 0x68;
  if (step && kind == MessageOutcome::kApplied) Note("the character " + outcome.note);
  Settle(index, kind, outcome.note);
  // A message cut short: the server reads past its end and closes the connection.
  if (kind == MessageOutcome::kMalformed) DoDisconnect("a message cut short");
}

}  // namespace zarvik::sim
