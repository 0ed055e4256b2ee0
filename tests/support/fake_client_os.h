#pragma once
// A scriptable stand-in for the operating system and safe2.dll in unit tests: windows with
// titles, classes, rectangles and owning processes; processes with a sparse byte memory (unset
// bytes read 0, chosen ranges fail), modules and open handles; our token's privileges. Every call
// is recorded so that a test can check what was opened, read, sent and closed.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/client_os.h"
#include "platform/packet_library.h"

namespace zarvik::test {

struct FakeProcess {
  std::map<platform::Address, uint8_t> memory;
  // [first, last) ranges that cannot be read or written. A read that touches one fails as a
  // whole, as on Windows (ERROR_PARTIAL_COPY), however many of its bytes lie before it.
  std::vector<std::pair<uint64_t, uint64_t>> unreadable;
  std::vector<platform::ModuleInfo> modules;
  // How many more times listing the modules fails: a client that has not initialised its module
  // list yet (a few), a 64-bit process (always).
  int module_list_failures = 0;
  bool can_open = true;
  // Access rights the process refuses to us (a client running with higher rights refuses all).
  uint32_t refused_access = 0;

  // The page holding `address` becomes a no-access page.
  void NoAccessPage(platform::Address address) {
    const uint64_t page = address / platform::kPageSize * platform::kPageSize;
    unreadable.push_back({page, page + platform::kPageSize});
  }

  void Poke(platform::Address address, std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      memory[static_cast<platform::Address>(address + i)] = bytes[i];
  }
  void Poke8(platform::Address address, uint8_t value) { memory[address] = value; }
  void Poke16(platform::Address address, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Poke(address, bytes);
  }
  void Poke32(platform::Address address, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                             static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    Poke(address, bytes);
  }
  // The text's bytes, followed by a zero byte unless `terminate` is false.
  void PokeText(platform::Address address, const std::string& text, bool terminate = true) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (terminate) bytes.push_back(0);
    Poke(address, bytes);
  }
  uint8_t Peek8(platform::Address address) const {
    const auto it = memory.find(address);
    return it == memory.end() ? 0 : it->second;
  }
  bool Readable(platform::Address address, size_t size) const {
    const uint64_t first = address, last = first + size;
    if (last > 0x100000000ull) return false;
    return std::none_of(unreadable.begin(), unreadable.end(),
                        [&](const auto& r) { return first < r.second && r.first < last; });
  }
};

struct FakeWindow {
  platform::WindowHandle handle = 0;
  std::string class_name = "tibiaclient";
  std::string title;
  platform::Rect rect;
  platform::ProcessId process = 0;
};

struct OpenCall {
  uint32_t access;
  platform::ProcessId process;
  platform::Handle result;
};
struct MemoryCall {
  platform::Handle handle;
  platform::Address address;
  size_t size;
};
struct AdjustCall {
  platform::Handle token;
  uint64_t luid;
  uint32_t attributes;
};
struct WindowMessage {
  platform::WindowHandle window;
  uint32_t message, wparam, lparam;
};

class FakeClientOs : public platform::ClientOs {
 public:
  std::vector<FakeWindow> windows;
  std::map<platform::ProcessId, FakeProcess> processes;
  std::map<std::string, uint64_t> privileges = {{"SeDebugPrivilege", 20},
                                                {"SeSecurityPrivilege", 8}};
  bool token_opens = true;
  bool adjust_succeeds = true;
  // Privileges the user does not hold: adjusting them succeeds with ERROR_NOT_ALL_ASSIGNED.
  std::vector<uint64_t> not_held;

  std::vector<OpenCall> opens;
  std::vector<platform::Handle> closes;
  std::vector<MemoryCall> reads, writes;
  std::vector<uint32_t> token_opens_with;
  std::vector<std::string> lookups;
  std::vector<AdjustCall> adjusts;
  std::vector<std::string> class_searches;
  std::vector<WindowMessage> messages;
  int module_lists = 0;

