#pragma once
// What the fuzz targets need around the code under test: a stand wired as the program wires it,
// but with no client behind it (every read fails, every message goes nowhere), a user interface
// that records its boxes and answers the file dialogs, a reversible stand-in for the per-user
// secret protection, and a way to stop the run with a message when an invariant breaks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/addresses.h"
#include "client/memory.h"
#include "common/random.h"
#include "game/enabled_checks.h"
#include "game/stand.h"
#include "model/debug_log.h"
#include "model/form.h"
#include "model/main_state.h"
#include "model/timers.h"
#include "model/virtual_loop.h"
#include "packets/packets.h"
#include "platform/alarm_sound.h"
#include "platform/client_os.h"
#include "platform/packet_library.h"
#include "platform/secret_protector.h"
#include "platform/ui.h"

namespace zarvik::fuzz {

// A broken invariant is a finding: say which and abort, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}
inline void Check(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits at every `separator`; the parts may be empty.
inline std::vector<std::string> SplitFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    fields.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// No client at all: there are no windows, no process opens, every read and write fails.
class NoClientOs : public platform::ClientOs {
 public:
  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string&) override {
    return {};
  }
  std::string WindowTitle(platform::WindowHandle, size_t) override { return ""; }
  std::optional<platform::Rect> WindowRect(platform::WindowHandle) override {
    return std::nullopt;
  }
  platform::ProcessId WindowProcess(platform::WindowHandle) override { return 0; }
  void ShowWindowNormal(platform::WindowHandle) override {}
  int32_t CaptionHeight() override { return 23; }
  void SendWindowMessage(platform::WindowHandle, uint32_t, uint32_t, uint32_t) override {}
  platform::Handle OpenProcess(uint32_t, platform::ProcessId) override { return 0; }
  void CloseHandle(platform::Handle) override {}
  bool ReadMemory(platform::Handle, platform::Address, std::span<uint8_t>) override {
    return false;
  }
  bool WriteMemory(platform::Handle, platform::Address, std::span<const uint8_t>) override {
    return false;
  }
  std::vector<platform::ModuleInfo> ListModules(platform::Handle, size_t) override { return {}; }
  platform::Handle OpenOwnProcessToken(uint32_t) override { return 0; }
  std::optional<uint64_t> LookupPrivilegeValue(const std::string&) override {
    return std::nullopt;
  }
  platform::PrivilegeAdjustment AdjustTokenPrivilege(platform::Handle, uint64_t, uint32_t) override {
    return platform::PrivilegeAdjustment::kFailed;
  }
};

class NoLibrary : public platform::PacketLibrary {
 public:
  uint32_t GetProcessImageBase(platform::Handle) override { return 0; }
  uint32_t SendPacketToServerEx(platform::Handle, const uint8_t*, uint32_t, platform::Address,
                                platform::Address, platform::Address) override {
    ++sent;
    return 0;
  }
  int64_t sent = 0;
};

class SilentAlarm : public platform::AlarmSound {
 public:
  void PlayAsync(const std::string&) override {}
};

// Records every box; each file dialog answers with the next queued name (none left: cancel).
class AnsweringUi : public platform::Ui {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> OpenFileDialog(const std::string&) override { return Next(); }
  std::optional<std::string> SaveFileDialog(const std::string&) override { return Next(); }
  void ExitProcess(int code) override { exit_codes.push_back(code); }

  std::vector<std::string> answers;
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<int> exit_codes;

 private:
  std::optional<std::string> Next() {
    if (answers.empty()) return std::nullopt;
    std::string next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
};

// Reversible and deterministic, so that two saves of the same password give the same line;
// the sealed bytes hold a NUL and bytes above 0x7F on purpose.
class XorSecrets : public platform::SecretProtector {
 public:
  std::optional<std::string> Protect(const std::string& secret) override {
    std::string sealed = "\x01";
    for (char c : secret) sealed += static_cast<char>(c ^ 0xA5);
    sealed += '\0';
    return sealed;
  }
  std::optional<std::string> Unprotect(const std::string& sealed) override {
    if (sealed.size() < 2 || sealed.front() != '\x01' || sealed.back() != '\0') {
      return std::nullopt;
    }
    std::string secret;
    for (size_t i = 1; i + 1 < sealed.size(); ++i) secret += static_cast<char>(sealed[i] ^ 0xA5);
    return secret;
  }
};

// The main window's controls, state and procedures with no client attached, the check-box and
// slider rules installed as the program installs them.
struct NoClientStand {
  NoClientStand() { game::InstallRules(stand); }
  NoClientStand(const NoClientStand&) = delete;
  NoClientStand& operator=(const NoClientStand&) = delete;

  model::VirtualClock clock;
  NoClientOs os;
  NoLibrary library;
  AnsweringUi ui;
  SilentAlarm sound;
  XorSecrets secrets;
  model::Form main{model::Window::Main};
  model::Form connecter{model::Window::Connecter};
  model::MainState state;
  model::Timers timers{[this] { return clock.MonotonicMs(); }};
  model::DebugLog log{clock};
  client::Addresses addresses;
  client::TMemory mem{os, addresses, state, log};
  Rng rng{7};
  packets::Packets out{mem, library, main, clock, rng};
  game::Stand stand{main, connecter, state, timers, mem, out, os, clock, ui, sound, rng};
};

}  // namespace zarvik::fuzz
