#pragma once
// A stand wired to a small recording client: every window message, every wait, every game
// message and every message box lands, in order, in one journal of readable lines, so a test can
// compare a whole sequence with the expected one. The client's memory is a sparse byte map;
// reads of bytes never written fail, as reads of an unmapped page do.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/addresses.h"
#include "client/memory.h"
#include "common/random.h"
#include "game/stand.h"
#include "model/debug_log.h"
#include "model/form.h"
#include "model/main_state.h"
#include "model/timers.h"
#include "model/virtual_loop.h"
#include "packets/packets.h"

namespace zarvik::testing {

using Journal = std::vector<std::string>;

inline std::string HexBytes(const uint8_t* bytes, uint32_t length) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint32_t i = 0; i < length; ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The virtual clock, with every blocking wait written to the journal as "wait <ms>". The stand
// looks at the client during a long wait, in slices: waits with nothing done between them are
// one entry.
class JournalClock : public platform::Clock {
 public:
  JournalClock(Journal& journal, platform::LocalTime start) : journal_(journal), time_(start) {}
  platform::LocalTime Now() override { return time_.Now(); }
  int64_t MonotonicMs() override { return time_.MonotonicMs(); }
  void Sleep(int64_t ms) override {
    time_.Sleep(ms);
    if (!journal_.empty() && journal_.back().rfind("wait ", 0) == 0) {
      journal_.back() = "wait " + std::to_string(std::stoll(journal_.back().substr(5)) + ms);
      return;
    }
    journal_.push_back("wait " + std::to_string(ms));
  }
  model::VirtualClock& time() { return time_; }

 private:
  Journal& journal_;
  model::VirtualClock time_;
};

// One client window (kWindow) owned by one process; messages are journalled as
// "char <w> <l>", "keydown <w> <l>", "keyup <w> <l>", "move <w> <l>", "ldown <w> <l>",
// "lup <w> <l>" (lparam in hex), "show" and "packet <hex bytes>".
class RecordingClient : public platform::ClientOs, public platform::PacketLibrary {
 public:
  static constexpr platform::WindowHandle kWindow = 0x10AB;
  static constexpr platform::ProcessId kProcess = 4242;
  static constexpr platform::Handle kHandle = 77;

  explicit RecordingClient(Journal& journal) : journal_(journal) {}

  std::string title = "Tibia - Stander";
  // Sees every window message after it is journalled (a login screen that lets a login in).
  std::function<void(uint32_t message, uint32_t wparam)> on_window_message;
  std::optional<platform::Rect> rect = platform::Rect{100, 50, 900, 650};
  int32_t caption = 23;
  std::map<uint32_t, uint8_t> memory;

  void PutInt(uint32_t address, int32_t value) {
    for (int i = 0; i < 4; ++i) {
      memory[address + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
  }

  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string&) override {
    return {kWindow};
  }
  std::string WindowTitle(platform::WindowHandle window, size_t max_chars) override {
    if (window != kWindow) return "";
    return title.substr(0, max_chars);
  }
  std::optional<platform::Rect> WindowRect(platform::WindowHandle window) override {
    if (window != kWindow) return std::nullopt;
    return rect;
  }
  platform::ProcessId WindowProcess(platform::WindowHandle window) override {
    return window == kWindow ? kProcess : 0;
  }
  void ShowWindowNormal(platform::WindowHandle window) override {
    journal_.push_back(window == kWindow ? "show" : "show elsewhere");
  }
  int32_t CaptionHeight() override { return caption; }
  void SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                         uint32_t lparam) override;

