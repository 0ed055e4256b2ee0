#include "platform/partial_read.h"

#include <algorithm>

namespace zarvik::platform {

size_t ReadUpToFault(ClientOs& os, Handle process, Address address, std::span<uint8_t> out) {
  if (os.ReadMemory(process, address, out)) return out.size();
  std::fill(out.begin(), out.end(), uint8_t{0});
  size_t done = 0;
  while (done < out.size()) {
    const uint64_t at = uint64_t{address} + done;
    if (at > 0xFFFFFFFFull) break;
    const size_t to_boundary = kPageSize - static_cast<size_t>(at % kPageSize);
    const std::span<uint8_t> piece = out.subspan(done, std::min(to_boundary, out.size() - done));
    // A range within one page that failed whole fails again: nothing more to try.
    if (piece.size() == out.size() || !os.ReadMemory(process, static_cast<Address>(at), piece)) {
      std::fill(piece.begin(), piece.end(), uint8_t{0});
      break;
    }
    done += piece.size();
  }
  return done;
}

}  // namespace zarvik::platform
