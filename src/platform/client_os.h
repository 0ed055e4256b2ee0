#pragma once
// The operating-system services through which the stand sees and drives a game client: its
// windows, its process memory and our own process token. Windows implements it on the Win32
// API (platform/win32); the simulated client implements it in process (sim/).
//
// Every call is made from the main thread and returns when the work is done: window messages are
// delivered synchronously (SendMessage semantics). Nothing here throws for an outside failure;
// a failure is a result (false, 0, an empty list).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace zarvik::platform {

class ClientOs {
 public:
  virtual ~ClientOs() = default;

  // Top-level windows whose class equals `class_name`, in the system's enumeration order.
  virtual std::vector<WindowHandle> FindWindowsByClass(const std::string& class_name) = 0;
  // The window's title, at most `max_chars` characters; empty for an unknown window.
  virtual std::string WindowTitle(WindowHandle window, size_t max_chars) = 0;
  // The window's rectangle in screen coordinates; nullopt for an unknown window.
  virtual std::optional<Rect> WindowRect(WindowHandle window) = 0;
  // The process that owns the window; 0 for an unknown window.
  virtual ProcessId WindowProcess(WindowHandle window) = 0;
  // Activates the window and restores it from a minimised or maximised state.
  virtual void ShowWindowNormal(WindowHandle window) = 0;
  // The height of a standard window caption, in pixels.
  virtual int32_t CaptionHeight() = 0;
  // Delivers a window message and returns when the window has handled it.
  virtual void SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wparam,
                                 uint32_t lparam) = 0;

  // Opens a process; 0 when it cannot be opened (no such process, access refused).
  virtual Handle OpenProcess(uint32_t access, ProcessId process) = 0;
  virtual void CloseHandle(Handle handle) = 0;
  // Reads or writes exactly out.size() bytes; false when any byte cannot be transferred (as
  // Windows fails the whole call with ERROR_PARTIAL_COPY when the range runs into a page that
  // cannot be read: see ReadUpToFault for the bytes before it).
  virtual bool ReadMemory(Handle process, Address address, std::span<uint8_t> out) = 0;
  virtual bool WriteMemory(Handle process, Address address, std::span<const uint8_t> bytes) = 0;
  // The process's modules, in list order, at most `max_modules` of them; empty when they cannot
  // be listed (a process that has not initialised its module list yet, a 64-bit process).
  virtual std::vector<ModuleInfo> ListModules(Handle process, size_t max_modules) = 0;

  // Our own process token, opened with `access`; 0 on failure.
  virtual Handle OpenOwnProcessToken(uint32_t access) = 0;
  // The locally unique identifier of a named privilege; nullopt when the name is unknown.
  virtual std::optional<uint64_t> LookupPrivilegeValue(const std::string& name) = 0;
  // Sets one privilege's attributes (kPrivilegeEnabled or 0).
  virtual PrivilegeAdjustment AdjustTokenPrivilege(Handle token, uint64_t luid,
                                                   uint32_t attributes) = 0;
};

}  // namespace zarvik::platform
