#pragma once
// The address range of Tibia.exe that holds the client's data, as the real client holds its
// data in its own image. It is one uninitialised section placed first in the image (see
// CMakeLists.txt and client_space.S), so the loader reserves it before any heap, stack or DLL can
// take those addresses; allocating the pages at run time loses that race under Wine, whose heaps
// sit right above the image.
#include <cstdint>

namespace zarvik::win::tibia {

inline constexpr uint32_t kImageBase = 0x00400000;
inline constexpr uint32_t kClientSpaceBegin = 0x00401000;
// Covers the address table's defaults (up to $15A0024) and the simulated client's heap objects
// (containers and chat, from $3A00000).
inline constexpr uint32_t kClientSpaceEnd = 0x04000000;
inline constexpr uint32_t kPageSize = 4096;

// The last two pages of the client space hold no client data. Tibia.exe writes kEdgeText so
// that it ends where the first ends, with no terminator, and makes the second a no-access page:
// a chat line or a title at the very end of its memory, as the real client may hold one.
inline constexpr uint32_t kClientDataEnd = kClientSpaceEnd - 2 * kPageSize;
inline constexpr uint32_t kNoAccessPage = kClientSpaceEnd - kPageSize;
inline constexpr char kEdgeText[] = "12:00 Edge Walker [8]: high";

// Whether [address, address + length) lies inside the client space's data.
inline bool InClientSpace(uint32_t address, uint32_t length) {
  return address >= kClientSpaceBegin && address < kClientDataEnd &&
         length <= kClientDataEnd - address;
}

}  // namespace zarvik::win::tibia
