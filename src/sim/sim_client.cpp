#include "sim/sim_client.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/text.h"
#include "sim/login_screen.h"
#include "sim/memory_image.h"
#include "sim/message_interpreter.h"
#include "sim/player_runner.h"
#include "sim/scheduler.h"
#include "sim/server_rules.h"

namespace zarvik::sim {
namespace {

constexpr uint32_t kTokenFlag = 0x80000000u;
constexpr uint32_t kVmRead = 0x10;
constexpr uint32_t kVmWriteAndOperation = 0x28;
constexpr uint32_t kTokenAdjust = 0x20;
constexpr uint32_t kMaxMessage = 0xFFFF;

bool SameClass(const std::string& a, const std::string& b) {
  return LowerAscii(a) == LowerAscii(b);
}

}  // namespace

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

SimClient::SimClient(platform::Clock& clock, uint32_t seed, Layout layout, ClientOptions options)
    : clock_(clock),
      start_ms_(clock.MonotonicMs()),
      layout_(layout),
      options_(std::move(options)),
      die_rng_(seed),
      fault_rng_(seed ^ 0x9E3779B9u),
      image_(std::make_unique<MemoryImage>()),
      scheduler_(std::make_unique<Scheduler>()) {
  login_screen_ = std::make_unique<LoginScreen>(options_.login, *scheduler_,
                                                [this](size_t index) { EnterGame(index); });
  scheduler_->RunUntil(clock_.MonotonicMs());
}

SimClient::~SimClient() = default;

World& SimClient::world() {
  CatchUp();
  return world_;
}

void SimClient::CatchUp() {
  if (in_catch_up_ || exited_) return;
  in_catch_up_ = true;
  RunFaultsUntil(clock_.MonotonicMs());
  in_catch_up_ = false;
}

void SimClient::RunFaultsUntil(int64_t now) {
  for (;;) {
    int64_t next = std::numeric_limits<int64_t>::max();
    bool exit = false;
    for (int64_t k : faults_.kick_at_ms) {
      if (k <= now && kicks_done_.count(k) == 0) next = std::min(next, k);
    }
    if (faults_.exit_at_ms && *faults_.exit_at_ms <= now && *faults_.exit_at_ms < next) {
      next = *faults_.exit_at_ms;
      exit = true;
    }
    if (next == std::numeric_limits<int64_t>::max()) break;
    scheduler_->RunUntil(next);
    if (exit) {
      DoExit();
      return;
    }
    kicks_done_.insert(next);
    if (world_.logged_in) DoKick();
  }
  scheduler_->RunUntil(now);
}

void SimClient::AddPlayer(PlayerScript script) {
  player_records_.emplace_back();
  PlayerHost host{world_, *scheduler_,
                  [this](const Creature& c, const std::string& text) {
                    SayInWorld(ChatLine(ClockText(scheduler_->Now()), c, 1, text));
                  },
                  [this](const std::string& event) { Emit(event); }};
  runners_.push_back(
      std::make_unique<PlayerRunner>(std::move(host), std::move(script), player_records_.back()));
  runners_.back()->Start();
}

void SimClient::AddNpcLine(NpcLine line) { AddTimedLine(line.at_ms, line.name, 0, line.text); }

void SimClient::AddTimedLine(int64_t at_ms, const std::string& name, int32_t level,
                             const std::string& text) {
  scheduler_->At(at_ms, [this, name, level, text] {
    Creature speaker;
    speaker.name = name;
    speaker.level = level;
    SayInWorld(ChatLine(ClockText(scheduler_->Now()), speaker, 1, text));
  });
}

std::vector<PlayerRecord> SimClient::players() {
  CatchUp();
  return {player_records_.begin(), player_records_.end()};
}

std::vector<PlayerRecord> SimClient::players() const {
  return {player_records_.begin(), player_records_.end()};
}

int32_t SimClient::ModuleDelta() const {
  return static_cast<int32_t>(options_.module_base - 0x400000u);
}

std::string SimClient::Title() {
  CatchUp();
  if (exited_) return "";
  return world_.logged_in ? "Tibia - " + world_.self().name : "Tibia";
}

void SimClient::Exit() {
  CatchUp();
  DoExit();
}

void SimClient::DoExit() {
  if (exited_) return;
  exited_ = true;
  image_->Clear();
  Emit("the client exits");
}

void SimClient::Kick() {
  CatchUp();
  if (!exited_ && world_.logged_in) DoKick();
}

void SimClient::DoKick() {
  world_.logged_in = false;
  world_.ClearBattleList();
  world_.CloseAllWindows();
  login_screen_->Reset();
  control_down_ = false;
  ++record_.kicks;
  Emit("the character is thrown out of the game");
}

void SimClient::LoginNow() {
  CatchUp();
  if (!exited_ && !world_.logged_in) EnterGame(0);
}

void SimClient::EnterGame(size_t index) {
  CharacterEntry who{world_.self().name, world_.self().level, world_.login_position};
  if (index < options_.login.characters.size()) who = options_.login.characters[index];
  Creature& me = world_.self();
  me.name = who.name;
  me.level = who.level;
  me.pos = who.login_position;
  me.facing = Direction::kSouth;
  world_.logged_in = true;
  world_.CloseAllWindows();
  world_.EnterWorld();
  ++record_.logins;
  Emit("logged in as " + who.name);
}

int32_t SimClient::OpenHandleCount() const { return static_cast<int32_t>(handles_.size()); }

void SimClient::Emit(const std::string& event) {
  const int64_t now = scheduler_->Now();
  events_.emplace_back(now, event);
  if (on_event) on_event(now, event);
}

void SimClient::SayInWorld(const std::string& line) {
  // A logged-out client hears nothing.
  if (!world_.logged_in) return;
  world_.SetChatLine(line);
  chat_log_.push_back({scheduler_->Now(), line});
  if (on_chat) on_chat(chat_log_.back());
}

std::string SimClient::ClockText(int64_t at_ms) {
  const platform::LocalTime now = clock_.Now();
  constexpr int64_t kDay = 86400000;
  int64_t ms = ((now.hour * 60 + now.minute) * 60 + now.second) * 1000LL + now.millisecond;
  ms -= clock_.MonotonicMs() - at_ms;
  ms = ((ms % kDay) + kDay) % kDay;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(ms / 3600000),
                static_cast<int>(ms / 60000 % 60));
  return text;
}

