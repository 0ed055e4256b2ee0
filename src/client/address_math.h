#pragma once
// Client addresses are 32-bit and wrap around exactly as the client's own pointer arithmetic
// does. Doing every sum on uint32_t keeps it defined whatever the table or the client's memory
// holds (a garbage pointer must not become signed overflow).
#include <cstdint>

namespace zarvik::client {

// The sum of the terms, modulo 2^32.
template <class... Terms>
constexpr int32_t AddressSum(Terms... terms) {
  return static_cast<int32_t>((static_cast<uint32_t>(terms) + ... + 0u));
}

// base + index * stride, modulo 2^32.
constexpr int32_t AddressAt(int32_t base, int32_t index, int32_t stride) {
  return static_cast<int32_t>(static_cast<uint32_t>(base) +
                              static_cast<uint32_t>(index) * static_cast<uint32_t>(stride));
}

// a - b, modulo 2^32.
constexpr int32_t AddressMinus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace zarvik::client
