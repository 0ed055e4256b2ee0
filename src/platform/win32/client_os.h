#pragma once
// ClientOs on the Win32 API: the client's windows, its process memory and our own token.
// First, so that the interface below keeps its method names whatever came before.
#include "platform/win32/windows_api.h"
// (keep this order)
#include "platform/client_os.h"
#include "platform/kept_processes.h"

namespace zarvik::platform::win32 {

// The client's process is kept open from one tick to the next (see KeptProcesses): the stand
// still looks it up from its window every time, but opens and closes it only when it changes.
class Win32ClientOs : public ClientOs {
 public:
  Win32ClientOs();
  std::vector<WindowHandle> FindWindowsByClass(const std::string& class_name) override;
  std::string WindowTitle(WindowHandle window, size_t max_chars) override;
  std::optional<Rect> WindowRect(WindowHandle window) override;
  ProcessId WindowProcess(WindowHandle window) override;
  void ShowWindowNormal(WindowHandle window) override;
  int32_t CaptionHeight() override;
  void SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wparam,
                         uint32_t lparam) override;

  Handle OpenProcess(uint32_t access, ProcessId process) override;
  void CloseHandle(Handle handle) override;
  bool ReadMemory(Handle process, Address address, std::span<uint8_t> out) override;
  bool WriteMemory(Handle process, Address address, std::span<const uint8_t> bytes) override;
  std::vector<ModuleInfo> ListModules(Handle process, size_t max_modules) override;

  Handle OpenOwnProcessToken(uint32_t access) override;
  std::optional<uint64_t> LookupPrivilegeValue(const std::string& name) override;
  PrivilegeAdjustment AdjustTokenPrivilege(Handle token, uint64_t luid,
                                           uint32_t attributes) override;

  // The process handles the system was asked to open and to close.
  const KeptProcesses& kept() const { return kept_; }

 private:
  static bool PagesReadable(Handle process, Address address, size_t size);

  KeptProcesses kept_;
};

}  // namespace zarvik::platform::win32