// --- memory -----------------------------------------------------------------------------

void SimClient::EnsureImage() {
  if (exited_) return;
  if (image_built_ && image_revision_ == world_.Revision()) return;
  image_->Rebuild(world_, layout_, static_cast<uint32_t>(ModuleDelta()), options_.placement);
  image_revision_ = world_.Revision();
  image_built_ = true;
}

bool SimClient::PeekMemory(platform::Address address, std::span<uint8_t> out) {
  CatchUp();
  EnsureImage();
  return !exited_ && image_->Read(address, out);
}

bool SimClient::PokeMemory(platform::Address address, std::span<const uint8_t> bytes) {
  CatchUp();
  EnsureImage();
  return !exited_ && image_->Write(address, bytes);
}

bool SimClient::ValidProcess(platform::Handle handle, uint32_t need) const {
  auto it = handles_.find(handle);
  if (exited_ || it == handles_.end() || (it->second & kTokenFlag) != 0) return false;
  return (it->second & need) == need;
}

bool SimClient::ReadFails() {
  const int64_t now = clock_.MonotonicMs();
  for (const TimeSpan& span : faults_.read_failures) {
    if (span.Contains(now)) return true;
  }
  return faults_.read_failure_probability > 0 &&
         fault_rng_.Next(1000000) < faults_.read_failure_probability * 1e6;
}

platform::Handle SimClient::OpenProcess(uint32_t access, platform::ProcessId process) {
  CatchUp();
  if (exited_ || process != options_.process || access == 0) return 0;
  const platform::Handle h = next_handle_++;
  handles_[h] = access & ~kTokenFlag;
  return h;
}