  FakeWindow& AddWindow(platform::WindowHandle handle, platform::ProcessId process,
                        std::string title = "Tibia - Someone") {
    windows.push_back({handle, "tibiaclient", std::move(title), {0, 0, 800, 600}, process});
    processes[process];
    return windows.back();
  }
  FakeProcess& Process(platform::ProcessId process) { return processes[process]; }
  // Handles still open (every open should be matched by a close).
  size_t OpenHandles() const { return open_.size(); }

  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string& class_name) override {
    class_searches.push_back(class_name);
    std::vector<platform::WindowHandle> found;
    for (const FakeWindow& w : windows) {
      if (w.class_name == class_name) found.push_back(w.handle);
    }
    return found;
  }
  std::string WindowTitle(platform::WindowHandle window, size_t max_chars) override {
    const FakeWindow* w = Find(window);
    return w ? w->title.substr(0, max_chars) : "";
  }
  std::optional<platform::Rect> WindowRect(platform::WindowHandle window) override {
    const FakeWindow* w = Find(window);
    if (!w) return std::nullopt;
    return w->rect;
  }
  platform::ProcessId WindowProcess(platform::WindowHandle window) override {
    const FakeWindow* w = Find(window);
    return w ? w->process : 0;
  }
  void ShowWindowNormal(platform::WindowHandle) override {}
  int32_t CaptionHeight() override { return 22; }
  void SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                         uint32_t lparam) override {
    messages.push_back({window, message, wparam, lparam});
  }

  platform::Handle OpenProcess(uint32_t access, platform::ProcessId process) override {
    platform::Handle result = 0;
    const auto it = processes.find(process);
    if (process != 0 && it != processes.end() && it->second.can_open &&
        (access & it->second.refused_access) == 0) {
      result = next_handle_;
      next_handle_ += 4;
      open_[result] = process;
    }
    opens.push_back({access, process, result});
    return result;
  }
  void CloseHandle(platform::Handle handle) override {
    closes.push_back(handle);
    open_.erase(handle);
  }
  bool ReadMemory(platform::Handle process, platform::Address address,
                  std::span<uint8_t> out) override {
    reads.push_back({process, address, out.size()});
    FakeProcess* p = Opened(process);
    if (!p || !p->Readable(address, out.size())) return false;
    // Walk only the bytes that were set: a sparse memory read stays cheap.
    std::fill(out.begin(), out.end(), uint8_t{0});
    for (auto it = p->memory.lower_bound(address);
         it != p->memory.end() && it->first - address < out.size(); ++it) {
      out[it->first - address] = it->second;
    }
    return true;
  }
  bool WriteMemory(platform::Handle process, platform::Address address,
                   std::span<const uint8_t> bytes) override {
    writes.push_back({process, address, bytes.size()});
    FakeProcess* p = Opened(process);
    if (!p || !p->Readable(address, bytes.size())) return false;
    p->Poke(address, bytes);
    return true;
  }
  std::vector<platform::ModuleInfo> ListModules(platform::Handle process,
                                                size_t max_modules) override {
    ++module_lists;
    FakeProcess* p = Opened(process);
    if (!p) return {};
    if (p->module_list_failures > 0) {
      --p->module_list_failures;
      return {};
    }
    std::vector<platform::ModuleInfo> list = p->modules;
    if (list.size() > max_modules) list.resize(max_modules);
    return list;
  }

  platform::Handle OpenOwnProcessToken(uint32_t access) override {
    token_opens_with.push_back(access);
    if (!token_opens) return 0;
    const platform::Handle token = next_handle_;
    next_handle_ += 4;
    open_[token] = 0;
    return token;
  }
  std::optional<uint64_t> LookupPrivilegeValue(const std::string& name) override {
    lookups.push_back(name);
    const auto it = privileges.find(name);
    if (it == privileges.end()) return std::nullopt;
    return it->second;
  }
  platform::PrivilegeAdjustment AdjustTokenPrivilege(platform::Handle token, uint64_t luid,
                                                     uint32_t attributes) override {
    adjusts.push_back({token, luid, attributes});
    if (!adjust_succeeds || open_.count(token) == 0) return platform::PrivilegeAdjustment::kFailed;
    const bool held = std::find(not_held.begin(), not_held.end(), luid) == not_held.end();
    return held ? platform::PrivilegeAdjustment::kAssigned
                : platform::PrivilegeAdjustment::kNotAssigned;
  }

 private:
  const FakeWindow* Find(platform::WindowHandle window) const {
    for (const FakeWindow& w : windows) {
      if (w.handle == window) return &w;
    }
    return nullptr;
  }
  FakeProcess* Opened(platform::Handle handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return nullptr;
    const auto p = processes.find(it->second);
    return p == processes.end() ? nullptr : &p->second;
  }

  std::map<platform::Handle, platform::ProcessId> open_;
  platform::Handle next_handle_ = 0x100;
};

struct SentPacket {
  platform::Handle process;
  std::vector<uint8_t> bytes;
  platform::Address stream, length, routine;
};

class FakePacketLibrary : public platform::PacketLibrary {
 public:
  std::vector<platform::Handle> image_base_calls;
  std::vector<SentPacket> sent;

  uint32_t GetProcessImageBase(platform::Handle process) override {
    image_base_calls.push_back(process);
    return 0x400000;
  }
  uint32_t SendPacketToServerEx(platform::Handle process, const uint8_t* bytes, uint32_t length,
                                platform::Address outgoing_stream,
                                platform::Address outgoing_length,
                                platform::Address send_routine) override {
    sent.push_back({process, std::vector<uint8_t>(bytes, bytes + length), outgoing_stream,
                    outgoing_length, send_routine});
    return 1;
  }
};

}  // namespace zarvik::test
