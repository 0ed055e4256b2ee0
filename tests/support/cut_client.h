#pragma once
// The client as one program sees it, until the program is cut off from it: a program that
// crashed reads, opens and sends nothing more, while the client and its world go on and another
// program can attach to them.
#include <optional>
#include <string>
#include <vector>

#include "platform/client_os.h"
#include "platform/packet_library.h"

namespace zarvik::test {

class CutClient : public platform::ClientOs, public platform::PacketLibrary {
 public:
  template <typename Client>
  explicit CutClient(Client& client) : os_(client), library_(client) {}
  void Cut() { cut_ = true; }

  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string& name) override {
    return cut_ ? std::vector<platform::WindowHandle>{} : os_.FindWindowsByClass(name);
  }
  std::string WindowTitle(platform::WindowHandle window, size_t max_chars) override {
    return cut_ ? "" : os_.WindowTitle(window, max_chars);
  }
  std::optional<platform::Rect> WindowRect(platform::WindowHandle window) override {
    return cut_ ? std::nullopt : os_.WindowRect(window);
  }
  platform::ProcessId WindowProcess(platform::WindowHandle window) override {
    return cut_ ? 0 : os_.WindowProcess(window);
  }
  void ShowWindowNormal(platform::WindowHandle window) override {
    if (!cut_) os_.ShowWindowNormal(window);
  }
  int32_t CaptionHeight() override { return os_.CaptionHeight(); }
  void SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                         uint32_t lparam) override {
    if (!cut_) os_.SendWindowMessage(window, message, wparam, lparam);
  }
  platform::Handle OpenProcess(uint32_t access, platform::ProcessId process) override {
    return cut_ ? 0 : os_.OpenProcess(access, process);
  }
  void CloseHandle(platform::Handle handle) override { os_.CloseHandle(handle); }
  bool ReadMemory(platform::Handle process, platform::Address address,
                  std::span<uint8_t> out) override {
    return !cut_ && os_.ReadMemory(process, address, out);
  }
  bool WriteMemory(platform::Handle process, platform::Address address,
                   std::span<const uint8_t> bytes) override {
    return !cut_ && os_.WriteMemory(process, address, bytes);
  }
  std::vector<platform::ModuleInfo> ListModules(platform::Handle process,
                                                size_t max_modules) override {
    return cut_ ? std::vector<platform::ModuleInfo>{} : os_.ListModules(process, max_modules);
  }
  platform::Handle OpenOwnProcessToken(uint32_t access) override {
    return os_.OpenOwnProcessToken(access);
  }
  std::optional<uint64_t> LookupPrivilegeValue(const std::string& name) override {
    return os_.LookupPrivilegeValue(name);
  }
  platform::PrivilegeAdjustment AdjustTokenPrivilege(platform::Handle token, uint64_t luid,
                                                     uint32_t attributes) override {
    return os_.AdjustTokenPrivilege(token, luid, attributes);
  }

  uint32_t GetProcessImageBase(platform::Handle process) override {
    return cut_ ? 0 : library_.GetProcessImageBase(process);
  }
  uint32_t SendPacketToServerEx(platform::Handle process, const uint8_t* bytes, uint32_t length,
                                platform::Address outgoing_stream,
                                platform::Address outgoing_length,
                                platform::Address send_routine) override {
    return cut_ ? 0
                : library_.SendPacketToServerEx(process, bytes, length, outgoing_stream,
                                                outgoing_length, send_routine);
  }

 private:
  platform::ClientOs& os_;
  platform::PacketLibrary& library_;
  bool cut_ = false;
};

}  // namespace zarvik::test
