#include "sim/sim_client.h"

#include <algorithm>
#include <limits>

#include "common/text.h"
#include "sim/clock_text.h"
#include "sim/login_screen.h"
#include "sim/memory_image.h"

namespace zarvik::sim {
namespace {

constexpr uint32_t kTokenFlag = 0x80000000u;
constexpr uint32_t kVmRead = 0x10;
constexpr uint32_t kVmWriteAndOperation = 0x28;
constexpr uint32_t kTokenAdjust = 0x20;
constexpr uint32_t kMaxMessage = 0xFFFF;
// The client's own messages for its arrow keys: a step, and with Control held a turn.
constexpr uint8_t kStepNorth = 0x65;
constexpr uint8_t kTurnNorth = 0x6F;

bool SameClass(const std::string& a, const std::string& b) {
  return LowerAscii(a) == LowerAscii(b);
}

}  // namespace

SimClient::SimClient(platform::Clock& clock, uint32_t seed, Layout layout, ClientOptions options)
    : SimClient(clock, seed, layout, std::move(options), nullptr) {}

SimClient::SimClient(platform::Clock& clock, uint32_t seed, Layout layout, ClientOptions options,
                     ServerLink& link)
    : SimClient(clock, seed, layout, std::move(options), &link) {}

SimClient::SimClient(platform::Clock& clock, uint32_t seed, Layout layout, ClientOptions options,
                     ServerLink* link)
    : clock_(clock),
      start_ms_(clock.MonotonicMs()),
      layout_(layout),
      options_(std::move(options)),
      server_(std::make_unique<InProcessLink>(
          clock, seed, options_.login, InProcessOptions{options_.browse_field_toggles, options_.server})),
      link_(link != nullptr ? *link : options_.link ? *options_.link : *server_),
      external_link_(link != nullptr || options_.link != nullptr),
      image_(std::make_unique<MemoryImage>()) {
  login_screen_ = std::make_unique<LoginScreen>(options_.login, server_->scheduler(),
                                                [this](size_t index) { EnterGame(index); });
  server_->on_settled = [this](uint64_t ticket, const ReceivedMessage& m) { Settled(ticket, m); };
  server_->on_event = [this](int64_t time_ms, const std::string& event) {
    if (on_event) on_event(time_ms, event);
  };
}

SimClient::~SimClient() = default;

World& SimClient::world() {
  CatchUp();
  return server_->world();
}

const ClientState& SimClient::client_state() {
  CatchUp();
  return client_;
}

void SimClient::ShowChatLine(std::string line) {
  CatchUp();
  client_.ShowChatLine(std::move(line));
}

void SimClient::CatchUp() {
  if (in_catch_up_ || exited_) return;
  in_catch_up_ = true;
  const int64_t now = clock_.MonotonicMs();
  const std::optional<int64_t> exit = server_->faults().exit_at_ms;
  const bool exits = exit && *exit <= now;
  const int64_t until = exits ? *exit : now;
  // The in-process server still runs the client's own waits when another server is behind it.
  if (external_link_) server_->Receive(until);
  // The link hands the events over a batch at a time, each when it is due, so the client
  // changes in step with the server's own time line.
  for (;;) {
    const std::vector<ReceivedEvent> batch = link_.Receive(until);
    if (batch.empty()) break;
    Deliver(batch);
  }
  if (exits) DoExit();
  in_catch_up_ = false;
}

void SimClient::Deliver(const std::vector<ReceivedEvent>& events) {
  for (const ReceivedEvent& e : events) {
    const bool was_in = client_.logged_in();
    const uint64_t chat = client_.ChatSerial();
    client_.Apply(e.event, ClockText(clock_, e.at_ms));
    if (client_.ChatSerial() != chat) {
      chat_log_.push_back({e.at_ms, client_.chat_line()});
      if (on_chat) on_chat(chat_log_.back());
    }
    if (was_in && !client_.logged_in()) {
      login_screen_->Reset();
      control_down_ = false;
    }
  }
}

std::vector<PlayerRecord> SimClient::players() {
  CatchUp();
  return server_->players();
}

int32_t SimClient::ModuleDelta() const {
  return static_cast<int32_t>(options_.module_base - 0x400000u);
}

std::string SimClient::Title() {
  CatchUp();
  if (exited_) return "";
  return client_.Title();
}

void SimClient::Exit() {
  CatchUp();
  DoExit();
}

void SimClient::DoExit() {
  if (exited_) return;
  exited_ = true;
  image_->Clear();
  link_.Close();
}

void SimClient::Kick() {
  CatchUp();
  if (!exited_) server_->Kick();
}

void SimClient::LoginNow() {
  CatchUp();
  if (exited_) return;
  if (options_.link) {
    // A real server: a real login with the configured account, as the character the world was
    // built for.
    const LoginConfig& login = options_.login;
    if (!client_.logged_in()) {
      link_.Login({login.account, login.password,
                   login.characters.empty() ? server_->world().self().name : login.characters[0].name});
    }
    return;
  }
  if (!server_->world().logged_in) server_->EnterGame(0);
}

void SimClient::EnterGame(size_t index) {
  const LoginConfig& login = options_.login;
  LoginRequest request{login_screen_->account(), login_screen_->password(), client_.self().name};
  if (index < login.characters.size()) request.character = login.characters[index].name;
  link_.Login(request);
}

int32_t SimClient::OpenHandleCount() const { return static_cast<int32_t>(handles_.size()); }

// --- memory -----------------------------------------------------------------------------

void SimClient::EnsureImage() {
  if (exited_) return;
  if (image_built_ && image_revision_ == client_.Revision()) return;
  image_->Rebuild(client_, layout_, static_cast<uint32_t>(ModuleDelta()), options_.placement);
  image_revision_ = client_.Revision();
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
  const Faults& faults = server_->faults();
  for (const TimeSpan& span : faults.read_failures) {
    if (span.Contains(now)) return true;
  }
  return faults.read_failure_probability > 0 &&
         server_->fault_rng().Next(1000000) < faults.read_failure_probability * 1e6;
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
    server_->record().privileges_enabled.push_back(luid == 20  ? "SeDebugPrivilege"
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
  if (client_.logged_in()) {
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
  const uint8_t base = control_down_ ? kTurnNorth : kStepNorth;
  SendOwn(static_cast<uint8_t>(base + static_cast<int>(direction)));
}

// A message of the client's own: it goes to the server like any other, but it is not one of
// the packet library's.
void SimClient::SendOwn(uint8_t opcode) {
  const uint8_t bytes[1] = {opcode};
  link_.Send(bytes);
}

// --- messages ---------------------------------------------------------------------------

uint32_t SimClient::GetProcessImageBase(platform::Handle process) {
  CatchUp();
  return ValidProcess(process, kVmRead) ? options_.module_base : 0;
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
  const uint64_t ticket = link_.Send(m.bytes);
  if (ticket == 0) return settle(MessageOutcome::kDropped, "no connection to the server");
  pending_[ticket] = messages_.size();
  messages_.push_back(std::move(m));
  return 1;
}

void SimClient::Settled(uint64_t ticket, const ReceivedMessage& report) {
  auto it = pending_.find(ticket);
  if (it == pending_.end()) return;
  ReceivedMessage& m = messages_[it->second];
  m.reached_ms = report.reached_ms;
  m.applied_ms = report.applied_ms;
  m.outcome = report.outcome;
  m.note = report.note;
  if (m.outcome != MessageOutcome::kPending) pending_.erase(it);
  if (on_message) on_message(m);
}

}  // namespace zarvik::sim
