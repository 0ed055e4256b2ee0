#pragma once
// PacketLibrary over safe2.dll, loaded at run time. Loading fails loudly: a stand without its
// message library cannot play, and the user must learn why at start, not at the first bet.
#include <string>

#include "platform/packet_library.h"
#include "platform/win32/safe2_abi.h"
#include "platform/win32/windows_api.h"

namespace zarvik::platform::win32 {

class Win32PacketLibrary : public PacketLibrary {
 public:
  // Loads the library (by name, so the program's folder and the system path are searched) and
  // both functions. Throws zarvik::Error with a message that names the library and what is
  // missing.
  explicit Win32PacketLibrary(const std::string& library = safe2::kLibraryName);
  ~Win32PacketLibrary() override;
  Win32PacketLibrary(const Win32PacketLibrary&) = delete;
  Win32PacketLibrary& operator=(const Win32PacketLibrary&) = delete;

  uint32_t GetProcessImageBase(Handle process) override;
  uint32_t SendPacketToServerEx(Handle process, const uint8_t* bytes, uint32_t length,
                                Address outgoing_stream, Address outgoing_length,
                                Address send_routine) override;

 private:
  FARPROC Function(const std::string& library, const char* name, const char* decorated);

  HMODULE module_ = nullptr;
  safe2::GetProcessImageBaseFn get_image_base_ = nullptr;
  safe2::SendPacketToServerExFn send_ = nullptr;
};

// The system's text for the last error of the calling thread, without the trailing line break.
std::string LastErrorText();

}  // namespace zarvik::platform::win32
