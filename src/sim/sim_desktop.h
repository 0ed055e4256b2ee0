#pragma once
// SimDesktop: several simulated clients behind one pair of interfaces, as the stand sees the
// clients of one machine. Windows are listed in the order the clients were added; window and
// process calls go to the client that owns the window or process; process handles are the
// desktop's own, each standing for a handle of one client. The clients are not owned.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/client_os.h"
#include "platform/packet_library.h"
#include "sim/sim_client.h"

namespace zarvik::sim {

class SimDesktop : public platform::ClientOs, public platform::PacketLibrary {
 public:
  // Clients must have distinct window handles and process ids.
  void Add(SimClient& client);
  const std::vector<SimClient*>& clients() const { return clients_; }
  int32_t OpenHandleCount() const { return static_cast<int32_t>(handles_.size()); }

  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string& class_name) override;
  std::string WindowTitle(platform::WindowHandle window, size_t max_chars) override;
  std::optional<platform::Rect> WindowRect(platform::WindowHandle window) override;
  platform::ProcessId WindowProcess(platform::WindowHandle window) override;
  void ShowWindowNormal(platform::WindowHandle window) override;
  // The system's caption height: the same for every window; taken from the first client.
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

  uint32_t GetProcessImageBase(platform::Handle process) override;
  uint32_t SendPacketToServerEx(platform::Handle process, const uint8_t* bytes, uint32_t length,
                                platform::Address outgoing_stream,
                                platform::Address outgoing_length,
                                platform::Address send_routine) override;

 private:
  struct Route {
    SimClient* client = nullptr;
    platform::Handle inner = 0;
  };
  SimClient* ByWindow(platform::WindowHandle window) const;
  SimClient* ByProcess(platform::ProcessId process) const;
  const Route* Find(platform::Handle handle) const;

  std::vector<SimClient*> clients_;
  std::map<platform::Handle, Route> handles_;
  platform::Handle next_handle_ = 0x9000;
};

}  // namespace zarvik::sim
