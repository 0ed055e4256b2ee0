#pragma once
// The checksum that guards every line of a journal: CRC-32 (zlib's), written as 8 hex digits.
#include <cstdint>
#include <string_view>

namespace zarvik::journal {

uint32_t LineChecksum(std::string_view bytes);

}  // namespace zarvik::journal
