#pragma once
// SimClient: one simulated game client, its window and its process, with the in-process server
// behind it (sim/in_process_link.h). It implements the client-OS services and the packet
// library for that one client; a SimDesktop (sim/sim_desktop.h) puts several clients behind one
// pair of interfaces.
//
// Client and server are apart: the client sends its messages down a ServerLink and knows only
// what the server's events have told it (its ClientState). Memory, title and chat come from the
// client state alone, so a change of the world shows there only once its events have arrived.
//
// Time: the client runs lazily on the shared clock. Before every call it catches up to
// clock.MonotonicMs(): the server runs to that time (messages whose latency has run out are
// applied, scripted players move, kicks happen), the events due by then are applied to the
// client state, and the client exits if it is due to. Nothing runs on its own between calls, so
// a stand that sleeps on a virtual clock sees "another process" move on deterministically.
//
// Memory: the client state is laid out in a sparse byte image at the layout's addresses
// whenever it has changed (see sim/memory_image.h). Reads outside the laid-out data fail.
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
#include "sim/client_state.h"
#include "sim/faults.h"
#include "sim/in_process_link.h"
#include "sim/layout.h"
#include "sim/placement.h"
#include "sim/player_script.h"
#include "sim/server_record.h"
#include "sim/world.h"

namespace zarvik::sim {

class MemoryImage;
class LoginScreen;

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
  ServerOptions server;
  // The server behind the client: nullptr for the built-in one; else a link of the caller's
  // (a real server), which must outlive the client. The built-in world then only stands by.
  ServerLink* link = nullptr;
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
  // A client of another server: its messages go down `link` and the server's events come up
  // it (a real server's link). The in-process server behind it stays empty; it only keeps the
  // client's own time line (the login screen's waits) and its faults.
  SimClient(platform::Clock& clock, uint32_t seed, Layout layout, ClientOptions options,
            ServerLink& link);
  ~SimClient() override;
  SimClient(const SimClient&) = delete;
  SimClient& operator=(const SimClient&) = delete;

  // --- the server's world and its set-up -----------------------------------------------
  World& world();  // caught up to now
  const World& world() const { return server_->world(); }  // as far as it has been applied
  // The in-process server behind the client; false when another server is behind it.
  bool OnInProcessServer() const { return !external_link_; }
  InProcessLink& server() { return *server_; }
  const InProcessLink& server() const { return *server_; }
  const Layout& layout() const { return layout_; }
  const ClientOptions& options() const { return options_; }
  Faults& faults() { return server_->faults(); }
  LoginConfig& login() { return options_.login; }
  // The faces (1 to 6) the die shows after its next uses, in order; then the seed's draws
  // again (a rigged roll does not advance the seed's generator).
  void RigDieFaces(std::vector<int32_t> faces) { server_->RigDieFaces(std::move(faces)); }
  // Scripted players and lines; they run from their times on. Add them after the stand is
  // built: building the stand replaces the whole world, players included.
  void AddPlayer(PlayerScript script) { server_->AddPlayer(std::move(script)); }
  void AddNpcLine(NpcLine line) { server_->AddNpcLine(std::move(line)); }
  // A line said at `at_ms` by a creature in view of that name and level (0: no level shown),
  // wherever it stands: a player talking on the way, say.
  void AddTimedLine(int64_t at_ms, const std::string& name, int32_t level,
                    const std::string& text) {
    server_->AddTimedLine(at_ms, name, level, text);
  }
  // How each scripted player fared so far, in the order they were added. The non-const
  // accessors of what happened catch up with the clock first; the const ones show what has
  // been applied so far.
  std::vector<PlayerRecord> players();
  std::vector<PlayerRecord> players() const { return server_->players(); }
  // The clock's monotonic time, which the client's own times are on.
  int64_t Now() const { return clock_.MonotonicMs(); }
  // The time since the client was made: a wall clock's monotonic time counts from the
  // machine's start.
  int64_t SessionMs() const { return Now() - start_ms_; }
  // Applies what has fallen due up to the clock's now. Every public call does this first.
  void CatchUp();

  // --- what the client knows ------------------------------------------------------------
  const ClientState& client_state();  // caught up to now
  const ClientState& client_state() const { return client_; }
  // A chat line as if the client had just shown it (a test's shortcut for lines that no
  // speaker's say would make).
  void ShowChatLine(std::string line);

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
  // The server throws the character out of the game now; once the client hears of it: title
  // "Tibia", gone from the battle list, containers closed, the login screen waiting.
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
  const ServerRecord& record() const { return server_->record(); }
  const ServerRecord& record() {
    CatchUp();
    return server_->record();
  }
  // Players arriving and leaving, kicks, logins, exits: (time, what).
  const std::vector<std::pair<int64_t, std::string>>& events() const { return server_->events(); }
  const std::vector<std::pair<int64_t, std::string>>& events() {
    CatchUp();
    return server_->events();
  }
  const LoginScreen& login_screen() const { return *login_screen_; }
  // Hooks for tracing; each is called as the thing happens.
  std::function<void(const ReceivedMessage&)> on_message;  // when the outcome is known
  std::function<void(const WindowMessageRecord&)> on_window_message;
  std::function<void(const ChatRecord&)> on_chat;
  // Players, kicks, logins, exits.
  std::function<void(int64_t time_ms, const std::string& event)> on_event;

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
  SimClient(platform::Clock& clock, uint32_t seed, Layout layout, ClientOptions options,
            ServerLink* link);
  void Deliver(const std::vector<ReceivedEvent>& events);
  void Settled(uint64_t ticket, const ReceivedMessage& report);
  void DoExit();
  void EnterGame(size_t index);
  bool ValidProcess(platform::Handle handle, uint32_t need) const;
  bool ReadFails();
  void HandleGameKey(uint32_t message, uint32_t key);
  void SendOwn(uint8_t opcode);
  void EnsureImage();

  platform::Clock& clock_;
  int64_t start_ms_;
  Layout layout_;
  ClientOptions options_;
  std::unique_ptr<InProcessLink> server_;
  ServerLink& link_;
  bool external_link_ = false;
  ClientState client_;
  std::unique_ptr<MemoryImage> image_;
  std::unique_ptr<LoginScreen> login_screen_;
  std::vector<ReceivedMessage> messages_;
  std::map<uint64_t, size_t> pending_;  // ticket -> index in messages_
  std::vector<WindowMessageRecord> window_messages_;
  std::vector<ChatRecord> chat_log_;
  std::map<platform::Handle, uint32_t> handles_;  // open handle -> access (0x80000000: token)
  platform::Handle next_handle_ = 0x100;
  bool exited_ = false;
  bool control_down_ = false;
  int32_t show_normal_count_ = 0;
  uint64_t image_revision_ = 0;
  bool image_built_ = false;
  bool in_catch_up_ = false;
};

}  // namespace zarvik::sim
