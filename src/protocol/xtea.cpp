#include "protocol/xtea.h"

namespace zarvik::protocol {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9;

uint32_t Load(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Store(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void XteaEncrypt(std::span<uint8_t> bytes, const XteaKey& k) {
  for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    uint32_t v0 = Load(&bytes[at]), v1 = Load(&bytes[at + 4]), sum = 0;
    for (int i = 0; i < 32; ++i) {
      v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
      sum += kDelta;
      v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
    }
    Store(&bytes[at], v0);
    Store(&bytes[at + 4], v1);
  }
}

void XteaDecrypt(std::span<uint8_t> bytes, const XteaKey& k) {
  for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    uint32_t v0 = Load(&bytes[at]), v1 = Load(&bytes[at + 4]), sum = kDelta * 32;
    for (int i = 0; i < 32; ++i) {
      v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
      sum -= kDelta;
      v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
    }
    Store(&bytes[at], v0);
    Store(&bytes[at + 4], v1);
  }
}

}  // namespace zarvik::protocol
