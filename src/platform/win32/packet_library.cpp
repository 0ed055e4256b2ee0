#include "platform/win32/packet_library.h"

#include <cstring>

#include "common/convert.h"
#include "common/errors.h"
#include "common/text.h"
#include "platform/win32/handles.h"

namespace zarvik::platform::win32 {
namespace {

// GetProcAddress hands back a generic function pointer; copying its bits says plainly that we
// take the library's word for the real signature (a cast would only hide it from the compiler).
template <typename Function>
Function As(FARPROC address) {
  static_assert(sizeof(Function) == sizeof(FARPROC));
  Function function;
  std::memcpy(&function, &address, sizeof function);
  return function;
}

}  // namespace

std::string LastErrorText() {
  DWORD code = GetLastError();
  char text[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, text, sizeof text, nullptr);
  std::string message = Trim(std::string_view(text, length));
  if (message.empty()) message = "error " + IntToStr(code);
  return message;
}

Win32PacketLibrary::Win32PacketLibrary(const std::string& library) {
  module_ = LoadLibraryA(library.c_str());
  if (module_ == nullptr) {
    throw Error("Cannot load " + library + ": " + LastErrorText() +
                ". Put it beside the program or on the system path.");
  }
  try {
    get_image_base_ = As<safe2::GetProcessImageBaseFn>(
        Function(library, safe2::kGetProcessImageBase, safe2::kGetProcessImageBaseDecorated));
    send_ = As<safe2::SendPacketToServerExFn>(
        Function(library, safe2::kSendPacketToServerEx, safe2::kSendPacketToServerExDecorated));
  } catch (...) {
    FreeLibrary(module_);
    throw;
  }
}

Win32PacketLibrary::~Win32PacketLibrary() { FreeLibrary(module_); }

FARPROC Win32PacketLibrary::Function(const std::string& library, const char* name,
                                     const char* decorated) {
  FARPROC function = GetProcAddress(module_, name);
  if (function == nullptr) function = GetProcAddress(module_, decorated);
  if (function == nullptr) {
    throw Error(library + " has no function " + name + ": it is not the expected library.");
  }
  return function;
}

uint32_t Win32PacketLibrary::GetProcessImageBase(Handle process) {
  return get_image_base_(ToHandle(process));
}

uint32_t Win32PacketLibrary::SendPacketToServerEx(Handle process, const uint8_t* bytes,
                                                  uint32_t length, Address outgoing_stream,
                                                  Address outgoing_length, Address send_routine) {
  return send_(ToHandle(process), bytes, length, outgoing_stream, outgoing_length, send_routine);
}

}  // namespace zarvik::platform::win32
