#pragma once
// Keeps the real pages of Tibia.exe's client space equal to the simulated client's memory image,
// both ways: what the client lays out is copied into the pages the stand reads with
// ReadProcessMemory, and what the stand writes with WriteProcessMemory (the blanked chat line)
// is carried back into the image, so that it sticks exactly as long as the simulated client
// lets it.
//
// Only bytes that changed are copied, in either direction, so a stand's write is never undone by
// a copy of bytes the client did not change. Runs on Tibia.exe's main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <span>

#include "win/tibia/client_space.h"

namespace zarvik::win::tibia {

// The memory image as the mirror needs it; the simulated client behind it.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual bool Read(uint32_t address, std::span<uint8_t> out) = 0;
  virtual bool Write(uint32_t address, std::span<const uint8_t> bytes) = 0;
};

// The real pages; in Tibia.exe the client space itself, in tests plain memory.
class PageStore {
 public:
  virtual ~PageStore() = default;
  virtual uint8_t* Page(uint32_t page_address) = 0;
};

class MemoryMirror {
 public:
  using Bytes = std::array<uint8_t, kPageSize>;

  MemoryMirror(ImageSource& image, PageStore& pages, uint32_t begin, uint32_t end);

  // Carries the bytes changed in the real pages since the last Publish into the image.
  void TakeOutsideWrites();
  // Copies the image's changed bytes into the real pages; pages the image no longer lays out
  // are cleared.
  void Publish();
  size_t PublishedPages() const { return shadow_.size(); }

 private:
  void PublishPage(uint32_t page_address, const Bytes& now);
  void ClearPage(uint32_t page_address);

  ImageSource& image_;
  PageStore& pages_;
  uint32_t begin_, end_;
  std::map<uint32_t, Bytes> shadow_;  // each published page as last published
};

}  // namespace zarvik::win::tibia
