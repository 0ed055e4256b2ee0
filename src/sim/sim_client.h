#pragma once
// SimClient: one simulated game client, its window, its process and the server behind it, in
// process. It implements the client-OS services and the packet library for that one client; a
// SimDesktop (sim/sim_desktop.h) puts several clients behind one pair of interfaces.
//
// Time: the client runs lazily on the shared clock. Before every call it catches its world up to
// clock.MonotonicMs(): messages whose latency has run out are applied, scripted players move,
// kicks and exits happen. Nothing runs on its own between calls, so a stand that sleeps on a
// virtual clock sees "another process" move on deterministically.
//
// Memory: the world is laid out in a sparse byte image at the layout's addresses whenever it
// has changed (see sim/memory_image.h). Reads outside the laid-out data fail.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/random.h"
#include "platform/client_os.h"
#include "platform/clock.h"
#include "platform/packet_library.h"
#include "sim/faults.h"
#include "sim/layout.h"
#include "sim/placement.h"
#include "sim/player_script.h"
#include "sim/server_record.h"
#include "sim/server_rules.h"
#include "sim/world.h"

namespace zarvik::sim {

class MemoryImage;
class Scheduler;
class PlayerRunner;
class LoginScreen;

struct CharacterEntry {
  std::string name;
  int32_t level = 1;
  Position login_position;
};

struct LoginConfig {
  std::string account = "name";
  std::string password = "password";
  // The character list after a good account and password; empty: only the own character.
  std::vector<CharacterEntry> characters;
  // Delays of the server: from Enter on the password to the character list, and from Enter on
  // the character list to being in the world.
  int64_t list_delay_ms = 1500;
  int64_t enter_delay_ms = 2500;
};

struct ClientOptions {
  platform::WindowHandle window = 0x0004028A;
  platform::ProcessId process = 4242;
  uint32_t module_base = 0x400000;  // load address of "Tibia.exe"
  HeapPlacement placement = HeapPlacement::kWhereReadsLand;
  std::string window_class = "tibiaclient";
  platform::Rect rect{100, 50, 1124, 818};
  int32_t caption_height = 23;
  // The server's rule for browsing a field whose container number is already open: true
  // closes it (as the 10.x server does), false replaces that window (as some servers do).
  bool browse_field_toggles = true;
  LoginConfig login;
};

enum class MessageOutcome { kPending, kApplied, kRefused, kMalformed, kDropped };
const char* OutcomeName(MessageOutcome outcome);

// A message handed to SendPacketToServerEx.
struct ReceivedMessage {
  int64_t time_ms = 0;      // when it was sent
  int64_t reached_ms = -1;  // when it reached the server (after the latency)
  int64_t applied_ms = -1;  // when the server dealt with it
  std::vector<uint8_t> bytes;
  MessageOutcome outcome = MessageOutcome::kPending;
  std::string note;  // what it did, or why it was refused
};

struct WindowMessageRecord {
  int64_t time_ms = 0;
  uint32_t message = 0, wparam = 0, lparam = 0;
};

struct ChatRecord {
  int64_t time_ms = 0;
  std::string line;
};

class SimClient : public platform::ClientOs, public platform::PacketLibrary {
 public:
  SimClient(platform::Clock& clock, uint32_t seed, Layout layout = {}, ClientOptions options = {});
  ~SimClient() override;
  SimClient(const SimClient&) = delete;
  SimClient& operator=(const SimClient&) = delete;

  // --- the world and its set-up --------------------------------------------------------
  World& world();                                // caught up to now
  const World& world() const { return world_; }  // as far as it has been applied
  const Layout& layout() const { return layout_; }
  const ClientOptions& options() const { return options_; }
  Faults& faults() { return faults_; }
  LoginConfig& login() { return options_.login; }
  // The faces (1 to 6) the die shows after its next uses, in order; then the seed's draws
  // again (a rigged roll does not advance the seed's generator).
  void RigDieFaces(std::vector<int32_t> faces) { rigged_faces_.assign(faces.begin(), faces.end()); }
  // Scripted players and lines; they run from their times on. Add them after the stand is
  // built: building the stand replaces the whole world, players included.
  void AddPlayer(PlayerScript script);
  void AddNpcLine(NpcLine line);
  // A line said at `at_ms` by a creature in view of that name and level (0: no level shown),
  // wherever it stands: a player talking on the way, say.
  void AddTimedLine(int64_t at_ms, const std::string& name, int32_t level, const std::string& text);
  // How each scripted player fared so far, in the order they were added. The non-const
  // accessors of what happened catch up with the clock first; the const ones show what has
  // been applied so far.
  std::vector<PlayerRecord> players();
  std::vector<PlayerRecord> players() const;
  // The clock's monotonic time, which the client's own times are on.
  int64_t Now() const { return clock_.MonotonicMs(); }
  // The time since the client was made: a wall clock's monotonic time counts from the
  // machine's start.
  int64_t SessionMs() const { return Now() - start_ms_; }
  // Applies what has fallen due up to the clock's now. Every public call does this first.
  void CatchUp();

  // --- the window and process ----------------------------------------------------------
  platform::WindowHandle window() const { return options_.window; }
  platform::ProcessId process() const { return options_.process; }
  uint32_t module_base() const { return options_.module_base; }
  // The module offset the stand computes: load address - 0x400000.
  int32_t ModuleDelta() const;
  std::string Title();
  bool exited() const { return exited_; }
  // Ends the client now (window, process and memory gone).
  void Exit();
  // Throws the character out of the game now: title "Tibia", gone from the battle list,
  // containers closed, the login screen waiting.
  void Kick();
  // Logs the character in at once, without the login screen (a test's shortcut).
  void LoginNow();
  int32_t OpenHandleCount() const;
  int32_t show_normal_count() const { return show_normal_count_; }

