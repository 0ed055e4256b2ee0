#pragma once
// The checksum in front of every packet: Adler-32 over the bytes after it.
#include <cstdint>
#include <span>

namespace zarvik::protocol {

uint32_t Adler32(std::span<const uint8_t> bytes);

}  // namespace zarvik::protocol