void SimClient::CloseHandle(platform::Handle handle) { handles_.erase(handle); }

bool SimClient::ReadMemory(platform::Handle process, platform::Address address,
                           std::span<uint8_t> out) {
  CatchUp();
  if (!ValidProcess(process, kVmRead) || ReadFails()) return false;
  EnsureImage();
  return image_->Read(address, out);
}

bool SimClient::WriteMemory(platform::Handle process, platform::Address address,
                            std::span<const uint8_t> bytes) {
  CatchUp();
  if (!ValidProcess(process, kVmWriteAndOperation)) return false;
  EnsureImage();
  return image_->Write(address, bytes);
}

std::vector<platform::ModuleInfo> SimClient::ListModules(platform::Handle process,
                                                         size_t max_modules) {
  CatchUp();
  if (!ValidProcess(process, platform::kProcessQueryAndRead)) return {};
  std::vector<platform::ModuleInfo> modules = {{"Tibia.exe", options_.module_base},
                                               {"ntdll.dll", 0x7C900000},
                                               {"kernel32.dll", 0x7C800000},
                                               {"user32.dll", 0x7E410000}};
  if (modules.size() > max_modules) modules.resize(max_modules);
  return modules;
}

platform::Handle SimClient::OpenOwnProcessToken(uint32_t access) {
  const platform::Handle h = next_handle_++;
  handles_[h] = access | kTokenFlag;
  return h;
}

std::optional<uint64_t> SimClient::LookupPrivilegeValue(const std::string& name) {
  static const std::pair<const char*, uint64_t> kKnown[] = {{"sesecurityprivilege", 8},
                                                            {"sebackupprivilege", 17},
                                                            {"seshutdownprivilege", 19},
                                                            {"sedebugprivilege", 20}};
  for (const auto& [known, luid] : kKnown) {
    if (LowerAscii(name) == known) return luid;
  }
  return std::nullopt;
}

platform::PrivilegeAdjustment SimClient::AdjustTokenPrivilege(platform::Handle token, uint64_t luid,
                                                              uint32_t attributes) {
  auto it = handles_.find(token);
  if (it == handles_.end() || (it->second & kTokenFlag) == 0 || (it->second & kTokenAdjust) == 0) {
    return platform::PrivilegeAdjustment::kFailed;
  }
  if (attributes == platform::kPrivilegeEnabled) {
    record_.privileges_enabled.push_back(luid == 20  ? "SeDebugPrivilege"
                                         : luid == 8 ? "SeSecurityPrivilege"
                                                     : "luid " + std::to_string(luid));
  }
  return platform::PrivilegeAdjustment::kAssigned;
}

// --- windows ----------------------------------------------------------------------------

std::vector<platform::WindowHandle> SimClient::FindWindowsByClass(const std::string& class_name) {
  CatchUp();
  if (exited_ || !SameClass(class_name, options_.window_class)) return {};
  return {options_.window};
}

std::string SimClient::WindowTitle(platform::WindowHandle window, size_t max_chars) {
  if (window != options_.window) return "";
  return Title().substr(0, max_chars);
}

std::optional<platform::Rect> SimClient::WindowRect(platform::WindowHandle window) {
  CatchUp();
  if (exited_ || window != options_.window) return std::nullopt;
  return options_.rect;
}

platform::ProcessId SimClient::WindowProcess(platform::WindowHandle window) {
  CatchUp();
  return !exited_ && window == options_.window ? options_.process : 0;
}

void SimClient::ShowWindowNormal(platform::WindowHandle window) {
  CatchUp();
  if (!exited_ && window == options_.window) ++show_normal_count_;
}

int32_t SimClient::CaptionHeight() { return options_.caption_height; }

