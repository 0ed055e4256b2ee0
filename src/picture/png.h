#pragma once
// PNG files of a canvas: 8-bit RGBA, not interlaced, compressed with zlib.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picture/canvas.h"

namespace zarvik::picture {

std::vector<uint8_t> EncodePng(const Canvas& canvas);
// FileError when the file cannot be written.
void WritePng(const std::string& path, const Canvas& canvas);
uint32_t Crc32(std::span<const uint8_t> data);
// A zlib stream of the bytes (for IDAT).
std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data);
// The pieces of a PNG file, for the animated one.
std::vector<uint8_t> PngSignature();
std::vector<uint8_t> PngHeader(const Canvas& canvas);     // the IHDR chunk's data
std::vector<uint8_t> PngImageData(const Canvas& canvas);  // the compressed rows of IDAT
// A chunk: length, type, data and CRC.
void AppendChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data);
void Put32(std::vector<uint8_t>& out, uint32_t value);

}  // namespace zarvik::picture
