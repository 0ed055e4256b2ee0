#pragma once
// The two functions of safe2.dll, with their exact 32-bit arguments. Called from the main thread;
// each call blocks until the library returns.
#include <cstdint>

#include "platform/types.h"

namespace zarvik::platform {

class PacketLibrary {
 public:
  virtual ~PacketLibrary() = default;
  // The process's image base; the stand does not use the result.
  virtual uint32_t GetProcessImageBase(Handle process) = 0;
  // Makes the client owning `process` send the message bytes as a client-to-server message,
  // through its outgoing buffer, length and send routine. The result is not examined.
  virtual uint32_t SendPacketToServerEx(Handle process, const uint8_t* bytes, uint32_t length,
                                        Address outgoing_stream, Address outgoing_length,
                                        Address send_routine) = 0;
};

}  // namespace zarvik::platform
