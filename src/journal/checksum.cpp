#include "journal/checksum.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace zarvik::journal {

uint32_t LineChecksum(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  // zlib takes a uInt length: a longer line goes in pieces.
  while (left > 0) {
    const uInt piece = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
    crc = crc32(crc, data, piece);
    data += piece;
    left -= piece;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace zarvik::journal
