#include "platform/partial_read.h"

#include <algorithm>

namespace zarvik::platform {

// Each try reads from the start up to the next page boundary, so that every read is one that
// the system checks as a whole (Wine's reads need that check, see Win32ClientOs::ReadMemory),
// and a text of 255 bytes costs one call more than a whole read, never more.
size_t ReadUpToFault(ClientOs& os, Handle process, Address address, std::span<uint8_t> out) {
  if (os.ReadMemory(process, address, out)) return out.size();
  size_t readable = 0;
  for (size_t end = kPageSize - address % kPageSize; end < out.size(); end += kPageSize) {
    if (!os.ReadMemory(process, address, out.first(end))) break;
    readable = end;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(readable), out.end(), uint8_t{0});
  return readable;
}

}  // namespace zarvik::platform
