#pragma once
// Reading another process's memory the way a debugger reads it: Windows fails a read as a whole
// when its range runs into a page that cannot be read (a reserved, guard or no-access page), so
// the bytes before that page have to be read on their own.
#include <cstddef>
#include <span>

#include "platform/client_os.h"

namespace zarvik::platform {

// Reads `out` from `address` on: in one call when the whole range can be read, otherwise up to
// the first page that cannot be read. Returns how many bytes from the start were read
// (out.size() when all were); the bytes after them are zero.
size_t ReadUpToFault(ClientOs& os, Handle process, Address address, std::span<uint8_t> out);

}  // namespace zarvik::platform
