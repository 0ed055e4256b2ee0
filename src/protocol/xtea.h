#pragma once
// XTEA as the game uses it: 32 rounds, little-endian 32-bit halves, blocks of 8 bytes in place.
#include <array>
#include <cstdint>
#include <span>

namespace zarvik::protocol {

using XteaKey = std::array<uint32_t, 4>;

// Both need a length that is a multiple of 8; the framing pads before it encrypts.
void XteaEncrypt(std::span<uint8_t> bytes, const XteaKey& key);
void XteaDecrypt(std::span<uint8_t> bytes, const XteaKey& key);

}  // namespace zarvik::protocol
