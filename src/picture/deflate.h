#pragma once
// A small zlib stream writer of our own (no library to ship on either platform): LZ77 with hash
// chains, coded with the fixed Huffman table in one block. Flat pictures, the kind the world
// picture makes, shrink well with it.
#include <cstdint>
#include <span>
#include <vector>

namespace zarvik::picture {

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data);
uint32_t Adler32(std::span<const uint8_t> data);

}  // namespace zarvik::picture