void SimClient::SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                                  uint32_t lparam) {
  CatchUp();
  if (exited_ || window != options_.window) return;
  window_messages_.push_back({clock_.MonotonicMs(), message, wparam, lparam});
  if (on_window_message) on_window_message(window_messages_.back());
  if (world_.logged_in) {
    HandleGameKey(message, wparam);
  } else {
    login_screen_->Handle(message, wparam, lparam, options_.rect, options_.caption_height);
  }
}

void SimClient::HandleGameKey(uint32_t message, uint32_t key) {
  if (key == platform::kVkControl) {
    if (message == platform::kWmKeyDown) control_down_ = true;
    if (message == platform::kWmKeyUp) control_down_ = false;
    return;
  }
  if (message != platform::kWmKeyDown || key < platform::kVkLeft || key > platform::kVkDown) {
    return;
  }
  static constexpr Direction kByKey[] = {Direction::kWest, Direction::kNorth, Direction::kEast,
                                         Direction::kSouth};
  const Direction direction = kByKey[key - platform::kVkLeft];
  if (control_down_) {
    world_.self().facing = direction;
    record_.turns.push_back(direction);
  } else {
    Walk(direction);
  }
}

void SimClient::Walk(Direction direction) {
  static constexpr int kDx[] = {0, 1, 0, -1};
  static constexpr int kDy[] = {-1, 0, 1, 0};
  Creature& me = world_.self();
  me.facing = direction;
  const Position to{me.pos.x + kDx[static_cast<int>(direction)],
                    me.pos.y + kDy[static_cast<int>(direction)], me.pos.z};
  const Tile* tile = world_.FindTile(to);
  if ((tile != nullptr && tile->blocked) || world_.CreatureAt(to, world_.SelfId()) != nullptr) {
    return;
  }
  me.pos = to;
  ++record_.steps;
  // The server closes the browse fields the character has walked away from.
  std::erase_if(world_.windows(),
                [this](const Window& w) { return w.field && !InReach(world_, *w.field); });
  Emit("the character walks to " + PositionText(to));
}

// --- messages ---------------------------------------------------------------------------

uint32_t SimClient::GetProcessImageBase(platform::Handle process) {
  CatchUp();
  return ValidProcess(process, kVmRead) ? options_.module_base : 0;
}

int64_t SimClient::ApplyTime(int64_t now, int64_t& reached) {
  int64_t t = now;
  for (const TimeSpan& spike : faults_.lag_spikes) {
    if (spike.Contains(now)) t = std::max(t, spike.to_ms);
  }
  int64_t latency = std::max<int64_t>(0, faults_.latency_ms);
  if (faults_.latency_jitter_ms > 0) {
    latency += fault_rng_.Next(
        static_cast<int32_t>(std::min<int64_t>(faults_.latency_jitter_ms, 1 << 30)) + 1);
  }
  reached = now + latency;
  t += latency;
  // Messages reach the server in the order they were sent.
  t = std::max(t, last_apply_ms_);
  reached = std::min(reached, t);
  last_apply_ms_ = t;
  return t;
}

uint32_t SimClient::SendPacketToServerEx(platform::Handle process, const uint8_t* bytes,
                                         uint32_t length, platform::Address outgoing_stream,
                                         platform::Address outgoing_length,
                                         platform::Address send_routine) {
  CatchUp();
  const int64_t now = clock_.MonotonicMs();
  ReceivedMessage m;
  m.time_ms = now;
  if (bytes != nullptr && length <= kMaxMessage) m.bytes.assign(bytes, bytes + length);
  auto settle = [&](MessageOutcome outcome, std::string note) {
    m.outcome = outcome;
    m.note = std::move(note);
    m.applied_ms = now;
    messages_.push_back(std::move(m));
    if (on_message) on_message(messages_.back());
    return 0u;
  };
  if (exited_) return settle(MessageOutcome::kDropped, "the client has exited");
  if (!ValidProcess(process, kVmRead))
    return settle(MessageOutcome::kDropped, "invalid process handle");
  if (outgoing_stream != static_cast<uint32_t>(layout_.OUTGOINGDATASTREAM) ||
      outgoing_length != static_cast<uint32_t>(layout_.OUTGOINGDATALEN) ||
      send_routine != static_cast<uint32_t>(layout_.SENDOUTGOINGPACKET)) {
    return settle(MessageOutcome::kDropped, "wrong client addresses for the send routine");
  }
  if (bytes == nullptr || length == 0 || length > kMaxMessage) {
    return settle(MessageOutcome::kMalformed, "no message bytes");
  }
  // The server deals with the message later, never inside this call: at the next catch-up
  // even without latency.
  const int64_t at = ApplyTime(now, m.reached_ms);
  messages_.push_back(std::move(m));
  const size_t index = messages_.size() - 1;
  scheduler_->At(at, [this, index] { ApplyMessage(index); });
  return 1;
}

