#include "client/snapshot.h"

#include <algorithm>
#include <utility>

namespace zarvik::client {
namespace {

constexpr uint32_t kPage = platform::kPageSize;
constexpr uint64_t kAddressSpace = uint64_t{1} << 32;

}  // namespace

const Snapshot::Page* Snapshot::Find(uint32_t number) const {
  for (const Page& page : pages_) {
    if (page.number == number) return &page;
  }
  return nullptr;
}

Snapshot::Page* Snapshot::Find(uint32_t number) {
  return const_cast<Page*>(std::as_const(*this).Find(number));
}

size_t Snapshot::Copy(platform::Address address, std::span<uint8_t> out) const {
  size_t done = 0;
  // 64-bit, so that a range running up to the end of the address space ends there.
  uint64_t at = address;
  while (done < out.size() && at < kAddressSpace) {
    const Page* page = Find(static_cast<uint32_t>(at / kPage));
    if (page == nullptr) break;
    const size_t offset = at % kPage;
    const size_t n = std::min(out.size() - done, kPage - offset);
    std::copy_n(page->bytes.begin() + static_cast<std::ptrdiff_t>(offset), n,
                out.begin() + static_cast<std::ptrdiff_t>(done));
    done += n;
    at += n;
  }
  return done;
}

size_t Snapshot::Kept(platform::Address address, size_t size) const {
  size_t done = 0;
  for (uint64_t at = address; done < size && at < kAddressSpace;) {
    if (Find(static_cast<uint32_t>(at / kPage)) == nullptr) break;
    const size_t n = std::min<size_t>(size - done, kPage - at % kPage);
    done += n;
    at += n;
  }
  return done;
}

void Snapshot::Keep(platform::Address start, std::span<const uint8_t> bytes) {
  const uint32_t first = start / kPage;
  for (size_t k = 0; (k + 1) * kPage <= bytes.size(); ++k) {
    const uint32_t number = first + static_cast<uint32_t>(k);
    if (Find(number) != nullptr) continue;
    Page& page = pages_.emplace_back();
    page.number = number;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(k * kPage), kPage, page.bytes.begin());
  }
}

void Snapshot::Overwrite(platform::Address address, std::span<const uint8_t> bytes) {
  uint64_t at = address;
  for (size_t done = 0; done < bytes.size() && at < kAddressSpace;) {
    const size_t offset = at % kPage;
    const size_t n = std::min(bytes.size() - done, kPage - offset);
    if (Page* page = Find(static_cast<uint32_t>(at / kPage))) {
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), n,
                  page->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    done += n;
    at += n;
  }
}

void Snapshot::Drop(platform::Address address, size_t size) {
  if (size == 0) return;
  const uint64_t first = address / kPage;
  const uint64_t last = (uint64_t{address} + size - 1) / kPage;
  std::erase_if(pages_, [&](const Page& p) { return p.number >= first && p.number <= last; });
}

}  // namespace zarvik::client