  platform::Handle OpenProcess(uint32_t, platform::ProcessId process) override {
    return process == kProcess ? kHandle : 0;
  }
  void CloseHandle(platform::Handle) override {}
  bool ReadMemory(platform::Handle process, platform::Address address,
                  std::span<uint8_t> out) override {
    if (process != kHandle) return false;
    for (size_t i = 0; i < out.size(); ++i) {
      const auto it = memory.find(static_cast<uint32_t>(address + i));
      if (it == memory.end()) return false;
      out[i] = it->second;
    }
    return true;
  }
  bool WriteMemory(platform::Handle process, platform::Address address,
                   std::span<const uint8_t> bytes) override {
    if (process != kHandle) return false;
    for (size_t i = 0; i < bytes.size(); ++i) memory[static_cast<uint32_t>(address + i)] = bytes[i];
    return true;
  }
  std::vector<platform::ModuleInfo> ListModules(platform::Handle, size_t) override {
    return {{"Tibia.exe", 0x400000}};
  }
  platform::Handle OpenOwnProcessToken(uint32_t) override { return 0; }
  std::optional<uint64_t> LookupPrivilegeValue(const std::string&) override { return std::nullopt; }
  platform::PrivilegeAdjustment AdjustTokenPrivilege(platform::Handle, uint64_t,
                                                     uint32_t) override {
    return platform::PrivilegeAdjustment::kFailed;
  }

  uint32_t GetProcessImageBase(platform::Handle) override { return 0x400000; }
  uint32_t SendPacketToServerEx(platform::Handle, const uint8_t* bytes, uint32_t length,
                                platform::Address, platform::Address, platform::Address) override {
    journal_.push_back("packet " + HexBytes(bytes, length));
    return 1;
  }

 private:
  Journal& journal_;
};

inline void RecordingClient::SendWindowMessage(platform::WindowHandle window, uint32_t message,
                                               uint32_t wparam, uint32_t lparam) {
  std::string name;
  switch (message) {
    case platform::kWmChar:
      name = "char";
      break;
    case platform::kWmKeyDown:
      name = "keydown";
      break;
    case platform::kWmKeyUp:
      name = "keyup";
      break;
    case platform::kWmMouseMove:
      name = "move";
      break;
    case platform::kWmLButtonDown:
      name = "ldown";
      break;
    case platform::kWmLButtonUp:
      name = "lup";
      break;
    default:
      name = "message " + std::to_string(message);
      break;
  }
  if (window != kWindow) name += " elsewhere";
  const bool mouse = message >= platform::kWmMouseMove && message <= platform::kWmLButtonUp;
  char lp[16];
  std::snprintf(lp, sizeof lp, mouse ? "%08X" : "%u", lparam);
  journal_.push_back(name + " " + std::to_string(wparam) + " " + lp);
  if (on_window_message) on_window_message(message, wparam);
}

class RecordingUi : public platform::Ui {
 public:
  explicit RecordingUi(Journal& journal) : journal_(journal) {}
  void ShowMessage(const std::string& text) override { journal_.push_back("message " + text); }
  void ShowError(const std::string& text) override { journal_.push_back("error " + text); }
  std::optional<std::string> OpenFileDialog(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const std::string&) override { return std::nullopt; }
  void ExitProcess(int code) override { journal_.push_back("exit " + std::to_string(code)); }

 private:
  Journal& journal_;
};

class RecordingSound : public platform::AlarmSound {
 public:
  explicit RecordingSound(Journal& journal) : journal_(journal) {}
  void PlayAsync(const std::string& file) override { journal_.push_back("alarm " + file); }

 private:
  Journal& journal_;
};

// Everything a Stand refers to, owned in one place. The client is not attached until Attach().
struct RecordingStand {
  explicit RecordingStand(platform::LocalTime start = {2026, 12, 20, 12, 0, 0, 0})
      : clock(journal, start) {}

  void Attach() { state.ClientWindow = RecordingClient::kWindow; }
  // The lines of the journal that start with the prefix.
  Journal Only(const std::string& prefix) const {
    Journal out;
    for (const std::string& line : journal) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }

  Journal journal;
  JournalClock clock;
  RecordingClient client{journal};
  RecordingUi ui{journal};
  RecordingSound sound{journal};
  client::Addresses addresses;
  model::Form main{model::Window::Main};
  model::Form connecter{model::Window::Connecter};
  model::MainState state;
  model::Timers timers{[this] { return clock.MonotonicMs(); }};
  model::DebugLog log{clock};
  client::TMemory mem{client, addresses, state, log};
  Rng rng{1};
  packets::Packets out{mem, client, main, clock, rng};
  game::Stand stand{main, connecter, state, timers, mem, out, client, clock, ui, sound, rng};
};

}  // namespace zarvik::testing