bool SimClient::RefuseNext(int32_t& next, double probability) {
  if (next > 0) {
    --next;
    return true;
  }
  return probability > 0 && fault_rng_.Next(1000000) < probability * 1e6;
}

void SimClient::Settle(size_t index, MessageOutcome outcome, std::string note) {
  ReceivedMessage& m = messages_[index];
  m.outcome = outcome;
  m.note = std::move(note);
  if (on_message) on_message(m);
}

void SimClient::DropPostponed(const char* why) {
  if (!postponed_) return;
  const size_t index = *postponed_;
  postponed_.reset();
  messages_[index].applied_ms = scheduler_->Now();
  Settle(index, MessageOutcome::kDropped, why);
}

// The server holds one move or use back until the action delay is over; a newer one held back
// replaces it, and one that goes ahead cancels it.
void SimClient::Postpone(size_t index) {
  DropPostponed("replaced by a newer action");
  postponed_ = index;
  const uint64_t serial = ++postpone_serial_;
  const int64_t at = std::max(pace_.next_action_ms, scheduler_->Now() + rules::kMinPostponeMs);
  scheduler_->At(at, [this, index, serial] {
    if (serial != postpone_serial_ || postponed_ != index) return;
    postponed_.reset();
    ApplyMessage(index, true);
  });
}

void SimClient::ApplyMessage(size_t index, bool rerun) {
  ReceivedMessage& m = messages_[index];
  const int64_t now = std::max(scheduler_->Now(), m.time_ms);
  m.applied_ms = now;
  const bool action = !m.bytes.empty() && (m.bytes[0] == 0x78 || m.bytes[0] == 0x82);
  if (exited_ || !world_.logged_in) {
    return Settle(index, MessageOutcome::kDropped, "not logged in");
  }
  // A task held back by the action delay is the server's own and never expires.
  if (action && !rerun && m.reached_ms >= 0 && now - m.reached_ms > rules::kTaskExpiryMs) {
    return Settle(index, MessageOutcome::kDropped, "too old when the server got to it");
  }
  InterpreterContext ctx{
      world_,
      die_rng_,
      record_,
      ClockText(now),
      now,
      pace_,
      options_.browse_field_toggles,
      &rigged_faces_,
      [this] { return RefuseNext(faults_.refuse_next_moves, faults_.refuse_move_probability); },
      [this] { return RefuseNext(faults_.refuse_next_uses, faults_.refuse_use_probability); }};
  const Outcome outcome = ApplyClientMessage(ctx, m.bytes);
  if (outcome.kind == Outcome::Kind::kPostponed) return Postpone(index);
  if (action) DropPostponed("cancelled by a newer action");
  const MessageOutcome kind = outcome.kind == Outcome::Kind::kApplied ? MessageOutcome::kApplied
                              : outcome.kind == Outcome::Kind::kRefused
                                  ? MessageOutcome::kRefused
                                  : MessageOutcome::kMalformed;
  if (kind == MessageOutcome::kApplied && m.bytes[0] == 0x96) {
    chat_log_.push_back({now, world_.chat_line()});
    if (on_chat) on_chat(chat_log_.back());
  }
  Settle(index, kind, outcome.note);
}

}  // namespace zarvik::sim