  // --- what happened -------------------------------------------------------------------
  const std::vector<ReceivedMessage>& messages() const { return messages_; }
  const std::vector<ReceivedMessage>& messages() {
    CatchUp();
    return messages_;
  }
  const std::vector<WindowMessageRecord>& window_messages() const { return window_messages_; }
  const std::vector<ChatRecord>& chat_log() const { return chat_log_; }
  const std::vector<ChatRecord>& chat_log() {
    CatchUp();
    return chat_log_;
  }
  const ServerRecord& record() const { return record_; }
  const ServerRecord& record() {
    CatchUp();
    return record_;
  }
  // Players arriving and leaving, kicks, logins, exits: (time, what).
  const std::vector<std::pair<int64_t, std::string>>& events() const { return events_; }
  const std::vector<std::pair<int64_t, std::string>>& events() {
    CatchUp();
    return events_;
  }
  const LoginScreen& login_screen() const { return *login_screen_; }
  // Hooks for tracing; each is called as the thing happens.
  std::function<void(const ReceivedMessage&)> on_message;  // when the outcome is known
  std::function<void(const WindowMessageRecord&)> on_window_message;
  std::function<void(const ChatRecord&)> on_chat;
  std::function<void(int64_t time_ms, const std::string& event)> on_event;  // players, kicks

  // --- raw memory, for tests -----------------------------------------------------------
  // Reads or writes the image as the stand's process access would, without a handle.
  bool PeekMemory(platform::Address address, std::span<uint8_t> out);
  bool PokeMemory(platform::Address address, std::span<const uint8_t> bytes);

  // --- platform::ClientOs ---------------------------------------------------------------
  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string& class_name) override;
  std::string WindowTitle(platform::WindowHandle window, size_t max_chars) override;
  std::optional<platform::Rect> WindowRect(platform::WindowHandle window) override;
  platform::ProcessId WindowProcess(platform::WindowHandle window) override;
  void ShowWindowNormal(platform::WindowHandle window) override;
  int32_t CaptionHeight() override;
  void SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                         uint32_t lparam) override;
  platform::Handle OpenProcess(uint32_t access, platform::ProcessId process) override;
  void CloseHandle(platform::Handle handle) override;
  bool ReadMemory(platform::Handle process, platform::Address address,
                  std::span<uint8_t> out) override;
  bool WriteMemory(platform::Handle process, platform::Address address,
                   std::span<const uint8_t> bytes) override;
  std::vector<platform::ModuleInfo> ListModules(platform::Handle process,
                                                size_t max_modules) override;
  platform::Handle OpenOwnProcessToken(uint32_t access) override;
  std::optional<uint64_t> LookupPrivilegeValue(const std::string& name) override;
  platform::PrivilegeAdjustment AdjustTokenPrivilege(platform::Handle token, uint64_t luid,
                                                     uint32_t attributes) override;

  // --- platform::PacketLibrary ----------------------------------------------------------
  uint32_t GetProcessImageBase(platform::Handle process) override;
  uint32_t SendPacketToServerEx(platform::Handle process, const uint8_t* bytes, uint32_t length,
                                platform::Address outgoing_stream,
                                platform::Address outgoing_length,
                                platform::Address send_routine) override;

 private:
  void ApplyMessage(size_t index, bool rerun = false);
  void Settle(size_t index, MessageOutcome outcome, std::string note);
  void Postpone(size_t index);
  void DropPostponed(const char* why);
  void Emit(const std::string& event);
  void SayInWorld(const std::string& line);
  bool ValidProcess(platform::Handle handle, uint32_t need) const;
  bool ReadFails();
  int64_t ApplyTime(int64_t now, int64_t& reached);
  void RunFaultsUntil(int64_t now);
  void DoKick();
  void DoExit();
  void EnterGame(size_t index);
  void HandleGameKey(uint32_t message, uint32_t key);
  void Walk(Direction direction);
  bool RefuseNext(int32_t& next, double probability);
  void EnsureImage();
  std::string ClockText(int64_t at_ms);

  platform::Clock& clock_;
  int64_t start_ms_;
  Layout layout_;
  ClientOptions options_;
  Faults faults_;
  World world_;
  Rng die_rng_;
  Rng fault_rng_;
  std::unique_ptr<MemoryImage> image_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<LoginScreen> login_screen_;
  std::vector<std::unique_ptr<PlayerRunner>> runners_;
  std::deque<PlayerRecord> player_records_;
  std::vector<ReceivedMessage> messages_;
  std::vector<WindowMessageRecord> window_messages_;
  std::vector<ChatRecord> chat_log_;
  ServerRecord record_;
  Pace pace_;
  std::optional<size_t> postponed_;  // the one move or use the action delay holds back
  uint64_t postpone_serial_ = 0;
  std::vector<std::pair<int64_t, std::string>> events_;
  std::map<platform::Handle, uint32_t> handles_;  // open handle -> access (0x80000000: token)
  platform::Handle next_handle_ = 0x100;
  bool exited_ = false;
  std::set<int64_t> kicks_done_;
  std::deque<int32_t> rigged_faces_;
  int64_t last_apply_ms_ = 0;
  bool control_down_ = false;
  int32_t show_normal_count_ = 0;
  uint64_t image_revision_ = 0;
  bool image_built_ = false;
  bool in_catch_up_ = false;
};

}  // namespace zarvik::sim
