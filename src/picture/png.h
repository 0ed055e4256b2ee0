#pragma once
// PNG files of a canvas: 8-bit RGBA, not interlaced, compressed by our own zlib writer.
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

}  // namespace zarvik::picture
