#include "win/tibia/memory_mirror.h"

#include <cstring>

namespace zarvik::win::tibia {
namespace {

// Calls `copy(offset, length)` for each run of bytes in which `a` and `b` differ.
template <typename Copy>
void ForEachDifference(const uint8_t* a, const uint8_t* b, Copy&& copy) {
  size_t i = 0;
  while (i < kPageSize) {
    if (a[i] == b[i]) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < kPageSize && a[i] != b[i]) ++i;
    copy(start, i - start);
  }
}

}  // namespace

MemoryMirror::MemoryMirror(ImageSource& image, PageStore& pages, uint32_t begin, uint32_t end)
    : image_(image), pages_(pages), begin_(begin / kPageSize * kPageSize), end_(end) {}

void MemoryMirror::TakeOutsideWrites() {
  for (auto& [page_address, last] : shadow_) {
    uint8_t* real = pages_.Page(page_address);
    if (std::memcmp(real, last.data(), kPageSize) == 0) continue;
    ForEachDifference(real, last.data(), [&](size_t offset, size_t length) {
      image_.Write(static_cast<uint32_t>(page_address + offset), {real + offset, length});
    });
    std::memcpy(last.data(), real, kPageSize);
  }
}

void MemoryMirror::Publish() {
  Bytes now;
  for (uint64_t page = begin_; page + kPageSize <= end_; page += kPageSize) {
    const auto page_address = static_cast<uint32_t>(page);
    // One byte tells whether the image lays the page out at all; most of the space is empty.
    uint8_t probe[1];
    if (image_.Read(page_address, probe) && image_.Read(page_address, now)) {
      PublishPage(page_address, now);
    } else if (shadow_.count(page_address) != 0) {
      ClearPage(page_address);
    }
  }
}

void MemoryMirror::PublishPage(uint32_t page_address, const Bytes& now) {
  auto [it, fresh] = shadow_.try_emplace(page_address);
  if (fresh) it->second.fill(0);
  Bytes& last = it->second;
  uint8_t* real = pages_.Page(page_address);
  ForEachDifference(now.data(), last.data(), [&](size_t offset, size_t length) {
    std::memcpy(real + offset, now.data() + offset, length);
  });
  last = now;
}

void MemoryMirror::ClearPage(uint32_t page_address) {
  std::memset(pages_.Page(page_address), 0, kPageSize);
  shadow_.erase(page_address);
}

}  // namespace zarvik::win::tibia
