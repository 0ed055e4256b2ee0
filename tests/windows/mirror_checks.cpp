// Tibia.exe's memory mirror on plain memory: the client's image and the stand's writes must
// each reach the other side, and neither may undo the other.
#include <cstring>
#include <map>
#include <vector>

#include "check.h"
#include "groups.h"
#include "win/tibia/memory_mirror.h"

namespace zarvik::wintest {
namespace {

using win::tibia::kPageSize;
using win::tibia::MemoryMirror;

constexpr uint32_t kBegin = 0x10000, kEnd = 0x10000 + 8 * kPageSize;

// An image of whole pages, as the simulated client lays its memory out.
struct FakeImage : win::tibia::ImageSource {
  std::map<uint32_t, std::vector<uint8_t>> pages;
  bool Read(uint32_t address, std::span<uint8_t> out) override {
    auto it = pages.find(address / kPageSize * kPageSize);
    if (it == pages.end() || address % kPageSize + out.size() > kPageSize) return false;
    std::memcpy(out.data(), it->second.data() + address % kPageSize, out.size());
    return true;
  }
  bool Write(uint32_t address, std::span<const uint8_t> bytes) override {
    auto it = pages.find(address / kPageSize * kPageSize);
    if (it == pages.end()) return false;
    std::memcpy(it->second.data() + address % kPageSize, bytes.data(), bytes.size());
    return true;
  }
  uint8_t& At(uint32_t address) {
    auto& page = pages[address / kPageSize * kPageSize];
    page.resize(kPageSize);
    return page[address % kPageSize];
  }
};

struct FakePages : win::tibia::PageStore {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kEnd - kBegin, 0);
  uint8_t* Page(uint32_t page_address) override { return bytes.data() + (page_address - kBegin); }
  uint8_t& At(uint32_t address) { return bytes[address - kBegin]; }
};

struct Rig {
  FakeImage image;
  FakePages real;
  MemoryMirror mirror{image, real, kBegin, kEnd};
};

}  // namespace

std::vector<Case> MirrorCases() {
  return {
      {"mirror: the image reaches the real pages, unmapped pages stay untouched",
       [] {
         Rig r;
         r.image.At(kBegin + 5) = 7;
         r.image.At(kBegin + 3 * kPageSize + 4095) = 9;
         r.mirror.Publish();
         ExpectEq(static_cast<int>(r.real.At(kBegin + 5)), 7, "first page");
         ExpectEq(static_cast<int>(r.real.At(kBegin + 3 * kPageSize + 4095)), 9, "last byte");
         ExpectEq(r.mirror.PublishedPages(), size_t{2}, "published pages");
       }},
      {"mirror: the stand's write reaches the image and survives an unrelated change",
       [] {
         Rig r;
         r.image.At(kBegin + 100) = 'A';
         r.image.At(kBegin + 200) = 1;
         r.mirror.Publish();
         r.real.At(kBegin + 100) = ' ';  // the stand blanks the chat line
         r.image.At(kBegin + 200) = 2;   // meanwhile the client moves on elsewhere on the page
         r.mirror.Publish();
         ExpectEq(static_cast<int>(r.real.At(kBegin + 100)), static_cast<int>(' '),
                  "the write was undone by the next copy");
         ExpectEq(static_cast<int>(r.real.At(kBegin + 200)), 2, "the client's change was lost");
         r.mirror.TakeOutsideWrites();
         ExpectEq(static_cast<int>(r.image.At(kBegin + 100)), static_cast<int>(' '),
                  "the image did not get the write");
       }},
      {"mirror: the client's own change to written bytes wins",
       [] {
         Rig r;
         r.image.At(kBegin + 100) = 'A';
         r.mirror.Publish();
         r.real.At(kBegin + 100) = ' ';
         r.mirror.TakeOutsideWrites();
         r.image.At(kBegin + 100) = 'B';  // a new chat line
         r.mirror.Publish();
         ExpectEq(static_cast<int>(r.real.At(kBegin + 100)), static_cast<int>('B'), "new line");
       }},
      {"mirror: a page the image drops is cleared",
       [] {
         Rig r;
         r.image.At(kBegin + kPageSize + 1) = 5;
         r.mirror.Publish();
         r.image.pages.erase(kBegin + kPageSize);
         r.mirror.Publish();
         ExpectEq(static_cast<int>(r.real.At(kBegin + kPageSize + 1)), 0, "stale byte");
         ExpectEq(r.mirror.PublishedPages(), size_t{0}, "published pages");
       }},
  };
}

}  // namespace zarvik::wintest
