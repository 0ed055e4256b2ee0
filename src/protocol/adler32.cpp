#include "protocol/adler32.h"

namespace zarvik::protocol {

uint32_t Adler32(std::span<const uint8_t> bytes) {
  constexpr uint32_t kMod = 65521;
  uint32_t a = 1, b = 0;
  // 5552 bytes is the most that can be summed before b could overflow 32 bits.
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = at + 5552 < bytes.size() ? at + 5552 : bytes.size();
    for (; at < end; ++at) {
      a += bytes[at];
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

}  // namespace zarvik::protocol
